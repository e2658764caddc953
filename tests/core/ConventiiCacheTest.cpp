// The conventions cache: positions, the search by long CNP and its errors, and the numbers and
// dates the month reads from its slots.
#include "core/ConventiiCache.h"

#include <gtest/gtest.h>

namespace {

// Only the CNP and ID_MA slots are filled; the other slots stay as a new record has them.
std::unique_ptr<__tagDATECONVENTIIANGAJATOR> Record(const std::string& cnp,
                                                    const std::string& idMa) {
    auto r = std::make_unique<__tagDATECONVENTIIANGAJATOR>();
    (*r)[slot::CNP] = cnp;
    (*r)[slot::ID_MA] = idMa;
    return r;
}

} // namespace

TEST(ConventiiCache, PositionsSearchAndErrors) {
    _NDateConventiiAngajator c;
    // Records are kept in insertion order and a repeated CNP is accepted.
    c.Add(Record("5010404123459", "900040"));
    c.Add(Record("ab12", "1"));
    c.Add(Record("5010404123459", "900041")); // the same person under a second convention
    ASSERT_EQ(c.GetCount(), 3);

    struct {
        int iPos;
        bool bFound;
        const char* szError;
    } const positions[] = {{0, true, ""},
                           {2, true, ""},
                           {3, false, "Pozitia 3 din lista este invalida."},
                           {-1, false, "Pozitia -1 din lista este invalida."}};
    // Valid positions run from 0 to count - 1. Outside that range GetAt returns null and the error
    // names the position, negatives included.
    for (const auto& p : positions) {
        EXPECT_EQ(c.GetAt(p.iPos) != nullptr, p.bFound) << p.iPos;
        EXPECT_EQ(c.GetLastError(), p.szError) << p.iPos;
    }

    struct {
        const char* szKey;
        const __tagDATECONVENTIIANGAJATOR* pFound;
        const char* szError;
    } const keys[] = {{"5010404123459", c.At(0), ""}, // the first of the person's records
                      {"AB12", c.At(1), ""},
                      {"", nullptr, "CNP Lung gol"},
                      {"501040412345", nullptr, "CNP Lung negasit"}};
    // Find returns the first record with that CNP, and "AB12" matches "ab12". An empty key and a
    // prefix such as the first 12 digits both fail, each with its own error.
    for (const auto& k : keys) {
        EXPECT_EQ(c.Find(k.szKey), k.pFound) << k.szKey;
        EXPECT_EQ(c.GetLastError(), k.szError) << k.szKey;
    }
    // The failed GetAt(9) sets an error, and the Add that follows clears it.
    c.GetAt(9);
    c.Add(Record("1", "2"));
    EXPECT_EQ(c.GetLastError(), ""); // every operation starts without an error
    c.Clear();
    EXPECT_EQ(c.GetCount(), 0);
    EXPECT_EQ(c.GetAt(0), nullptr);
}

TEST(ConventiiCache, NumbersAndDatesOfTheSlots) {
    __tagDATECONVENTIIANGAJATOR r;
    struct {
        const char* szText;
        double fNumber;
        int iDate;
    } const cases[] = {{"", 0, 0},
                       {"40", 40, 0},
                       {"12.5", 12.5, 0},
                       {"12x", 0, 0},
                       {"2024-03-01", 0, 20240301},
                       {"2024-3-1", 0, 20240301},
                       {"2024-03-01x", 0, 0},
                       {"2024-03-01 ", 0, 0},
                       {" 2024- 03-+01", 0, 20240301}, // blanks and signs as scanf's %d takes them
                       {"2024-03", 0, 0},
                       {"2024-03-", 0, 0},
                       {"-", 0, 0}};
    // Number needs the whole text to be a number, otherwise it gives 0. DateNumber reads
    // year-month-day into yyyymmdd, so "2024-3-1" gives 20240301. Any trailing character, even a
    // space, or a missing day gives 0.
    for (const auto& c : cases) {
        r[slot::NOL] = c.szText;
        EXPECT_EQ(r.Number(slot::NOL), c.fNumber) << c.szText;
        EXPECT_EQ(r.DateNumber(slot::NOL), c.iDate) << c.szText;
    }
}
