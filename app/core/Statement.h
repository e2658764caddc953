#pragma once
// A statement in a transaction: text with "?" placeholders and bound values; rows are read by
// column name. Every statement is written to the trace log, with its values, before it runs.

#include "core/DbValue.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace core {

class Transaction;

class Statement {
public:
    explicit Statement(Transaction& tr);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Runs the text with the values bound in order to its "?" placeholders.
    void Execute(const std::string& strSql, const std::vector<Value>& values = {});
    bool Fetch();
    void Close();
    int RowsAffected() const;

    // The transaction the statement runs in, for the work an operation adds to it.
    Transaction& Tranzactie() const { return m_tr; }

    bool IsNull(std::string_view strColumn) const;
    bool Has(std::string_view strColumn) const;
    int GetInt(std::string_view strColumn) const;
    std::int64_t GetInt64(std::string_view strColumn) const;
    double GetDouble(std::string_view strColumn) const;
    std::string GetText(std::string_view strColumn) const;
    Date GetDate(std::string_view strColumn) const;
    Timestamp GetTimestamp(std::string_view strColumn) const;

private:
    friend class BulkInsert; // traces its rows one by one, then runs them in blocks
    void Run(const std::string& strSql, const std::vector<Value>& values, bool bTrace);
    struct Impl;
    std::unique_ptr<Impl> d;
    Transaction& m_tr;
};

} // namespace core
