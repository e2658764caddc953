/*
 * Names the user and the computer for the records, falling back step by step to whatever the
 * system gives, and to "?" when nothing is known.
 */
#include "core/Utilizator.h"

#include "core/Database.h"

#include <cctype>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace core {

// The server login wins only when it is non-empty; otherwise the account of the effective user id,
// then the USER variable.
std::string NumeUtilizator(const Database& db) {
    if (db.Location().IsServer() && !db.Login().strUser.empty()) {
        // The server knows its users in capitals unless the name was written between quotes.
        std::string user = db.Login().strUser;
        for (char& c : user)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return user;
    }
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name && *pw->pw_name)
        return pw->pw_name;
    const char* user = std::getenv("USER");
    return user && *user ? user : "?";
}

std::string NumeStatie() {
    char name[256] = {};
    // One byte is kept back and the buffer starts zeroed, so the name always ends in a terminating
    // zero even when gethostname truncates it.
    if (gethostname(name, sizeof name - 1) != 0 || !*name)
        return "?";
    return name;
}

} // namespace core
