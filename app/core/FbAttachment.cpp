/*
 * Wraps Firebird's C API for one attachment held as a 64-bit handle slot. Create and Attach build
 * a parameter block and open the database, and each first detaches any earlier one. Execute with a
 * list runs a batch in a transaction of its own. StartNoWait instead opens transactions that are
 * kept in m_transactions until Commit, Rollback or Detach ends them. Execute with a TransactionId
 * prepares one statement and binds its values through InputParameters. Every engine failure
 * becomes a DbError carrying the status vector's text.
 */
#include "core/FbAttachment.h"

#include "core/Database.h"
#include "core/FbApi.h"
#include "platform/TerminationSignals.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

namespace core {

// fb_interpret moves pv through the status vector and returns 0 once no messages remain; each
// message is cut to the 512-byte buffer and joined with a space.
std::string FbStatusText(const ISC_STATUS* status, const char* fallback) {
    std::string text;
    char msg[512];
    const ISC_STATUS* pv = status;
    while (fb_interpret(msg, sizeof msg, &pv) > 0) {
        if (!text.empty())
            text += " ";
        text += msg;
    }
    return text.empty() ? fallback : text;
}

namespace {

// A database parameter block: every value is an argument of its own, so no text a user chose
// (a folder name with apostrophes, a password) is ever parsed as SQL.
class Dpb {
public:
    // The block is the version byte followed by clusters of tag, one length byte and value.
    Dpb() { m_bytes.push_back(isc_dpb_version1); }
    void text(char tag, const std::string& value) {
        // The length takes one byte, so a longer value is refused rather than cut.
        if (value.size() > 255)
            throw DbError("Parametru prea lung pentru baza de date");
        m_bytes.push_back(tag);
        m_bytes.push_back(static_cast<char>(value.size()));
        m_bytes += value;
    }
    // The number goes in as 4 bytes, low byte first: 8192 becomes 00 20 00 00.
    void number(char tag, std::uint32_t value) {
        m_bytes.push_back(tag);
        m_bytes.push_back(4);
        for (int i = 0; i < 4; ++i)
            m_bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    }
    const char* data() const { return m_bytes.data(); }
    short size() const { return static_cast<short>(m_bytes.size()); }

private:
    std::string m_bytes;
};

// The input parameters of a statement, shaped after what the engine asks for (describe_bind)
// and filled from the values; the engine converts each to its column's type.
class InputParameters {
public:
    InputParameters(isc_stmt_handle& stmt, const std::vector<Value>& values) {
        const short n = static_cast<short>(values.size());
        // At least one slot is allocated, so a statement without values still has a descriptor to
        // describe into.
        m_storage.resize(XSQLDA_LENGTH(std::max<short>(n, 1)));
        m_da = reinterpret_cast<XSQLDA*>(m_storage.data());
        m_da->version = SQLDA_VERSION1;
        m_da->sqln = std::max<short>(n, 1);
        ISC_STATUS_ARRAY status{};
        if (isc_dsql_describe_bind(status, &stmt, SQL_DIALECT_V6, m_da))
            throw DbError(FbStatusText(status, "describe failed"));
        // describe_bind reports in sqld how many values the statement takes; any difference from
        // the values given is refused before anything runs.
        if (m_da->sqld != n)
            throw DbError("Statement expects " + std::to_string(m_da->sqld) + " values, not " +
                          std::to_string(n));
        // Both vectors are sized once, before sqldata and sqlind point into them, so those
        // pointers stay valid for the descriptor's life.
        m_data.resize(values.size());
        m_null.resize(values.size(), 0);
        for (size_t i = 0; i < values.size(); ++i) {
            XSQLVAR& var = m_da->sqlvar[i];
            std::string& data = m_data[i];
            var.sqlind = &m_null[i];
            const Value& v = values[i];
            if (std::holds_alternative<Null>(v)) {
                // The +1 on the type marks the value as nullable, so the engine reads the
                // indicator, and -1 there means NULL.
                m_null[i] = -1;
                var.sqltype = SQL_TEXT + 1;
                var.sqllen = 0;
            } else if (const auto* n64 = std::get_if<std::int64_t>(&v)) {
                // The 64-bit integer is handed over as its raw bytes in this machine's order, at
                // scale 0.
                data.assign(reinterpret_cast<const char*>(n64), sizeof *n64);
                var.sqltype = SQL_INT64 + 1;
                var.sqlscale = 0;
                var.sqllen = sizeof *n64;
            } else if (const auto* txt = std::get_if<std::string>(&v)) {
                // sqllen is a short, so the text's length must stay well inside its range.
                if (txt->size() > 32000)
                    throw DbError("Text too long for a parameter");
                data = *txt;
                // The described character set stays; the text is the connection's (UTF8).
                var.sqltype = SQL_TEXT + 1;
                var.sqllen = static_cast<short>(data.size());
            } else {
                // Doubles, dates and timestamps are not supported on this path.
                throw DbError("This value cannot be bound on the side attachment");
            }
            var.sqldata = data.data();
        }
    }
    XSQLDA* get() { return m_da; }

private:
    std::vector<char> m_storage;
    XSQLDA* m_da = nullptr;
    std::vector<std::string> m_data;
    std::vector<short> m_null;
};

void checkPath(const std::string& strFile) {
    // The engine reads a name longer than this as a different file; refuse it instead.
    if (strFile.empty() || strFile.size() > 255)
        throw DbError("Numele fisierului bazei de date este invalid: " + strFile);
}

} // namespace

// A destructor must not throw, so a failed detach is dropped here.
FbAttachment::~FbAttachment() {
    try {
        Detach();
    } catch (...) {
    }
}

void FbAttachment::Create(const std::string& strFile, const std::string& strUser,
                          const std::string& strPassword, bool bForcedWrites) {
    Detach();
    checkPath(strFile);
    Dpb dpb;
    dpb.text(isc_dpb_user_name, strUser);
    dpb.text(isc_dpb_password, strPassword);
    dpb.number(isc_dpb_page_size, 8192);
    dpb.text(isc_dpb_set_db_charset, "UTF8");
    dpb.text(isc_dpb_lc_ctype, "UTF8");
    dpb.number(isc_dpb_sql_dialect, SQL_DIALECT_V6);
    dpb.number(isc_dpb_force_write, bForcedWrites ? 1 : 0);
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    const bool failed =
        isc_create_database(status, 0, strFile.c_str(), &db, dpb.size(), dpb.data(), 0);
    // The handlers are restored before failure is checked, so a failed attempt restores them too.
    platform::ReassertTerminationHandlers(); // the engine's first attachment replaced them
    if (failed)
        throw DbError(FbStatusText(status, "CREATE DATABASE failed"));
    m_db = FbSlot(db);
}

void FbAttachment::Attach(const std::string& strFile, const std::string& strUser,
                          const std::string& strPassword, int iForcedWrites, int iTimeoutSeconds) {
    Detach();
    checkPath(strFile);
    Dpb dpb;
    dpb.text(isc_dpb_user_name, strUser);
    dpb.text(isc_dpb_password, strPassword);
    dpb.text(isc_dpb_lc_ctype, "UTF8");
    // Any other value, such as the -1 Database passes, leaves the parameter out.
    if (iForcedWrites == 0 || iForcedWrites == 1)
        dpb.number(isc_dpb_force_write, static_cast<std::uint32_t>(iForcedWrites));
    if (iTimeoutSeconds > 0)
        dpb.number(isc_dpb_connect_timeout, static_cast<std::uint32_t>(iTimeoutSeconds));
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    const bool failed =
        isc_attach_database(status, 0, strFile.c_str(), &db, dpb.size(), dpb.data());
    platform::ReassertTerminationHandlers();
    if (failed)
        throw DbError(FbStatusText(status, "attach failed"));
    m_db = FbSlot(db);
}

void FbAttachment::Detach() {
    if (!m_db)
        return;
    while (!m_transactions.empty()) {
        try {
            Rollback(m_transactions.back());
        } catch (...) {
            m_transactions.pop_back(); // the connection has gone: nothing left to end
        }
    }
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = FbHandle(m_db);
    // The slot is cleared before detaching, so the object counts as detached even when the detach
    // throws.
    m_db = 0;
    if (isc_detach_database(status, &db))
        throw DbError(FbStatusText(status, "detach failed"));
}

void FbAttachment::Drop() {
    if (!m_db)
        throw DbError("Database is not connected");
    // Unlike Detach, a failed rollback here throws, and the attachment stays open.
    while (!m_transactions.empty())
        Rollback(m_transactions.back());
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = FbHandle(m_db);
    if (isc_drop_database(status, &db))
        throw DbError(FbStatusText(status, "drop failed"));
    // The slot is cleared only after the drop succeeded.
    m_db = 0;
}

void FbAttachment::Execute(const std::vector<std::string>& statements) {
    if (!m_db)
        throw DbError("Database is not connected");
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = FbHandle(m_db);
    isc_tr_handle tr = 0;
    if (isc_start_transaction(status, &tr, 1, &db, 0, nullptr))
        throw DbError(FbStatusText(status, "start transaction failed"));
    for (const std::string& sql : statements) {
        TraceStatement(sql);
        // The first failing statement rolls back the whole batch; the rollback's own status is
        // ignored so the statement's error is the one thrown.
        if (isc_dsql_execute_immediate(status, &db, &tr, 0, sql.c_str(), SQL_DIALECT_V6, nullptr)) {
            std::string err = FbStatusText(status, "statement failed");
            ISC_STATUS_ARRAY ignore{};
            isc_rollback_transaction(ignore, &tr);
            throw DbError(err);
        }
    }
    if (isc_commit_transaction(status, &tr)) {
        std::string err = FbStatusText(status, "commit failed");
        ISC_STATUS_ARRAY ignore{};
        isc_rollback_transaction(ignore, &tr);
        throw DbError(err);
    }
}

FbAttachment::TransactionId FbAttachment::StartNoWait() {
    if (!m_db)
        throw DbError("Database is not connected");
    // Read committed with record versions reads the latest committed rows without waiting; nowait
    // makes a lock conflict fail at once instead of blocking.
    static const char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                               isc_tpb_rec_version, isc_tpb_nowait};
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = FbHandle(m_db);
    isc_tr_handle tr = 0;
    if (isc_start_transaction(status, &tr, 1, &db, static_cast<unsigned short>(sizeof tpb), tpb))
        throw DbError(FbStatusText(status, "start transaction failed"));
    m_transactions.push_back(FbSlot(tr));
    // The id handed out is the transaction handle's slot value.
    return m_transactions.back();
}

