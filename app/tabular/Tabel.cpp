/*
 * Shows cells as text, turns a file error into one sentence and makes column letters. It also
 * converts between calendar days and spreadsheet date serials, going both ways through a count of
 * days since 1970-01-01.
 */
#include "tabular/Tabel.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's algorithms).
long long ZileDinData(int y, int m, int d) {
    // Example: 1970-01-01 gives 0, the anchor of the count.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy =
        (153 * static_cast<unsigned>(m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// Returns the day packed as YYYYMMDD: 0 gives 19700101.
int DataDinZile(long long z) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const long long an = y + (m <= 2);
    return static_cast<int>(an * 10000 + m * 100 + d);
}

} // namespace

std::string Celula::Afisare() const {
    switch (tip) {
    case Tip::Gol:
        return {};
    case Tip::Text:
        return strText;
    case Tip::Numar: {
        char buf[64];
        // Without a precision, to_chars gives the shortest text that reads back to the same value,
        // in fixed notation with no exponent: 1234.5 gives "1234.5".
        const auto r = std::to_chars(buf, buf + sizeof buf, fNumar, std::chars_format::fixed);
        return r.ec == std::errc() ? std::string(buf, r.ptr) : std::string();
    }
    case Tip::Data: {
        char buf[16];
        // Example: 19000101 is shown as "01.01.1900".
        std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", iData % 100, iData / 100 % 100,
                      iData / 10000);
        return buf;
    }
    }
    return {};
}

Celula Celula::FromText(std::string strText, Pozitie poz) {
    return Celula{Tip::Text, std::move(strText), 0, 0, poz};
}

Celula Celula::FromNumar(double fNumar, Pozitie poz) {
    return Celula{Tip::Numar, {}, fNumar, 0, poz};
}

Celula Celula::FromData(int iData, Pozitie poz) {
    return Celula{Tip::Data, {}, SerialDinData(iData), iData, poz};
}

std::string EroareTabel::Text() const {
    std::string s = "Fisierul " + strFisier;
    if (!strFoaie.empty())
        s += ", foaia " + strFoaie;
    if (poz.iLinie > 0)
        s += ", linia " + std::to_string(poz.iLinie);
    if (poz.iColoana > 0) {
        // Column letters are added only for a sheet; a CSV field keeps just its number.
        s += ", coloana " + std::to_string(poz.iColoana);
        if (!strFoaie.empty())
            s += " (" + LitereColoana(poz.iColoana) + ")";
    }
    return s + ": " + strMesaj;
}

std::string LitereColoana(int iColoana) {
    std::string s;
    // Bijective base 26, with no zero digit: 28 gives 'B' and then 'A', so "AB"; zero or less
    // gives "".
    for (int n = iColoana; n > 0; n = (n - 1) / 26)
        s.insert(s.begin(), static_cast<char>('A' + (n - 1) % 26));
    return s;
}

int DataDinSerial(double fSerial, bool bSistem1904) {
    if (!std::isfinite(fSerial) || fSerial < 0 || fSerial > 3e6)
        return 0;
    // The fraction, a time of day, is dropped.
    const long long serial = static_cast<long long>(std::floor(fSerial));
    long long zile = 0;
    if (bSistem1904) {
        zile = ZileDinData(1904, 1, 1) + serial;
    } else {
        // Serial 1 is 1900-01-01. Serial 60, the 29 February that never was, has no day. From 61
        // on, the base moves one day back, so 61 is 1900-03-01.
        if (serial < 1 || serial == 60)
            return 0;
        zile = ZileDinData(1899, 12, serial < 60 ? 31 : 30) + serial;
    }
    const int iData = DataDinZile(zile);
    return iData >= 19000101 && iData <= 99991231 ? iData : 0;
}

double SerialDinData(int iData) {
    const long long zile = ZileDinData(iData / 10000, iData / 100 % 100, iData % 100);
    const long long serial = zile - ZileDinData(1899, 12, 30);
    // The inverse of DataDinSerial: 1900-01-01 is 2 days after the base and gives 1, while
    // 1900-03-01 gives 61.
    return static_cast<double>(serial < 61 ? serial - 1 : serial);
}
