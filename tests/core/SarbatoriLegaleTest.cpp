// The legal holidays computed for a year, against the lists published for known years: each
// day from the year its law brought it, Easter and Pentecost moving with the Orthodox Easter.
#include "core/SarbatoriLegale.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

namespace {
std::vector<std::string> Zile(int iAn) {
    std::vector<std::string> out;
    for (const __tagSarbatori& s : SarbatoriLegale(iAn)) {
        EXPECT_EQ(s.iAn, iAn);
        char sz[8];
        std::snprintf(sz, sizeof sz, "%02d-%02d", s.iLuna, s.iZi);
        out.push_back(sz);
    }
    return out;
}
} // namespace

TEST(SarbatoriLegale, KnownYears) {
    struct Case {
        int an;
        std::vector<std::string> zile;
    } cases[] = {
        // The code as it came into force: New Year, Easter, 1 May, 1 December, Christmas.
        {2008, {"01-01", "01-02", "04-27", "04-28", "05-01", "12-01", "12-25", "12-26"}},
        // Pentecost and 15 August from 2009.
        {2009,
         {"01-01", "01-02", "04-19", "04-20", "05-01", "06-07", "06-08", "08-15", "12-01", "12-25",
          "12-26"}},
        // 30 November from 2012.
        {2012,
         {"01-01", "01-02", "04-15", "04-16", "05-01", "06-03", "06-04", "08-15", "11-30", "12-01",
          "12-25", "12-26"}},
        // Easter Sunday on 1 May: one day, both names.
        {2016,
         {"01-01", "01-02", "05-01", "05-02", "06-19", "06-20", "08-15", "11-30", "12-01", "12-25",
          "12-26"}},
        // 24 January and 1 June from 2017.
        {2017,
         {"01-01", "01-02", "01-24", "04-16", "04-17", "05-01", "06-01", "06-04", "06-05", "08-15",
          "11-30", "12-01", "12-25", "12-26"}},
        // Good Friday from 2018 (the law came into force three weeks before it).
        {2018,
         {"01-01", "01-02", "01-24", "04-06", "04-08", "04-09", "05-01", "05-27", "05-28", "06-01",
          "08-15", "11-30", "12-01", "12-25", "12-26"}},
        // 6 and 7 January from 2024: their law came in March 2023.
        {2023,
         {"01-01", "01-02", "01-24", "04-14", "04-16", "04-17", "05-01", "06-01", "06-04", "06-05",
          "08-15", "11-30", "12-01", "12-25", "12-26"}},
        {2024,
         {"01-01", "01-02", "01-06", "01-07", "01-24", "05-01", "05-03", "05-05", "05-06", "06-01",
          "06-23", "06-24", "08-15", "11-30", "12-01", "12-25", "12-26"}},
        // Pentecost Monday on 1 June: one day.
        {2026,
         {"01-01", "01-02", "01-06", "01-07", "01-24", "04-10", "04-12", "04-13", "05-01", "05-31",
          "06-01", "08-15", "11-30", "12-01", "12-25", "12-26"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Zile(c.an), c.zile) << c.an;
}

TEST(SarbatoriLegale, OrthodoxEasterAcrossCenturies) {
    // Julian Easter moves 13 days in the 20th and 21st centuries, 14 in the 22nd, 15 in the
    // 23rd.
    struct Case {
        int an, luna, zi;
    } cases[] = {{1990, 4, 15}, {2003, 4, 27}, {2025, 4, 20},
                 {2027, 5, 2},  {2100, 5, 2},  {2200, 4, 6}};
    for (const Case& c : cases) {
        const DataZi d = PasteOrtodox(c.an);
        EXPECT_EQ(d.iAn * 10000 + d.iLuna * 100 + d.iZi, c.an * 10000 + c.luna * 100 + c.zi)
            << c.an;
    }
}

TEST(SarbatoriLegale, ADayThatIsTwoHolidaysKeepsBothNames) {
    for (auto [an, luna, zi, nume] :
         {std::tuple{2016, 5, 1, "Prima zi de Paste, Ziua Muncii"},
          std::tuple{2026, 6, 1, "Ziua Copilului, A doua zi de Rusalii"}}) {
        bool found = false;
        for (const __tagSarbatori& s : SarbatoriLegale(an))
            if (s.iLuna == luna && s.iZi == zi) {
                EXPECT_EQ(s.strDenumire, nume);
                found = true;
            }
        EXPECT_TRUE(found) << an;
    }
}
