/*
 * Each Transaction borrows one connection from the pool kept in the Database's private data. Start
 * takes the first connection not marked busy, or clones connection 0 under a new name when every
 * one is busy, then begins the driver transaction on it and marks it busy. Commit and Rollback end
 * the transaction and free the connection, and a successful commit also flushes the trace log.
 * m_iGeneration counts starts, so statements can tell one start from the next. The destructor
 * rolls back any transaction still open.
 */
#include "core/Transaction.h"

#include "core/TraceLog.h"

#include "core/DatabaseImpl.h"

#include <QSqlDatabase>

namespace core {

Transaction::Transaction(Database& db, TransactionMode mode, LockResolution lock)
    : m_db(db), m_mode(mode), m_lock(lock) {}

// Errors are swallowed here because an exception leaving a destructor, for example during stack
// unwinding, ends the program.
Transaction::~Transaction() {
    if (m_bStarted) {
        try {
            Rollback();
        } catch (...) {
        }
    }
}

void Transaction::Start() {
    if (m_bStarted)
        return;
    auto* d = m_db.d.get();
    if (!d->connected)
        throw DbError("Database is not connected");
    // The driver keeps one transaction per connection; a transaction started while another
    // is open runs on a further connection to the same file, as separate transactions of one
    // attachment would.
    int idx = -1;
    for (size_t i = 0; i < d->connections.size(); ++i)
        if (!d->connections[i].busy) {
            idx = static_cast<int>(i);
            break;
        }
    if (idx < 0) {
        // The pool size makes the name distinct: with two connections the clone is named after the
        // first one plus "-n2".
        QString name = d->connections[0].name + QString("-n%1").arg(d->connections.size());
        QSqlDatabase clone = QSqlDatabase::cloneDatabase(
            QSqlDatabase::database(d->connections[0].name, false), name);
        if (!clone.open()) {
            std::string err = EngineText(clone.lastError());
            // The handle is dropped before removeDatabase, which Qt warns about while a handle to
            // the connection is still alive.
            clone = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw DbError(err);
        }
        d->connections.push_back({name, false});
        idx = static_cast<int>(d->connections.size()) - 1;
    }
    QSqlDatabase db = QSqlDatabase::database(d->connections[idx].name, false);
    if (!db.transaction())
        throw DbError(EngineText(db.lastError()));
    // The connection is marked busy only once the driver has begun the transaction, so a failed
    // start leaves it free for the next one.
    d->connections[idx].busy = true;
    m_iConnection = idx;
    ++m_iGeneration;
    m_bStarted = true;
}

void Transaction::Commit() {
    if (!m_bStarted)
        return;
    auto* d = m_db.d.get();
    QSqlDatabase db = QSqlDatabase::database(d->connections[m_iConnection].name, false);
    // On a failed commit the transaction stays started, so the destructor or an explicit Rollback
    // still ends it.
    if (!db.commit())
        throw DbError(EngineText(db.lastError()));
    d->connections[m_iConnection].busy = false;
    m_bStarted = false;
    m_iConnection = -1;
    // What the log holds of a committed change reaches its file with it.
    FlushLog();
}

void Transaction::Rollback() {
    if (!m_bStarted)
        return;
    auto* d = m_db.d.get();
    if (m_iConnection >= 0 && m_iConnection < static_cast<int>(d->connections.size())) {
        QSqlDatabase db = QSqlDatabase::database(d->connections[m_iConnection].name, false);
        // The state is cleared before the engine call, so even a failed rollback leaves the
        // connection free and the destructor does not try again.
        d->connections[m_iConnection].busy = false;
        m_bStarted = false;
        m_iConnection = -1;
        if (!db.rollback())
            throw DbError(EngineText(db.lastError()));
        return;
    }
    m_bStarted = false;
}

} // namespace core
