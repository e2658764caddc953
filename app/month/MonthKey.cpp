/*
 * Checks, formats and parses month keys, and picks the working month for a day. Text pads the
 * month to two digits, so month 3 of 2024 gives "03.2024". ParseMonth needs one or two month
 * digits, a dot and four year digits, then Valid, so "3.2024" parses while "03.24" or "13.2024"
 * give nullopt.
 */
#include "month/MonthKey.h"

#include "core/ValueFunctions.h"

namespace month {

bool MonthKey::Valid() const {
    return !strCIF.empty() && iAn > 2000 && iAn < 10000 && iLuna >= 1 && iLuna <= 12;
}

std::string MonthKey::Text() const {
    return core::Format("%02d.%d", iLuna, iAn);
}

std::optional<MonthKey> ParseMonth(const std::string& strCIF, const std::string& strText) {
    const auto dot = strText.find('.');
    if (dot == std::string::npos)
        return std::nullopt;
    const std::string luna = strText.substr(0, dot), an = strText.substr(dot + 1);
    int iLuna = 0, iAn = 0;
    if (luna.empty() || luna.size() > 2 || an.size() != 4 || !IsNumeric(luna) || !IsNumeric(an) ||
        !core::ParseInt(luna, iLuna) || !core::ParseInt(an, iAn))
        return std::nullopt;
    MonthKey key{strCIF, iAn, iLuna};
    if (!key.Valid())
        return std::nullopt;
    return key;
}

MonthKey LunaDeLucru(const std::string& strCIF, const platform::DateTime& azi) {
    // January steps back to December of the year before; any other month steps back one within its
    // year.
    return azi.month == 1 ? MonthKey{strCIF, azi.year - 1, 12}
                          : MonthKey{strCIF, azi.year, azi.month - 1};
}

} // namespace month
