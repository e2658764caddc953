#pragma once
// Keys of the settlement's detail rows. Each detail table is keyed by an ID timestamp; the
// engine's CURRENT_TIMESTAMP has a resolution of 1 ms and repeats inside one transaction, so
// the program assigns the keys itself: one millisecond apart, after every key already stored
// in the table, and never one that another program sharing the database has drawn (they come
// from the database's sequence SEQ_ID_DETALII).

#include "core/Database.h"

#include <string>
#include <vector>

namespace core {

// The next free ID of strTable (read through tr on first use of the table in the process).
Timestamp NextDetailId(Transaction& tr, const std::string& strTable);

// Makes sure the next iCount keys drawn by NextDetailId come from one block, reserved with one
// statement: a month's save asks for all its rows' keys at once instead of a block of a hundred
// at a time, each a round trip to an office's server.
// The tables' largest keys are read first, when this process has not met them yet.
void ReserveDetailIds(Transaction& tr, const std::vector<std::string>& tables,
                      std::int64_t iCount);

// Forgets what was read, so the next call reads the table again (tests that swap databases).
void ResetDetailIds();

} // namespace core
