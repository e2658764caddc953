// The check before a save, over a conventions cache filled as the pages fill it.
#include "month/ValidareSalvare.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
using Tab = RezultatValidare::Tab;

// The defaults describe a person with 160 convention hours and 3000 of income, both for NOL and in
// the convention. Cases fill the fields by position in this order, so {"ENE", nullptr, "80", "0",
// "0", "0"} sets ore to 80 and oreCbfs, venitNoel and venitConv to 0.
struct Persoana {
    const char* nume;
    const char* cnp = nullptr; // a valid code of its own
    const char* ore = "160";
    const char* oreCbfs = "0";
    const char* venitNoel = "3000";
    const char* venitConv = "3000";
    const char* venitCbfs = "0";
    const char* tipMa = "13";
    const char* start = "2024-01-01";
    const char* end = "2026-12-31";
};

void add(_NDateConventiiAngajator& c, const Persoana& p) {
    // The codes are chosen by the row count modulo 4, so up to four persons without their own code
    // get different ones; a fifth would repeat the first.
    static const char* valid[] = {"1850212123410", "1850212123429", "1850212123437",
                                  "1850212123445"};
    // The CNP slot gets the row number (count + 1) written before the code, while CNP_CORECT keeps
    // the bare code. The expected messages show only the bare code, as in the check-digit warning.
    // ID_MA counts from 100, so the first two rows are 100 and 101, the numbers the two-convention
    // warning lists.
    const std::string cnp = p.cnp ? p.cnp : valid[c.GetCount() % 4];
    auto r = std::make_unique<__tagDATECONVENTIIANGAJATOR>();
    (*r)[slot::CNP] = std::to_string(c.GetCount() + 1) + cnp;
    (*r)[slot::CNP_CORECT] = cnp;
    (*r)[slot::NUME] = p.nume;
    (*r)[slot::PRENUME] = "ION";
    (*r)[slot::ID_MA] = std::to_string(100 + c.GetCount());
    (*r)[slot::TIP_MA] = p.tipMa;
    (*r)[slot::DATA_START] = p.start;
    (*r)[slot::DATA_SFARSIT] = p.end;
    (*r)[slot::ORE_LUCRATE_IN_CONVENTIE] = p.ore;
    (*r)[slot::ORE_CBFS] = p.oreCbfs;
    (*r)[slot::VENIT_BRUT_NOEL] = p.venitNoel;
    (*r)[slot::VENIT_BRUT_IN_CONVENTIE] = p.venitConv;
    (*r)[slot::VENIT_BRUT_CBFS_CONV] = p.venitCbfs;
    // The cache takes ownership of the row through the moved unique_ptr.
    c.Add(std::move(r));
}
} // namespace

