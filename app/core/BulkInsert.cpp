#include "core/BulkInsert.h"

#include "core/Database.h"
#include "core/SqlText.h"

#include <algorithm>

namespace core {
namespace {
// About this many values per block keeps a block's text and message small for the engine.
constexpr size_t kValuesPerBlock = 400;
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

std::string BulkInsert::BlockText(size_t rows) const {
    // Each value is a parameter of the block, typed as its column.
    std::string names, params, body;
    for (const std::string& c : m_columns)
        names += (names.empty() ? "" : ", ") + c;
    for (size_t r = 0; r < rows; ++r) {
        std::string values;
        for (size_t c = 0; c < m_columns.size(); ++c) {
            const std::string p = "P" + std::to_string(r) + "_" + std::to_string(c);
            params += (params.empty() ? "" : ", ") + p + " TYPE OF COLUMN " + m_strTable + "." +
                      m_columns[c] + " = ?";
            values += (values.empty() ? ":" : ", :") + p;
        }
        body += "INSERT INTO " + m_strTable + " (" + names + ") VALUES (" + values + ");\n";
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
        m_st.Run(BlockText(rows), values, false);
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
