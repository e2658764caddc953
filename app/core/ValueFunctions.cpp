/*
 * Small free functions with no shared state: rounding, IBAN checking, birth month from a personal
 * code, strict number parsing and month lengths.
 */
#include "core/ValueFunctions.h"

#include "platform/Clock.h"

#include <cctype>
#include <charconv>
#include <cmath>

double Rotunjire(double fValue, int iDecimals) {
    // Zero or negative decimals round to a whole number. Example: 2.675 with 2 decimals gives
    // 267.49999999999997 + 0.50000001 = 268.00000001, floored to 268, so 2.68.
    double p = iDecimals > 0 ? std::pow(10.0, iDecimals) : 1.0;
    double s = fValue < 0 ? -1.0 : 1.0;
    return std::floor(std::fabs(fValue) * p + 0.50000001) * s / p;
}

std::string IBANCompact(const std::string& strIBAN) {
    std::string s;
    for (char c : strIBAN)
        if (c != ' ' && c != '\t')
            s += c;
    return s;
}

bool IsIBANValid(const std::string& strIBAN) {
    const std::string compact = IBANCompact(strIBAN);
    // Only 24 characters are accepted, which also makes the two substr calls below stay in range.
    if (compact.size() != 24)
        return false;
    std::string s;
    for (char c : compact) {
        const bool alnum =
            (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!alnum)
            return false;
        s += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    // The country code and check digits move to the end, as MOD 97-10 requires.
    s = s.substr(4) + s.substr(0, 4);
    std::string digits;
    for (char c : s) {
        if (c >= '0' && c <= '9')
            digits += c;
        else
            digits += std::to_string(c - 'A' + 10);
    }
    int rest = 0;
    for (char c : digits) {
        rest = rest * 10 + (c - '0');
        // Reducing whenever the remainder passes 96 keeps it below 970, so the digit string, far
        // longer than an int could hold, never overflows.
        if (rest > 96)
            rest %= 97;
    }
    return rest == 1;
}

namespace {
int partOf(const std::string& s, size_t pos, size_t len) {
    // A part that is cut short or has a non-digit reads as 0.
    if (s.size() < pos + len)
        return 0;
    int v = 0;
    for (size_t i = pos; i < pos + len; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(s[i])))
            return 0;
        v = v * 10 + (s[i] - '0');
    }
    return v;
}
} // namespace

int GetAnLunaNastere(const std::string& strCNP) {
    int sex = partOf(strCNP, 0, 1);
    int yy = partOf(strCNP, 1, 2);
    int mm = partOf(strCNP, 3, 2);
    int base = 1900;
    // Example: "1850312" gives a first digit of 1 and so a base of 1900, year 85 and month 03,
    // which makes 198503. A first digit of 5 gives 2000 + yy. Any digit other than 3 to 6, or a
    // non-digit, keeps the base at 1900.
    if (sex == 3 || sex == 4)
        base = 1800;
    else if (sex == 5 || sex == 6)
        base = 2000;
    return (base + yy) * 100 + mm;
}

bool IsNumeric(const std::string& strText) {
    for (char c : strText)
        if (c < '0' || c > '9')
            return false;
    return true;
}

int GenerateCodUnic() {
    // The classic C library generator (seed * 214013 + 2531011, bits 16..30): the same
    // range 0..32767 on every platform, whatever the local rand() gives.
    unsigned int state = static_cast<unsigned int>(platform::Now().epochSeconds);
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7fff);
}

namespace core {
std::string_view Trimmed(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return {};
    const size_t e = s.find_last_not_of(" \t\r\n");
    // The view points into s, so the caller's string must outlive it.
    return std::string_view(s).substr(b, e - b + 1);
}

namespace {

template <class T> bool parseWhole(const std::string& strText, T& out) {
    std::string_view t = Trimmed(strText);
    // from_chars does not take a leading '+', so it is removed here, and "+-5" is refused rather
    // than read as -5.
    if (!t.empty() && t.front() == '+') {
        t.remove_prefix(1);
        if (t.empty() || t.front() == '-')
            return false;
    }
    if (t.empty())
        return false;
    T v{};
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // Trailing characters are refused. " 12 " passes because it was trimmed, but "12abc" stops
    // before the end and fails.
    if (ec != std::errc() || end != t.data() + t.size())
        return false;
    out = v;
    return true;
}
} // namespace

bool ParseInt(const std::string& strText, int& iValue) {
    return parseWhole(strText, iValue);
}

bool ParseInt64(const std::string& strText, long long& iValue) {
    return parseWhole(strText, iValue);
}

bool ParseDouble(const std::string& strText, double& fValue) {
    double v = 0;
    // from_chars reads "inf" and "nan" for a double, so isfinite turns them away. Exponents such
    // as "1e3" are accepted for a double.
    if (!parseWhole(strText, v) || !std::isfinite(v))
        return false;
    fValue = v;
    return true;
}

int DaysInMonth(int iAn, int iLuna) {
    static const int kZile[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (iLuna < 1 || iLuna > 12)
        return 0;
    // The Gregorian rule: 1900 is not a leap year, 2000 is.
    const bool bBisect = (iAn % 4 == 0 && iAn % 100 != 0) || iAn % 400 == 0;
    return iLuna == 2 && bBisect ? 29 : kZile[iLuna - 1];
}
} // namespace core
