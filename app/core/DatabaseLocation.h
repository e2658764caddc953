#pragma once
// Where the program's database is: the embedded file of a working folder, or a database on a
// Firebird server, written "host[/port]:path-or-alias", and the login it is opened with.

#include <optional>
#include <string>

namespace core {

// The program's database file in the working folder and the credentials it is opened with.
constexpr const char* kDatabaseFile = "VORTAPL.DAT";
constexpr const char* kDbUser = "SYSDBA";
constexpr const char* kDbPassword = "quillbeam";

// How long a server may take to answer a connection before the program gives up on it.
constexpr int kConnectTimeoutSeconds = 10;

struct DatabaseLocation {
    std::string strFile; // embedded: the database file; empty for a server database
    std::string strHost; // server: its name or address (an IPv6 address without brackets)
    int iPort = 0;       // server: its port, 0 for the engine's default (3050)
    std::string strPath; // server: the database's path or alias on the server

    bool IsServer() const { return !strHost.empty(); }
    // What the engine is handed: the file, or "host[/port]:path".
    std::string ConnectionString() const;
    // The server as messages name it ("host" or "host/port"); the file of an embedded database.
    std::string Server() const;
    // The service manager that backs up, restores and validates this database.
    std::string ServiceManager() const;
    bool operator==(const DatabaseLocation&) const = default;
};

// Reads what a user writes: "host[/port]:path-or-alias" names a database on a server, any
// other text (a path, with or without folders) an embedded file. Nothing, and the reason in
// Romanian in *pError, for text the engine would misread (a bad port, an empty path or host).
std::optional<DatabaseLocation> ParseDatabaseLocation(const std::string& strText,
                                                      std::string* pError = nullptr);

DatabaseLocation EmbeddedDatabase(const std::string& strFile);

struct Credentials {
    std::string strUser;
    std::string strPassword;
};

// The login of an embedded file: the engine checks no password there, one fixed user opens it.
Credentials EmbeddedCredentials();

// ISC_USER and ISC_PASSWORD of the environment (each empty when unset), as Firebird's own
// tools read them.
Credentials CredentialsFromEnvironment();

} // namespace core
