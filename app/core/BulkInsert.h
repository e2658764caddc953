#pragma once
// Many rows into one table with few round trips: over a network every statement waits for the
// server's answer, so the rows travel in blocks, each block one statement (EXECUTE BLOCK) that
// inserts several rows. An embedded database has no round trip to save, and runs one prepared
// INSERT per row faster than a block, so there the rows of a block are inserted one by one.
// The trace log shows every row as its own INSERT, with its values, as it is queued.

#include "core/DbValue.h"
#include "core/Statement.h"

#include <string>
#include <vector>

namespace core {

class Transaction;

class BulkInsert {
public:
    // strTable and columns are the program's own names, never user input.
    BulkInsert(Transaction& tr, const std::string& strTable, std::vector<std::string> columns);

    // Queues a row (one value per column); a full block is inserted at once. Throws DbError.
    void Add(std::vector<Value> row);
    // Inserts what is queued. Call it before the transaction commits: rows still queued
    // when the object goes are dropped (a save that failed half-way adds nothing).
    void Flush();

private:
    std::string BlockText() const;
    Statement m_st;
    std::string m_strTable;
    std::vector<std::string> m_columns;
    std::string m_strInsert; // one row's INSERT, as the trace shows it
    std::string m_strBlock;  // the table's EXECUTE BLOCK, made on first use
    size_t m_rowsPerBlock;
    bool m_bBlocuri; // a server: rows travel in EXECUTE BLOCKs
    std::vector<Value> m_queued; // the rows queued, value after value
    size_t m_rows = 0;
};

} // namespace core
