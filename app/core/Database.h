#pragma once
// The program's one database layer, over Qt SQL's Firebird driver: the embedded file of the
// working folder, or a database on a Firebird server.
//
// - Database: the connection (connection charset UTF8).
// - Transaction (core/Transaction.h): rolls back in its destructor unless committed.
// - Statement (core/Statement.h): text with "?" placeholders and bound values.
// - DbError (core/DbValue.h): the one error type; what() is the engine's own message text.
//
// Every statement is written to the trace log, with its values, before it runs.

#include "core/DatabaseLocation.h"
#include "core/DbValue.h"
#include "core/LockFolder.h"
#include "core/SqlText.h"
#include "core/Statement.h"
#include "core/Transaction.h"

#include <memory>
#include <string>

namespace core {

class FbAttachment;

class Database {
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens the embedded file with the given credentials; throws DbError with the engine's text.
    void Connect(const std::string& strFile, const std::string& strUser,
                 const std::string& strPassword);
    // Opens the database where it is. A server gets iTimeoutSeconds to answer; an unreachable
    // one, a refused login or a missing database throw DbError with the engine's text.
    void Connect(const DatabaseLocation& location, const Credentials& login,
                 int iTimeoutSeconds = kConnectTimeoutSeconds);
    void Disconnect();
    bool Connected() const;
    // The file of an embedded database, "host[/port]:path" of a server one.
    const std::string& File() const { return m_strFile; }
    const DatabaseLocation& Location() const;
    // The login the database was opened with.
    const Credentials& Login() const;

    // Convenience for one statement in a transaction of its own (schema work, tests).
    void ExecuteImmediate(const std::string& strSql);

    // A second attachment to the same database through the engine's own interface, for the
    // transactions the driver cannot start (no-wait, kept open as long as a month is locked).
    // Opened on first use; closed, with its transactions rolled back, by Disconnect.
    std::shared_ptr<FbAttachment> SideAttachment();

private:
    friend class Transaction;
    friend class Statement;
    struct Impl;
    std::unique_ptr<Impl> d;
    std::string m_strFile;
};

// Creates a new, empty database file (throws DbError when it cannot). The name is handed to
// the engine as an argument, so any folder name works.
void CreateDatabaseFile(const std::string& strFile, const std::string& strUser,
                        const std::string& strPassword);

} // namespace core
