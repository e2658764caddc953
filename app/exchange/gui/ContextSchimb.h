#pragma once
// What the windows of the exchange with the agency work with, handed to them by the program
// that opens them: the database, the working folder the fetched and written files go to, the
// agency's site and upload server, the program's own version and the holidays list the
// holidays update refreshes.

#include <string>

class _NZileNelucratoare;
namespace core {
class Database;
}

struct ContextSchimb {
    core::Database& db;
    std::string strDirector;  // the working folder
    std::string strAdresaWeb; // the agency's site (option ADRESA_WEB), ending in '/'
    std::string strHostName;  // the upload server (option HOSTNAME)
    std::string strVersiune;  // the program's version
    _NZileNelucratoare* pSarbatori = nullptr;
};
