/*
 * Turns what a user writes into a DatabaseLocation and builds the strings the engine is handed
 * from it. ParseDatabaseLocation trims the text and checks its length and characters. It then
 * treats it as an embedded file or splits it into host, optional port and path. Each refusal
 * returns nothing through Refuse, with a Romanian reason for the caller. Server, ConnectionString
 * and ServiceManager join the fields back into the "host[/port]:path" form. For example,
 * "db.local/3051:vortapl" parses to host db.local, port 3051 and path vortapl, and
 * ConnectionString gives that text back unchanged.
 */
#include "core/DatabaseLocation.h"

#include "core/ValueFunctions.h"

#include <cctype>
#include <cstdlib>

namespace core {
namespace {

bool HostChar(char c) {
    // The cast to unsigned char keeps bytes above 127 from reaching isalnum as negative values,
    // which it does not accept.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_';
}

// Returns nullopt so each check can end with one "return Refuse(...)".
std::optional<DatabaseLocation> Refuse(std::string* pError, const std::string& strReason) {
    if (pError)
        *pError = strReason;
    return std::nullopt;
}

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    // An unset variable reads as an empty string, never as null.
    return v ? v : "";
}

} // namespace

std::string DatabaseLocation::Server() const {
    if (!IsServer())
        return strFile;
    // An IPv6 host holds colons itself, so it gets its brackets back; otherwise the colon before
    // the path could not be told apart from those of the address.
    const std::string host = strHost.find(':') != std::string::npos ? "[" + strHost + "]" : strHost;
    // Port 0 is left out, and the engine then uses its default.
    return iPort ? host + "/" + std::to_string(iPort) : host;
}

std::string DatabaseLocation::ConnectionString() const {
    return IsServer() ? Server() + ":" + strPath : strFile;
}

std::string DatabaseLocation::ServiceManager() const {
    return IsServer() ? Server() + ":service_mgr" : "service_mgr";
}

std::optional<DatabaseLocation> ParseDatabaseLocation(const std::string& strText,
                                                      std::string* pError) {
    const std::string text(Trimmed(strText));
    if (text.empty())
        return Refuse(pError, "Nu este scris unde se afla baza de date.");
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20)
            return Refuse(pError, "Locatia bazei de date contine caractere de control.");
    if (text.size() > 255)
        return Refuse(pError, "Locatia bazei de date este prea lunga (cel mult 255 de caractere).");
    // A path names a file of this machine; a colon separates a server from the path or alias
    // it serves (an IPv6 address goes between brackets).
    const bool bBracket = text[0] == '[';
    // Text that starts with '/' or '.', or has no colon at all, is a file of this machine.
    if (!bBracket && (text[0] == '/' || text[0] == '.' || text.find(':') == std::string::npos))
        return EmbeddedDatabase(text);
    DatabaseLocation loc;
    std::string rest;
    if (bBracket) {
        const size_t close = text.find(']');
        // close == 1 is "[]", which has no address between the brackets.
        if (close == std::string::npos || close == 1)
            return Refuse(pError, "Adresa IPv6 a serverului trebuie scrisa intre [ si ].");
        loc.strHost = text.substr(1, close - 1);
        rest = text.substr(close + 1);
    } else {
        // The text has a colon here, or it would have been returned as embedded, so end is never
        // npos.
        const size_t end = text.find_first_of("/:");
        loc.strHost = text.substr(0, end);
        rest = text.substr(end);
        for (char c : loc.strHost)
            if (!HostChar(c))
                return Refuse(pError, "Numele serverului \"" + loc.strHost +
                                          "\" contine caractere nepermise.");
    }
    if (loc.strHost.empty())
        return Refuse(pError, "Lipseste numele serverului inaintea caracterului \":\".");
    if (!rest.empty() && rest[0] == '/') {
        const size_t end = rest.find(':');
        // For "/3051:vortapl", end is 5 and port is rest.substr(1, 4), which gives "3051".
        const std::string port = rest.substr(1, end == std::string::npos ? end : end - 1);
        // The digit check refuses signs and spaces before ParseInt runs, and the range check then
        // rejects values such as 0 or 70000.
        if (port.find_first_not_of("0123456789") != std::string::npos ||
            !ParseInt(port, loc.iPort) || loc.iPort < 1 || loc.iPort > 65535)
            return Refuse(pError,
                          "Portul serverului \"" + port + "\" nu este un numar intre 1 si 65535.");
        rest = end == std::string::npos ? std::string() : rest.substr(end);
    }
    // Both an empty rest and a lone ":" leave no path or alias.
    if (rest.size() < 2 || rest[0] != ':')
        return Refuse(pError, "Lipseste calea sau aliasul bazei de date dupa serverul " +
                                  loc.Server() + " (de exemplu " + loc.Server() + ":vortapl).");
    loc.strPath = rest.substr(1);
    return loc;
}

DatabaseLocation EmbeddedDatabase(const std::string& strFile) {
    DatabaseLocation loc;
    loc.strFile = strFile;
    return loc;
}

Credentials EmbeddedCredentials() {
    return {kDbUser, kDbPassword};
}

Credentials CredentialsFromEnvironment() {
    return {Env("ISC_USER"), Env("ISC_PASSWORD")};
}

} // namespace core
