#pragma once
// Which settlement a month is: the employer's fiscal code (CIF) and the working month. Every
// part of the program that opens, stores, prints or exports a month names it with this value.

#include "platform/Clock.h"

#include <optional>
#include <string>

namespace month {

struct MonthKey {
    std::string strCIF;
    int iAn = 0;
    int iLuna = 0;

    // A month 1..12 of a year after 2000, of a named employer.
    bool Valid() const;
    // Year * 100 + month: months compare in time order.
    int Perioada() const { return iAn * 100 + iLuna; }
    // "MM.YYYY", as the program writes a month.
    std::string Text() const;
    bool operator==(const MonthKey&) const = default;
};

// "MM.YYYY" (a one-digit month too) for the employer; nullopt for anything else.
std::optional<MonthKey> ParseMonth(const std::string& strCIF, const std::string& strText);

// The working month the program opens on a given day: the month before it (December of the
// year before in January).
MonthKey LunaDeLucru(const std::string& strCIF, const platform::DateTime& azi);

} // namespace month