bool FbAttachment::Open(TransactionId tr) const {
    return m_db &&
           std::find(m_transactions.begin(), m_transactions.end(), tr) != m_transactions.end();
}

void FbAttachment::Execute(TransactionId trId, const std::string& strSql,
                           const std::vector<Value>& values) {
    if (!Open(trId))
        throw DbError("The transaction has ended");
    // The statement is traced with its values before it runs, and so before any failure.
    TraceStatement(FormatStatement(strSql, values));
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = FbHandle(m_db);
    isc_tr_handle tr = FbHandle(trId);
    isc_stmt_handle stmt = 0;
    if (isc_dsql_allocate_statement(status, &db, &stmt))
        throw DbError(FbStatusText(status, "allocate failed"));
    // The guard frees the statement on every exit after allocation, including the throws below.
    struct Free {
        isc_stmt_handle& h;
        ~Free() {
            ISC_STATUS_ARRAY ignore{};
            isc_dsql_free_statement(ignore, &h, DSQL_drop);
        }
    } freeStmt{stmt};
    if (isc_dsql_prepare(status, &tr, &stmt, 0, strSql.c_str(), SQL_DIALECT_V6, nullptr))
        throw DbError(FbStatusText(status, "prepare failed"));
    InputParameters in(stmt, values);
    if (isc_dsql_execute(status, &tr, &stmt, SQL_DIALECT_V6, values.empty() ? nullptr : in.get()))
        throw DbError(FbStatusText(status, "execute failed"));
}

void FbAttachment::Commit(TransactionId trId) {
    // Committing an id that has already ended does nothing.
    if (!Open(trId))
        return;
    ISC_STATUS_ARRAY status{};
    isc_tr_handle tr = FbHandle(trId);
    const bool failed = isc_commit_transaction(status, &tr);
    if (failed) {
        const std::string err = FbStatusText(status, "commit failed");
        // A failed commit is rolled back and untracked, and the commit's text is thrown.
        Rollback(trId);
        throw DbError(err);
    }
    std::erase(m_transactions, trId);
}

void FbAttachment::Rollback(TransactionId trId) {
    if (!Open(trId))
        return;
    // The id is untracked before the rollback, so even a failed rollback leaves it ended, and
    // Detach's loop still moves on.
    std::erase(m_transactions, trId);
    ISC_STATUS_ARRAY status{};
    isc_tr_handle tr = FbHandle(trId);
    if (isc_rollback_transaction(status, &tr))
        throw DbError(FbStatusText(status, "rollback failed"));
}

} // namespace core
