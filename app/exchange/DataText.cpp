/*
 * Turns a date written as text into a core::Date. The trimmed text is cut into at most three runs
 * of digits or letters, parted by one separator that may carry blanks around it. The layout is
 * then chosen: a month name fixes the month and the numbers around it, a first run of three or
 * more digits means year, month, day, and otherwise the day comes first after a dot and the month
 * first after anything else. A missing year is the current one from platform::Now, and a two-digit
 * year is placed within 50 years of it. On any failure date is left untouched, because it is
 * written only at the end.
 */
#include "exchange/DataText.h"

#include "core/ValueFunctions.h"
#include "platform/Clock.h"

#include <cctype>
#include <string>
#include <vector>

namespace {

// 1..12 for an English month name or its first three letters (any letter case), else 0.
int MonthOfName(std::string_view name) {
    static const char* const names[] = {"JANUARY",   "FEBRUARY", "MARCH",    "APRIL",
                                        "MAY",       "JUNE",     "JULY",     "AUGUST",
                                        "SEPTEMBER", "OCTOBER",  "NOVEMBER", "DECEMBER"};
    // Fewer than three letters never match, so "MA" is refused. Three or more letters take the
    // first month they begin: "MAR" gives 3, "SEPT" gives 9.
    if (name.size() < 3)
        return 0;
    for (int m = 0; m < 12; ++m) {
        const std::string_view full(names[m]);
        // A name longer than the month's full name cannot match it, e.g. "MARCHX".
        if (name.size() > full.size())
            continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i)
            same = std::toupper(static_cast<unsigned char>(name[i])) == full[i];
        if (same)
            return m + 1;
    }
    return 0;
}

bool IsDateSeparator(char c) {
    return c == '-' || c == '/' || c == '.' || c == ',' || c == ':' || c == ' ' || c == '\t';
}

} // namespace

bool ParseDataText(std::string_view text, core::Date& date) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    text = first == std::string_view::npos
               ? std::string_view()
               : text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    // Up to three runs of digits or letters, parted by separators.
    struct Part {
        std::string_view text;
        bool bLetters;
    };
    Part parts[3];
    int n = 0;
    char firstSep = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t start = i;
        const bool letters = std::isalpha(static_cast<unsigned char>(text[i])) != 0;
        while (i < text.size() && (letters ? std::isalpha(static_cast<unsigned char>(text[i])) != 0
                                           : (text[i] >= '0' && text[i] <= '9')))
            ++i;
        // An empty run means the text starts with, or holds two, non-blank separators in a row
        // ("15--03"). A fourth run is refused as well.
        if (i == start || n == 3)
            return false;
        parts[n++] = {text.substr(start, i - start), letters};
        if (i == text.size())
            break;
        // A run must end at a separator or at the end of the text, so "15MAR2020" is refused.
        if (!IsDateSeparator(text[i]))
            return false;
        // Only the first separator decides the day-first layout below, so "15.03/2020" reads as
        // day first.
        if (firstSep == 0)
            firstSep = text[i];
        const char sep = text[i];
        ++i;
        // Blanks around a separator, or several blanks, part no more than one separator does.
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        // After a blank, one non-blank separator is taken into the same parting, so "15 - MAR -
        // 2020" splits like "15-MAR-2020".
        if ((sep == ' ' || sep == '\t') && i < text.size() && IsDateSeparator(text[i]) &&
            text[i] != ' ')
            ++i;
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        if (i == text.size())
            return false; // a separator at the end
    }
    // A lone run such as "20200315" is never a date.
    if (n < 2)
        return false;
    const auto num = [](std::string_view s, int& v) {
        // More than four digits never fit; all characters here come from digit runs, so the value
        // is exact.
        if (s.empty() || s.size() > 4)
            return false;
        v = 0;
        for (char c : s)
            v = v * 10 + (c - '0');
        return true;
    };
    int iY = -1, iM = 0, iD = 0;
    int yearDigits = 4;
    const auto takeYear = [&](const Part& p) {
        if (p.bLetters || !num(p.text, iY))
            return false;
        // The digit count, not the value, decides the century rule below: "0020" stays the year
        // 20.
        yearDigits = static_cast<int>(p.text.size());
        return true;
    };
    int named = -1;
    for (int k = 0; k < n; ++k)
        if (parts[k].bLetters) {
            if (named >= 0)
                return false;
            named = k;
        }
    if (named >= 0) {
        // A month by name: the numbers around it are the day and the year, the year first
        // only when it has four digits.
        iM = MonthOfName(parts[named].text);
        if (iM == 0)
            return false;
        std::vector<Part> numbers;
        for (int k = 0; k < n; ++k)
            if (k != named)
                numbers.push_back(parts[k]);
        if (numbers.size() == 1) {
            // Day and month only, e.g. "15 March", takes the current year.
            if (!num(numbers[0].text, iD) || numbers[0].text.size() > 2)
                return false;
        } else if (numbers[0].text.size() >= 3) {
            if (!takeYear(numbers[0]) || !num(numbers[1].text, iD) || numbers[1].text.size() > 2)
                return false;
        } else if (!num(numbers[0].text, iD) || !takeYear(numbers[1])) {
            return false;
        }
    } else if (parts[0].text.size() >= 3) {
        // Year first: year, month, day.
        if (n != 3 || !takeYear(parts[0]) || !num(parts[1].text, iM) || !num(parts[2].text, iD))
            return false;
        if (parts[1].text.size() > 2 || parts[2].text.size() > 2)
            return false;
    } else {
        // Day first after a ".", month first otherwise; the year may be left out.
        const bool dayFirst = firstSep == '.';
        if (!num(parts[dayFirst ? 1 : 0].text, iM) || !num(parts[dayFirst ? 0 : 1].text, iD))
            return false;
        if (parts[1].text.size() > 2)
            return false;
        if (n == 3 && !takeYear(parts[2]))
            return false;
    }
    const int current = platform::Now().year;
    if (iY < 0) {
        iY = current;
    } else if (yearDigits <= 2) {
        // Two digits: the year of that ending nearest to the current one.
        iY += current / 100 * 100;
        if (iY > current + 50)
            iY -= 100;
        else if (iY < current - 50)
            iY += 100;
    } else if (yearDigits == 3) {
        // Three-digit years are refused, while four-digit years are taken as written.
        return false;
    }
    // The day is checked against its own month and year, so "31.04.2020" and "29.02.2021" are
    // refused.
    if (iY < 1 || iY > 9999 || iM < 1 || iM > 12 || iD < 1 || iD > core::DaysInMonth(iY, iM))
        return false;
    date = core::Date{iY, iM, iD};
    return true;
}
