#pragma once
// Statements as text: how a value is written as SQL, and the trace every statement passes
// through, with its values, before it runs.

#include "core/DbValue.h"

#include <string>
#include <vector>

namespace core {

// The statement as the trace log shows it: each placeholder replaced by its value written
// as SQL (texts quoted with apostrophes doubled, dates as 'YYYY-MM-DD', NULL).
std::string FormatStatement(const std::string& strSql, const std::vector<Value>& values);

// Formats a value for SQL text (used by the log and, where a statement must be text, by callers).
std::string SqlLiteral(const Value& v);

// Sink for the statement trace; the application points it at its trace log.
void SetStatementTrace(void (*fn)(const std::string&));
void TraceStatement(const std::string& strText);

} // namespace core
