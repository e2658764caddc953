#pragma once
// A month on the timesheet and payroll pages: the persons' conventions saved as the import
// saves them, the month added from them (or loaded as saved) and shown on both pages as the
// main window shows it, and a journal of the changes the month reported.

#include "EntryTestSupport.h"
#include "LunaTest.h"
#include "core/ConventiiCache.h"
#include "entry/PontajDlg.h"
#include "entry/StatDePlataDlg.h"
#include "month/Month.h"
#include "shell/VORTAPLApp.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace monthtest {

const std::string kCIF = "12345678";

struct Persoana {
    std::string cnpLung, cnp, nume, prenume;
    int start[3], sfarsit[3]; // year, month, day
    const char* tipMa = "13"; // Art. 80 unless said
};

inline std::string Date(const int d[3]) {
    char sz[32];
    std::snprintf(sz, sizeof sz, "%d-%02d-%02d", d[0], d[1], d[2]);
    return sz;
}

// The persons' conventions of the employer, saved in the given order (their ID_MA ascending,
// so a month of one measure type lists them so).
inline void SaveConventions(const std::vector<Persoana>& persoane) {
    int id = 1;
    for (const Persoana& p : persoane) {
        __tagDATECONVENTIIANGAJATOR rec;
        const std::string n = std::to_string(id++);
        rec.values = {p.cnpLung,        p.cnp,
                      p.nume,           p.prenume,
                      "100" + n,        Date(p.start),
                      Date(p.sfarsit),  std::string(),
                      Date(p.start),    std::string("A"),
                      "50" + n,         std::string(p.tipMa),
                      std::string("1"), std::string("1"),
                      std::string("0"), std::string("0"),
                      "D" + n,          Date(p.start)};
        testsupport::SaveConvention(theApp().m_db, kCIF, rec);
    }
}

// The two pages as the main window holds them, the timesheet before the payroll, showing the
// same month.
struct Pages {
    testsupport::LunaAfisata luna;
    CPontajDlg pontaj;
    CStatDePlataDlg stat;
    std::vector<month::Schimbari>& changes = luna.changes;

    void Show(std::unique_ptr<month::Month> m) { luna.Show(std::move(m), {&pontaj, &stat}); }
    month::Month& M() { return luna.M(); }
    const __tagDATECONVENTIIANGAJATOR& Rec(int i) const {
        return luna.Get()->Conventii().Record(i);
    }
};

// ZILELUC of a month, stored and taken into the constants list.
inline void SetZileLuc(int an, int ln, int zile) {
    entrytest::SetConstant(an, ln, "ZILELUC", zile);
}

} // namespace monthtest
