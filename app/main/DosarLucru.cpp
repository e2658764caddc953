/*
 * Picks the working folders, each from its environment variable or from a path under HOME, and
 * enters one of them. Entering creates the folder, gives a newly made one owner-only permissions,
 * makes it the current folder and, unless FIREBIRD_LOCK is already set, points that variable at a
 * .fblock folder inside it so the database engine in this process uses those locks.
 */
#include "main/DosarLucru.h"

#include "core/Database.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

std::string dinMediuSauAcasa(const char* szVariabila, const char* szSubdosar) {
    // An empty variable counts as unset; a relative value is returned as it is.
    if (const char* set = std::getenv(szVariabila); set && *set)
        return set;
    const char* home = std::getenv("HOME");
    // Without HOME the path is relative, under the current folder.
    return (fs::path(home && *home ? home : ".") / ".local" / "share" / szSubdosar).string();
}

} // namespace

std::string DosarLucruImplicit() {
    return dinMediuSauAcasa("VORTAPL_HOME", "vortapl");
}

std::string DosarDemonstrativImplicit() {
    return dinMediuSauAcasa("VORTAPL_DEMO_HOME", "vortapl-demo");
}

std::string IntraInDosarLucru(const std::string& strDosar) {
    std::error_code ec;
    const bool bNou = !fs::exists(strDosar, ec);
    fs::create_directories(strDosar, ec);
    // The folder holds the database, the exports and the printouts: one the program makes is
    // its owner's only.
    if (bNou && !ec)
        fs::permissions(strDosar, fs::perms::owner_all, ec);
    if (!ec && !fs::is_directory(strDosar, ec))
        return "Dosarul de lucru " + strDosar + " nu poate fi folosit: nu este un dosar.";
    if (ec)
        return "Dosarul de lucru " + strDosar + " nu poate fi creat: " + ec.message();
    fs::current_path(strDosar, ec);
    if (ec)
        return "Dosarul de lucru " + strDosar + " nu poate fi deschis: " + ec.message();
    // A lock folder already named in the environment is kept.
    if (const char* set = std::getenv("FIREBIRD_LOCK"); set && *set)
        return {};
    const std::string strBlocare = (fs::current_path(ec) / ".fblock").string();
    if (std::string err = core::PrepareLockFolder(strBlocare); !err.empty())
        return err;
    // Set in this process's environment, overwriting nothing set before, so the engine started
    // later reads it.
    setenv("FIREBIRD_LOCK", strBlocare.c_str(), 1);
    return {};
}
