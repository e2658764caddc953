#pragma once
// A transaction on the program's database: rolls back in its destructor unless committed.
//
// The Qt driver cannot start a transaction with a parameter block of our choosing: every
// transaction is read-write, snapshot ("concurrency") isolation and waits on lock conflicts.
// The read-only and no-wait modes asked for by reads and the existence tests are therefore
// recorded in TransactionMode but not passed to the engine.

namespace core {

class Database;

enum class TransactionMode { ReadWrite, ReadOnly };
enum class LockResolution { Wait, NoWait };

class Transaction {
public:
    explicit Transaction(Database& db, TransactionMode mode = TransactionMode::ReadWrite,
                         LockResolution lock = LockResolution::Wait);
    ~Transaction(); // rolls back unless committed
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Start();
    void Commit();
    void Rollback();
    bool Started() const { return m_bStarted; }
    TransactionMode Mode() const { return m_mode; }
    Database& Db() { return m_db; }

private:
    friend class Statement;
    Database& m_db;
    TransactionMode m_mode;
    LockResolution m_lock;
    bool m_bStarted = false;
    int m_iConnection = -1; // index of the connection this transaction runs on
    int m_iGeneration = 0;  // counts starts: a statement prepared in one start is not reused
};

} // namespace core
