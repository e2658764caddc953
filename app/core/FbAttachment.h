#pragma once
// A direct attachment through Firebird's C API, for the work Qt's driver cannot do: creating a
// database file (the file name travels as an argument, never inside SQL text), setting the
// write mode of a file, giving a server a time to answer, and transactions that do not wait
// on a lock (a month locked by another accountant is refused at once, not waited for).

#include "core/DbValue.h"

#include <cstdint>
#include <string>
#include <vector>

namespace core {

class FbAttachment {
public:
    FbAttachment() = default;
    ~FbAttachment(); // detaches
    FbAttachment(const FbAttachment&) = delete;
    FbAttachment& operator=(const FbAttachment&) = delete;

    // Creates strFile (page size 8192, default character set UTF8, dialect 3) and stays attached.
    // bForcedWrites false lets the engine leave syncing to the operating system.
    void Create(const std::string& strFile, const std::string& strUser,
                const std::string& strPassword, bool bForcedWrites);
    // Attaches to an existing database (a file, or "host[/port]:path" on a server); a
    // bForcedWrites of 0 or 1 also sets the file's write mode; a server that does not answer
    // within iTimeoutSeconds (0: the engine's own limit) is given up.
    void Attach(const std::string& strFile, const std::string& strUser,
                const std::string& strPassword, int iForcedWrites = -1, int iTimeoutSeconds = 0);
    // Rolls back the transactions still open, then detaches.
    void Detach();
    // Deletes the attached database (nobody else may have it open) and detaches.
    void Drop();
    bool Attached() const { return m_db != 0; }

    // Runs the statements in order in one transaction and commits it.
    void Execute(const std::vector<std::string>& statements);

    // A read-committed, read-write transaction that fails at once on a row another
    // transaction has changed and not yet committed, instead of waiting for it.
    using TransactionId = std::uint64_t;
    TransactionId StartNoWait();
    // Runs strSql with values bound to its "?" placeholders (whole numbers, texts, NULL).
    void Execute(TransactionId tr, const std::string& strSql, const std::vector<Value>& values);
    void Commit(TransactionId tr);
    void Rollback(TransactionId tr);
    // False once the transaction has ended or the attachment has gone.
    bool Open(TransactionId tr) const;

private:
    std::uint64_t m_db = 0;                    // the isc_db_handle, 0 when detached
    std::vector<std::uint64_t> m_transactions; // isc_tr_handle of the open transactions
};

} // namespace core
