#pragma once
// Which database a desk opens and who it remembers, kept in the working folder's
// "conexiune.ini", a file only its owner can read or write. No password is ever kept: the
// login dialog asks for it at every start (or ISC_PASSWORD gives it).

#include "core/DatabaseLocation.h"

#include <optional>
#include <string>

namespace core {

constexpr const char* kFisierConexiune = "conexiune.ini";

struct SetariConexiune {
    std::string strBazaDeDate; // "host[/port]:path"; empty: the working folder's own file
    std::string strUtilizator; // the user name remembered; empty when none is
    int iTimpAsteptare = kConnectTimeoutSeconds; // seconds a server has to answer
    bool operator==(const SetariConexiune&) const = default;
};

// The settings of strDir; defaults when the file is missing; nothing (and the reason in
// *pError) when it cannot be read or holds a database text that does not parse.
std::optional<SetariConexiune> CitesteSetariConexiune(const std::string& strDir,
                                                      std::string* pError = nullptr);
// Writes them whole (or not at all) with mode 0600; false and the reason in *pError.
bool ScrieSetariConexiune(const std::string& strDir, const SetariConexiune& setari,
                          std::string* pError = nullptr);

// The database the program opens from strDir: VORTAPL_DATABASE when it is set (a tool's
// --database is read by the same ParseDatabaseLocation), else the server of the settings,
// else VORTAPL.DAT of strDir.
std::optional<DatabaseLocation> LocatiaBazeiDeDate(const std::string& strDir,
                                                   const SetariConexiune& setari,
                                                   std::string* pError = nullptr);

} // namespace core
