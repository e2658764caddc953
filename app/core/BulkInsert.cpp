#include "core/BulkInsert.h"

#include "core/Database.h"
#include "core/SqlText.h"

#include <algorithm>

namespace core {
namespace {
// About this many values per block. The engine's time to compile a block grows faster than its
// size (measured on a month of 500 persons: 2.6 ms for 200 values, 6.8 ms for 400), while each
// block run waits a round trip: 200 values gave the shortest save.
constexpr size_t kValuesPerBlock = 200;
} // namespace

BulkInsert::BulkInsert(Transaction& tr, const std::string& strTable,
                       std::vector<std::string> columns)
    : m_st(tr), m_strTable(strTable), m_columns(std::move(columns)),
      m_rowsPerBlock(std::max<size_t>(1, kValuesPerBlock / std::max<size_t>(1, m_columns.size()))),
      m_bBlocuri(tr.Db().Location().IsServer()) {
    std::string names, marks;
    for (const std::string& c : m_columns) {
        names += (names.empty() ? "" : ", ") + c;
        marks += marks.empty() ? "?" : ", ?";
    }
    m_strInsert = "INSERT INTO " + m_strTable + " (" + names + ") VALUES (" + marks + ")";
}

std::string BulkInsert::BlockText() const {
    // Each value is a parameter of the block, typed as its column. The block always has room
    // for a full block of rows and inserts the first N of them: one text per table, so the
    // server compiles it once however many rows the last block holds (compiling a block costs
    // several times more than running it).
    std::string names, params = "N INTEGER = ?", body;
    for (const std::string& c : m_columns)
        names.append(names.empty() ? "" : ", ").append(c);
    for (size_t r = 0; r < m_rowsPerBlock; ++r) {
        std::string values;
        for (size_t c = 0; c < m_columns.size(); ++c) {
            std::string p = "P";
            p.append(std::to_string(r)).append("_").append(std::to_string(c));
            params.append(", ").append(p).append(" TYPE OF COLUMN ").append(m_strTable);
            params.append(".").append(m_columns[c]).append(" = ?");
            values.append(values.empty() ? ":" : ", :").append(p);
        }
        if (r > 0)
            body.append("IF (N > ").append(std::to_string(r)).append(") THEN ");
        body.append("INSERT INTO ").append(m_strTable).append(" (").append(names);
        body.append(") VALUES (").append(values).append(");\n");
    }
    return "EXECUTE BLOCK (" + params + ") AS BEGIN\n" + body + "END";
}

void BulkInsert::Add(std::vector<Value> row) {
    if (row.size() != m_columns.size())
        throw DbError("A row of " + m_strTable + " has " + std::to_string(row.size()) +
                      " values for " + std::to_string(m_columns.size()) + " columns");
    TraceStatement(FormatStatement(m_strInsert, row));
    m_queued.insert(m_queued.end(), std::make_move_iterator(row.begin()),
                    std::make_move_iterator(row.end()));
    if (++m_rows == m_rowsPerBlock)
        Flush();
}

void BulkInsert::Flush() {
    if (m_rows == 0)
        return;
    std::vector<Value> values;
    values.swap(m_queued);
    const size_t rows = m_rows;
    m_rows = 0;
    if (m_bBlocuri) {
        if (m_strBlock.empty())
            m_strBlock = BlockText();
        // The row count first, then the rows, the room left empty.
        std::vector<Value> block(1 + m_rowsPerBlock * m_columns.size());
        block[0] = std::int64_t(rows);
        std::move(values.begin(), values.end(), block.begin() + 1);
        m_st.Run(m_strBlock, block, false);
        return;
    }
    const size_t n = m_columns.size();
    std::vector<Value> row(n);
    for (size_t r = 0; r < rows; ++r) {
        std::move(values.begin() + static_cast<std::ptrdiff_t>(r * n),
                  values.begin() + static_cast<std::ptrdiff_t>((r + 1) * n), row.begin());
        m_st.Run(m_strInsert, row, false);
    }
}

} // namespace core
