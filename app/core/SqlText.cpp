/*
 * Writes values as SQL literals and hands each statement's text to one process-wide trace sink,
 * which callers set once and which does nothing until then.
 */
#include "core/SqlText.h"

#include <cstdio>

namespace core {
namespace {
void (*g_trace)(const std::string&) = nullptr;
} // namespace

void SetStatementTrace(void (*fn)(const std::string&)) {
    g_trace = fn;
}

void TraceStatement(const std::string& strText) {
    if (g_trace)
        g_trace(strText);
}

// The cases follow the order of Value's alternatives; doubles keep ten significant digits, so
// 12345678901.5 becomes 1.23456789e+10.
std::string SqlLiteral(const Value& v) {
    char buf[64];
    switch (v.index()) {
    case 0:
        return "NULL";
    case 1:
        return std::to_string(std::get<std::int64_t>(v));
    case 2:
        std::snprintf(buf, sizeof buf, "%.10g", std::get<double>(v));
        return buf;
    case 3: {
        std::string out = "'";
        for (char c : std::get<std::string>(v)) {
            out += c;
            // Each apostrophe is doubled: it's becomes 'it''s'.
            if (c == '\'')
                out += '\'';
        }
        return out + "'";
    }
    case 4: {
        const Date& d = std::get<Date>(v);
        std::snprintf(buf, sizeof buf, "'%d-%02d-%02d'", d.year, d.month, d.day);
        return buf;
    }
    default: {
        const Timestamp& t = std::get<Timestamp>(v);
        std::snprintf(buf, sizeof buf, "'%d-%02d-%02d %02d:%02d:%02d.%03d'", t.year, t.month, t.day,
                      t.hour, t.minute, t.second, t.msec);
        return buf;
    }
    }
}

std::string FormatStatement(const std::string& strSql, const std::vector<Value>& values) {
    if (values.empty())
        return strSql;
    std::string out;
    out.reserve(strSql.size() + values.size() * 8);
    size_t next = 0;
    bool inQuote = false;
    for (char c : strSql) {
        // Quote state flips on every apostrophe, so a doubled one inside a literal flips twice and
        // a "?" inside quotes stays text; placeholders beyond the values given stay "?".
        if (c == '\'')
            inQuote = !inQuote;
        if (c == '?' && !inQuote && next < values.size())
            out += SqlLiteral(values[next++]);
        else
            out += c;
    }
    return out;
}

} // namespace core
