#include "core/LockFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

std::string PrepareLockFolder(const std::string& strDir) {
    const std::string refused = "Dosarul de blocare al bazei de date " + strDir;
    if (mkdir(strDir.c_str(), 0700) != 0 && errno != EEXIST)
        return refused + " nu poate fi creat: " + std::strerror(errno);
    // The engine's lock files tell who has the database open and let their owner block it:
    // the folder must be the user's own and closed to everyone else. lstat, so that a link
    // planted under the expected name is not followed.
    struct stat st {};
    if (lstat(strDir.c_str(), &st) != 0)
        return refused + " nu poate fi citit: " + std::strerror(errno);
    if (!S_ISDIR(st.st_mode))
        return refused + " nu este un dosar.";
    if (st.st_uid != geteuid())
        return refused + " apartine altui utilizator. Stergeti-l sau setati FIREBIRD_LOCK.";
    if (st.st_mode & (S_IWGRP | S_IWOTH))
        return refused +
               " poate fi scris de alti utilizatori. Stergeti-l sau setati FIREBIRD_LOCK.";
    if ((st.st_mode & 077) != 0 && chmod(strDir.c_str(), 0700) != 0)
        return refused + " nu poate fi inchis altor utilizatori: " + std::strerror(errno);
    return {};
}

bool EnsureFirebirdLockFolder(std::string* pError) {
    if (const char* set = std::getenv("FIREBIRD_LOCK"); set && *set)
        return true;
    std::string dir;
    if (const char* rt = std::getenv("XDG_RUNTIME_DIR"); rt && *rt)
        dir = (std::filesystem::path(rt) / "vortapl-fblock").string();
    else {
        std::error_code ec;
        std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
        if (ec)
            tmp = "/tmp";
        dir = (tmp / ("vortapl-fblock-" + std::to_string(geteuid()))).string();
    }
    std::string err = PrepareLockFolder(dir);
    if (!err.empty()) {
        if (pError)
            *pError = err;
        return false;
    }
    setenv("FIREBIRD_LOCK", dir.c_str(), 1);
    return true;
}

} // namespace core