// Only strings of exactly 13 digits can pass. A change in the last digit, a twelve- or
// fourteen-digit string, a letter or an empty string is refused.
TEST(ValidareSalvare, CnpCheckDigit) {
    struct Case {
        const char* cnp;
        bool valid;
    } cases[] = {
        {"1850212123453", true},   {"1850212123454", false}, // one digit off
        {"2990101000011", true},                             // remainder 10 counts as 1
        {"2990101000010", false},  {"185021212345", false},  // twelve digits
        {"18502121234530", false}, {"18502121234a3", false}, {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsCNPValid(c.cnp), c.valid) << c.cnp;
}

// Checks November 2026, which lies inside every default convention period. A stop reports only the
// first person it meets; in the second case the third person, whose incomes are empty, is not
// named. Errors and warnings gather one line per person, each ending in a newline. The wage-fund
// message appears when the convention and CBFS incomes exceed fs. For example, 2500 + 400 + 3000 =
// 5900 is over 5899, while 3000 + 3000 equal to a fund of 6000 passes. A missing SMB of -1 raises
// no below-SMB warning.
TEST(ValidareSalvare, StopsErrorsWarningsAndWageFund) {
    struct Case {
        const char* name;
        std::vector<Persoana> persons;
        double smb, fs;
        Tab stopTab;
        std::string stop, errors, warnings, fund;
    } cases[] = {
        {"all in order",
         {{"POP"}, {"ENE", "2990101000011"}},
         2000,
         6000,
         Tab::Niciunul,
         "",
         "",
         "",
         ""},
        {"hours and no income for NOL stops at the payroll, at the first such person",
         {{"POP"}, {"ENE", nullptr, "80", "0", "0", "0"}, {"DAN", nullptr, "80", "0", "", ""}},
         2000,
         1e9,
         Tab::StatDePlata,
         "Persoana ENE ION are completat pontaj dar nu are\ncompletat statul de plata "
         "corespunzator.\nVa rugam sa completati statul de plata corespunzator!",
         "",
         "",
         ""},
        {"income for NOL and no hours stops at the timesheet",
         {{"ENE", nullptr, "", "0", "2500", "0"}},
         2000,
         1e9,
         Tab::Pontaj,
         "Persoana ENE ION nu are completat pontaj dar are\ncompletat statul de plata "
         "corespunzator.\nVa rugam sa completati pontajul corespunzator!",
         "",
         "",
         ""},
        {"no hours and no income raises nothing",
         {{"ENE", nullptr, "0", "0", "0", "0"}},
         2000,
         0,
         Tab::Niciunul,
         "",
         "",
         "",
         ""},
        {"below SMB warns; CBFS hours without CBFS income are errors for every person",
         {{"POP", nullptr, "160", "16", "1500", "1500", "0"},
          {"ENE", nullptr, "160", "8", "3000", "3000", ""}},
         2000,
         1e9,
         Tab::Niciunul,
         "",
         "Persoana POP ION are venitul brut aferent CBFS[0] si ore CBFS[16]\n"
         "Persoana ENE ION are venitul brut aferent CBFS[0] si ore CBFS[8]\n",
         "Persoana POP ION are venitul brut aferent NOL[1500] < SMB[2000]\n",
         ""},
        {"a missing SMB (-1) raises no warning",
         {{"POP", nullptr, "160", "0", "1500", "1500"}},
         -1,
         1e9,
         Tab::Niciunul,
         "",
         "",
         "",
         ""},
        {"incomes in the convention and CBFS over the wage fund",
         {{"POP", nullptr, "160", "8", "3000", "2500", "400"}, {"ENE"}},
         2000,
         5899,
         Tab::Niciunul,
         "",
         "",
         "",
         "Fondul de salarii introdus este mai mic decat 5900 totalul introdus in statul de "
         "plata.\nVa rugam sa corectati fondul de salarii."},
        {"the further checks warn: check digit, hours without income in the convention, CBFS "
         "income without CBFS hours",
         {{"POP", "1850212123454"},
          {"ENE", nullptr, "40", "0", "3000", "0"},
          {"DAN", nullptr, "160", "0", "3000", "3000", "700"}},
         2000,
         1e9,
         Tab::Niciunul,
         "",
         "",
         "Persoana POP ION are CNP-ul [1850212123454] cu cifra de control gresita\n"
         "Persoana ENE ION are ore in perioada conventiei[40] dar nu are venit brut in "
         "perioada conventiei\n"
         "Persoana DAN ION are venitul brut aferent CBFS[700] dar nu are ore CBFS\n",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _NDateConventiiAngajator conv;
        for (const Persoana& p : c.persons)
            add(conv, p);
        const RezultatValidare r = VerificaSalvare(conv, 2026, 11, c.smb, c.fs);
        EXPECT_EQ(r.strOprire, c.stop);
        EXPECT_EQ(r.tabOprire, c.stopTab);
        // After a stop the remaining strings are not compared, as a stop case leaves them
        // unchecked.
        if (!c.stop.empty())
            continue;
        EXPECT_EQ(r.strErori, c.errors);
        EXPECT_EQ(r.strAvertizari, c.warnings);
        EXPECT_EQ(r.strFondSalarii, c.fund);
    }
}

// The warning appears only when both rows carry the same code and a measure type that a table
// pays, here "13" or "14", and both conventions run during November 2026. A second convention that
// starts in December, a type "99" or a different code leaves the warnings empty.
TEST(ValidareSalvare, OnePersonPaidUnderTwoConventionsOfTheMonth) {
    struct Case {
        const char* name;
        const char* tipMa2;
        const char* start2;
        const char* end2;
        const char* cnp2;
        bool warned;
    } cases[] = {
        {"art. 80 then art. 85 in the same month", "14", "2026-11-16", "2027-11-15",
         "1850212123453", true},
        {"same scheme, both running", "13", "2025-01-01", "2026-11-30", "1850212123453", true},
        {"the second starts after the month", "14", "2026-12-01", "2027-12-01", "1850212123453",
         false},
        {"a measure type no table pays", "99", "2026-11-16", "2027-11-15", "1850212123453", false},
        {"another person", "14", "2026-11-16", "2027-11-15", "2990101000011", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _NDateConventiiAngajator conv;
        // The first convention ends on 15 November, so the second one overlaps it only when it
        // starts in or before that month.
        add(conv, {"POP", "1850212123453", "80", "0", "3000", "1500", "0", "13", "2024-01-01",
                   "2026-11-15"});
        add(conv, {"POPA", c.cnp2, "80", "0", "3000", "1500", "0", c.tipMa2, c.start2, c.end2});
        const RezultatValidare r = VerificaSalvare(conv, 2026, 11, 2000, 1e9);
        // The bracket lists the ID_MA values that add gives the first two rows, 100 and 101.
        const std::string line = "Persoana POP ION (CNP 1850212123453) apare pe 2 conventii cu "
                                 "subventie pentru aceeasi luna [100, 101]\n";
        EXPECT_EQ(r.strAvertizari, c.warned ? line : "");
    }
}
