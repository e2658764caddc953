#include "core/SarbatoriLegale.h"

#include <QDate>

#include <algorithm>

namespace {

// A day of the year, fixed or counted from Easter, and the day its law came into force
// (year * 10000 + month * 100 + day; 0: in the code since it came into force on 1 March 2003,
// and used for earlier years too, as no settlement month lies before it).
struct Regula {
    int iLuna, iZi;   // a fixed date; iLuna 0 for a day counted from Easter
    int iFataDePaste; // days after Easter Sunday (negative: before)
    const char* szDenumire;
    int iInVigoareDin;
};

// The holidays of the code and the laws that added them:
// - Law 53/2003 (the code, in force 1 March 2003): 1 and 2 January, the first and second day
//   of Easter, 1 May, 1 December, the first and second day of Christmas;
// - Law 202/2008 (Official Gazette 29 October 2008): the first and second day of Pentecost,
//   15 August (Dormition of the Mother of God), so from 2009;
// - Law 147/2012 (July 2012): 30 November (Saint Andrew);
// - Law 176/2016 (in force 16 October 2016): 24 January (Union of the Principalities);
// - Law 220/2016 (in force 21 November 2016): 1 June (Children's Day);
// - Law 64/2018 (in force 16 March 2018): Good Friday;
// - Law 52/2023 (in force 9 March 2023): 6 January (Epiphany) and 7 January (Saint John), so
//   from 2024.
// The two days for the religious holidays of other denominations concern only their members
// and are no holidays of the calendar.
const Regula kReguli[] = {
    {1, 1, 0, "Anul Nou", 0},
    {1, 2, 0, "A doua zi de Anul Nou", 0},
    {1, 6, 0, "Boboteaza", 20230309},
    {1, 7, 0, "Sfantul Ioan Botezatorul", 20230309},
    {1, 24, 0, "Ziua Unirii Principatelor Romane", 20161016},
    {0, 0, -2, "Vinerea Mare", 20180316},
    {0, 0, 0, "Prima zi de Paste", 0},
    {0, 0, 1, "A doua zi de Paste", 0},
    {5, 1, 0, "Ziua Muncii", 0},
    {6, 1, 0, "Ziua Copilului", 20161121},
    {0, 0, 49, "Prima zi de Rusalii", 20081029},
    {0, 0, 50, "A doua zi de Rusalii", 20081029},
    {8, 15, 0, "Adormirea Maicii Domnului", 20081029},
    {11, 30, 0, "Sfantul Andrei", 20120701},
    {12, 1, 0, "Ziua Nationala a Romaniei", 0},
    {12, 25, 0, "Prima zi de Craciun", 0},
    {12, 26, 0, "A doua zi de Craciun", 0},
};

int Numar(const QDate& d) {
    return d.year() * 10000 + d.month() * 100 + d.day();
}

} // namespace

DataZi PasteOrtodox(int iAn) {
    // Meeus' algorithm gives Easter in the Julian calendar; the Julian day number carries it
    // over to the Gregorian calendar whatever the century (13 days from 1900 to 2099).
    const int a = iAn % 4, b = iAn % 7, c = iAn % 19;
    const int d = (19 * c + 15) % 30;
    const int e = (2 * a + 4 * b - d + 34) % 7;
    const int luna = (d + e + 114) / 31;
    const int zi = (d + e + 114) % 31 + 1;
    const int k = (14 - luna) / 12;
    const long long y = iAn + 4800 - k, m = luna + 12 * k - 3;
    const long long jd = zi + (153 * m + 2) / 5 + 365 * y + y / 4 - 32083;
    const QDate g = QDate::fromJulianDay(jd);
    return {g.year(), g.month(), g.day()};
}

std::vector<__tagSarbatori> SarbatoriLegale(int iAn) {
    const DataZi p = PasteOrtodox(iAn);
    const QDate paste(p.iAn, p.iLuna, p.iZi);
    std::vector<std::pair<QDate, std::string>> zile;
    for (const Regula& r : kReguli) {
        const QDate d = r.iLuna ? QDate(iAn, r.iLuna, r.iZi) : paste.addDays(r.iFataDePaste);
        if (Numar(d) < r.iInVigoareDin)
            continue;
        auto same = std::find_if(zile.begin(), zile.end(), [&](auto& z) { return z.first == d; });
        if (same != zile.end())
            same->second += ", " + std::string(r.szDenumire);
        else
            zile.emplace_back(d, r.szDenumire);
    }
    std::sort(zile.begin(), zile.end(), [](auto& x, auto& y) { return x.first < y.first; });
    std::vector<__tagSarbatori> out;
    for (auto& [d, nume] : zile)
        out.push_back({d.year(), d.month(), d.day(), nume});
    return out;
}

std::string MesajFaraSarbatori(int iAn) {
    return "Sarbatorile legale ale anului " + std::to_string(iAn) +
           " nu sunt cunoscute: zilele de sarbatoare ar fi socotite zile lucratoare.\n"
           "Actualizati-le din Optiuni suplimentare > Actualizeaza sarbatorile legale de pe "
           "site-ul VORT.";
}
