/*
 * Reads and bounds the wage fund typed on the conventions page and computes the contribution owed
 * on it.
 */
#include "month/FondSalarii.h"

#include "core/ValueFunctions.h"

#include <cstdio>

bool CitesteFS(const std::string& strText, double& fFS) {
    const auto first = strText.find_first_not_of(' ');
    if (first == std::string::npos) {
        fFS = 0;
        return true;
    }
    const auto last = strText.find_last_not_of(' ');
    long long iValoare = 0;
    // Only digits may stand between the first and last non-space: " 1200 " gives 1200, while "1
    // 200" or "12.5" is refused; tabs are not trimmed.
    for (auto i = first; i <= last; ++i) {
        const char ch = strText[i];
        if (ch < '0' || ch > '9')
            return false;
        iValoare = iValoare * 10 + (ch - '0');
        // kFSMaxim has 15 digits, so the value never grows past ten times it plus 9, well inside
        // long long.
        if (iValoare > kFSMaxim) // stops before the number could overflow
            return false;
    }
    fFS = static_cast<double>(iValoare);
    return true;
}

double CalculeazaTCAD(double fFS, double fProcAngajator) {
    // Example: 2% of 12345 is 246.9, rounded to 247; adding 0.0 clears a negative zero.
    return Rotunjire(fProcAngajator * fFS / 100, 0) + 0.0;
}

// Both bounds are inclusive.
bool InInterval(double fValoare, long long iMinim, long long iMaxim) {
    return fValoare >= static_cast<double>(iMinim) && fValoare <= static_cast<double>(iMaxim);
}

std::string MesajInterval(long long iMinim, long long iMaxim) {
    char sz[128];
    std::snprintf(sz, sizeof sz, "Va rugam sa introduceti o valoare in intervalul [%lld,%lld]!",
                  iMinim, iMaxim);
    return sz;
}
