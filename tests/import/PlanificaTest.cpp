// The rows of a payroll program's files matched to the persons of March 2024 on a real
// database, each case a small file that shows one way a row is taken or refused; then the plan
// applied to the month, and refused by a finalized one.
#include "ImportFixture.h"
#include "import/ImportLuna.h"
#include "tabular/CititorD112.h"

#include <QSignalSpy>

using importfix::CsvPontaj;
using importfix::RandFisier;
using monthfix::Conventie;
using monthfix::MonthDb;

namespace {

// The agency's convention holds a code since corrected: a file may give either.
const Conventie kCorectat{"2800101123451", "2800101123456", "VASILE", "ANA"};
// A convention from 11 March: days 1 to 10 are outside it.
const Conventie kDinUnsprezece = [] {
    // Both codes are the same, so this convention has nothing corrected. Its start on 11 March is
    // what puts days 1 to 10 outside it.
    Conventie c{"1900101123450", "1900101123450", "NOU", "DAN"};
    c.start = {2024, 3, 11};
    return c;
}();

// Each Luna is a fresh month. The four conventions go into the database before Add builds the
// month, so every plan is matched against the same four persons. Members are destroyed in reverse
// order, so the month goes before the database it came from.
struct Luna {
    MonthDb d;
    std::unique_ptr<month::Month> m;
    testfiles::TempDir dir;

    Luna() {
        for (const Conventie& c :
             {importfix::kPopescu, importfix::kIonescu, kCorectat, kDinUnsprezece})
            d.Adauga(c);
        m = d.Add();
    }
    // Writes the text under the given name in the fixture's temporary directory and returns its
    // path. Writing the same name again replaces the file.
    std::string Fisier(const std::string& nume, const std::string& text) {
        testfiles::WriteFile(dir.file(nume), text);
        return dir.file(nume);
    }
    // Only the files given are read and handed to Planifica, so a null pointer leaves that kind of
    // file out of the import. A reader's error fails the test with its message, but the plan is
    // still made. Fisiere holds the addresses of these locals, which live until Planifica returns.
    // Year 2024 and month 3 must be the month's own.
    importuri::Plan Plan(const std::string* pontaj, const std::string* stat = nullptr,
                         const std::string* d112 = nullptr) {
        std::vector<RandPontaj> p;
        std::vector<RandStat> s;
        DeclaratieD112 decl;
        importuri::Fisiere f;
        std::string err;
        if (pontaj) {
            EXPECT_TRUE(importuri::CitestePontaj(Fisier("pontaj.csv", *pontaj), 2024, 3,
                                                 CoduriPontajImplicite(), p, err))
                << err;
            // These names are what the plan's refusals report in strFisier and in their text.
            f.pontaj = &p;
            f.strFisierPontaj = "pontaj.csv";
        }
        if (stat) {
            EXPECT_TRUE(importuri::CitesteStat(Fisier("stat.csv", *stat), s, err)) << err;
            f.stat = &s;
            f.strFisierStat = "stat.csv";
        }
        if (d112) {
            EroareTabel e;
            // The declaration is parsed straight from the string; no file is written for it.
            EXPECT_TRUE(CitesteD112Text(*d112, "d112.xml", decl, e)) << e.Text();
            f.d112 = &decl;
            f.strFisierD112 = "d112.xml";
        }
        return importuri::Planifica(*m, f);
    }
};

// Joins the plan's codes with single spaces in plan order. Two persons give "A B" and none gives
// "", so a case compares them as one string.
std::string Cnpuri(const importuri::Plan& plan) {
    std::string s;
    for (const importuri::PersoanaImport& p : plan.persoane)
        s += (s.empty() ? "" : " ") + p.strCnp;
    return s;
}

// One refusal per line, each ending in a newline, for the failure messages.
std::string Respinse(const importuri::Plan& plan) {
    std::string s;
    for (const importuri::Respins& r : plan.respinse)
        s += r.Text() + "\n";
    return s;
}

// Builds a row with the convention's code, surname then given name, and only the days given.
// Rand(kPopescu, {{4, "X"}}) carries day 4 alone.
RandFisier Rand(const Conventie& c, std::map<int, std::string> zile = {}) {
    return {c.cnp, c.nume + " " + c.prenume, std::move(zile)};
}

// Days 1 to 10 of the late convention are left empty, as a payroll program leaves them.
RandFisier RandNou(std::map<int, std::string> zile = {}) {
    RandFisier r = Rand(kDinUnsprezece);
    // try_emplace leaves no day twice. The loop below then overwrites with the caller's codes, so
    // RandNou({{4, "8"}}) has day 4 as "8" and days 1 to 3 and 5 to 10 empty.
    for (int d = 1; d <= 10; ++d)
        r.zile.try_emplace(d, "");
    for (auto& [d, cod] : zile)
        r.zile[d] = cod;
    return r;
}

} // namespace

// Every case gets a fresh Luna, so refusals and persons never carry over from one case to the
// next.
TEST(Planifica, TimesheetRowsTakenOrRefusedWithTheirReason) {
    struct Caz {
        const char* ce;
        std::vector<RandFisier> randuri;
        const char* preluate; // the plan's persons, by their corrected code
        const char* respins;  // part of the one reason given, "" for none
    };
    // The persons come out in ascending code order, not file order. In "every person" the file
    // gives Popescu, Ionescu, Vasile, Nou, and the plan lists 1850212123410, 1900101123450,
    // 2800101123456, 2990101000011. In "the same code twice" both Popescu rows are refused and
    // only Ionescu is taken. In "annual leave on a Saturday" the message shows CO already turned
    // into -1.
    const Caz cazuri[] = {
        {"every person",
         {Rand(importfix::kPopescu), Rand(importfix::kIonescu), Rand(kCorectat), RandNou()},
         "1850212123410 1900101123450 2800101123456 2990101000011",
         ""},
        {"a code the month lacks",
         {Rand(importfix::kPopescu), {"1111111111111", "STRAIN", {}}},
         "1850212123410",
         "STRAIN (CNP 1111111111111): CNP-ul 1111111111111 nu are nicio conventie"},
        {"the same code twice",
         {Rand(importfix::kPopescu), Rand(importfix::kPopescu), Rand(importfix::kIonescu)},
         "2990101000011",
         "CNP-ul apare de mai multe ori in fisier (liniile 2, 3)"},
        {"the agency's code, corrected since",
         {{"2800101123451", "VASILE ANA", {}}},
         "2800101123456",
         ""},
        {"a working day marked X",
         {Rand(importfix::kPopescu, {{4, "X"}})},
         "",
         "ziua 4 este zi lucratoare si nu poate fi X"},
        {"a working day without a code",
         {Rand(importfix::kPopescu, {{5, ""}})},
         "",
         "ziua 5 este zi lucratoare si nu are cod"},
        {"hours before the convention starts",
         {RandNou({{4, "8"}})},
         "",
         "ziua 4 are codul 8 dar este in afara conventiei"},
        {"annual leave on a Saturday",
         {Rand(importfix::kPopescu, {{2, "CO"}})},
         "",
         "codul -1 nu este permis in ziua 2 (zi nelucratoare)"},
        {"hours on a Saturday, 0 on a Sunday",
         {Rand(importfix::kPopescu, {{2, "4"}, {3, "0"}})},
         "1850212123410",
         ""},
    };
    // SCOPED_TRACE tags every failure with the case's description.
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.ce);
        Luna l;
        const std::string csv = CsvPontaj(c.randuri);
        const importuri::Plan plan = l.Plan(&csv);
        EXPECT_EQ(Cnpuri(plan), c.preluate);
        // An empty reason means the plan must refuse nothing at all.
        if (*c.respins) {
            // A code given twice refuses each of its rows.
            ASSERT_FALSE(plan.respinse.empty());
            // Every refusal must contain the expected text and name the timesheet file. A case
            // with a bad row therefore expects only refusals of that one kind.
            for (const importuri::Respins& r : plan.respinse) {
                EXPECT_NE(r.Text().find(c.respins), std::string::npos) << r.Text();
                EXPECT_EQ(r.strFisier, "pontaj.csv");
            }
        } else {
            EXPECT_TRUE(plan.respinse.empty()) << Respinse(plan);
        }
        // Every person of the month the file leaves out is named.
        EXPECT_EQ(plan.faraRand.size() + plan.persoane.size(), 4u);
    }
}

// The index of zile is the day minus one. Day 2's "0" lands at zile[1] as X, CO becomes "-1", CM
// "-2" and NE "0". March has 21 working days; days 4, 5 and 6 are working days taken by CO, CM and
// NE, which leaves 18.
TEST(Planifica, ThePlanSaysWhatEachPersonGets) {
    Luna l;
    const std::string csv =
        CsvPontaj({Rand(importfix::kPopescu, {{2, "0"}, {4, "CO"}, {5, "CM"}, {6, "NE"}}),
                   {importfix::kIonescu.cnp, "IONESCU", {}, ""}});
    const importuri::Plan plan = l.Plan(&csv);
    ASSERT_EQ(plan.persoane.size(), 2u) << Respinse(plan);
    const importuri::PersoanaImport& p = plan.persoane[0];
    EXPECT_EQ(p.strNume, "POPESCU ION");
    EXPECT_EQ(p.zile[1], "X"); // 0 on a Saturday is the timesheet's X
    EXPECT_EQ(p.zile[3], "-1");
    EXPECT_EQ(p.zile[4], "-2");
    EXPECT_EQ(p.zile[5], "0");
    EXPECT_EQ(p.iZileLucrate, 18);
    EXPECT_EQ(p.strNorma, "8");
    // Without a norm in the file a person keeps the one the month gives.
    EXPECT_EQ(plan.persoane[1].strNorma, "8");
    // Vasile and Nou have no row in the file; both are listed, and TextPlan names them.
    EXPECT_EQ(plan.faraRand.size(), 2u);
    EXPECT_NE(
        importuri::TextPlan(plan).find("Fara rand in fisiere: VASILE ANA (CNP 2800101123456)"),
        std::string::npos)
        << importuri::TextPlan(plan);
}

TEST(Planifica, PayrollAmountsAndTheDeclaration) {
    Luna l;
    const std::string stat = "CNP;Nume;Venit brut;Venit brut CBFS\r\n"
                             "1850212123410;POPESCU ION;4000;150\r\n"
                             "2990101000011;IONESCU MARIA;3500,50;\r\n"
                             "2800101123451;VASILE ANA;3000;\r\n"
                             "1111111111111;STRAIN;3000;\r\n";
    // The declaration's hours of Popescu and Vasile match 21 days of 8 hours; Ionescu's do not.
    // Its income fills the payroll of a person the payroll file does not give (Nou).
    const std::string d112 =
        R"(<?xml version="1.0" encoding="UTF-8"?><declaratieUnica luna_r="3" an_r="2024">
<asigurat cnpAsig="1850212123410" numeAsig="POPESCU" prenAsig="ION"><asiguratB1 B1_4="8" B1_5="4000" B1_6="168"/></asigurat>
<asigurat cnpAsig="2990101000011" numeAsig="IONESCU" prenAsig="MARIA"><asiguratB1 B1_4="8" B1_5="3500" B1_6="100"/></asigurat>
<asigurat cnpAsig="1900101123450" numeAsig="NOU" prenAsig="DAN"><asiguratB1 B1_4="8" B1_5="2600" B1_6="120"/></asigurat>
</declaratieUnica>)";
    // Nou is in the timesheet but not in the payroll file, so his income can only come from the
    // declaration.
    const std::string pontaj =
        CsvPontaj({Rand(importfix::kPopescu), Rand(importfix::kIonescu), RandNou()});
    const importuri::Plan plan = l.Plan(&pontaj, &stat, &d112);
    const std::string respinse = Respinse(plan);
    EXPECT_NE(respinse.find("stat.csv, linia 3: IONESCU MARIA (CNP 2990101000011): venitul se "
                            "trece in lei intregi, fara bani"),
              std::string::npos)
        << respinse;
    EXPECT_NE(respinse.find("stat.csv, linia 5: STRAIN"), std::string::npos) << respinse;
    std::map<std::string, const importuri::PersoanaImport*> dupaCnp;
    for (const importuri::PersoanaImport& p : plan.persoane)
        dupaCnp[p.strCnp] = &p;
    // Four persons: the three timesheet rows, plus Vasile, who is given only in the payroll file.
    ASSERT_EQ(dupaCnp.size(), 4u) << respinse;
    EXPECT_EQ(dupaCnp["1850212123410"]->venit, "4000");
    EXPECT_EQ(dupaCnp["1850212123410"]->venitCbfs, "150");
    EXPECT_EQ(dupaCnp["2800101123456"]->venit, "3000");
    EXPECT_EQ(dupaCnp["1900101123450"]->venit, "2600"); // from the declaration
    // Ionescu's declared income does not stand in for the payroll row refused.
    EXPECT_EQ(dupaCnp["2990101000011"]->venit, "3500");
    // Popescu declares 168 = 21 × 8. Nou's convention covers the 15 working days from 11 March,
    // and 15 × 8 = 120 matches his 120. Only Ionescu's 100 against 168 differs.
    ASSERT_EQ(plan.diferente.size(), 1u);
    EXPECT_NE(plan.diferente[0].find("IONESCU MARIA (CNP 2990101000011): D112 declara 100 ore "
                                     "lucrate, pontajul are 168"),
              std::string::npos)
        << plan.diferente[0];
}

TEST(Planifica, AppliedToTheMonthThenRefusedByAFinalizedOne) {
    Luna l;
    const std::string pontaj =
        CsvPontaj({Rand(importfix::kPopescu, {{4, "CO"}, {5, "CM"}}),
                   {importfix::kIonescu.cnp, "IONESCU", {{1, "6"}, {4, "6"}}, "6"}});
    const std::string stat = "CNP;Venit brut\r\n1850212123410;4000\r\n2990101000011;3000\r\n";
    const importuri::Plan plan = l.Plan(&pontaj, &stat);
    ASSERT_TRUE(plan.respinse.empty()) << Respinse(plan);
    std::string err;
    // Finds a timesheet row by code and throws if it is absent, so a missing person fails the test
    // instead of reading some other row.
    const auto pontajul = [&](const std::string& cnp) -> const month::RandPontaj& {
        for (int i = 0; i < l.m->Timesheet().Count(); ++i)
            if (l.m->Timesheet().Rand(i).strCnp == cnp)
                return l.m->Timesheet().Rand(i);
        throw std::runtime_error(cnp);
    };
    const auto venitul = [&](const std::string& cnp) {
        for (int i = 0; i < l.m->Payroll().Count(); ++i)
            if (l.m->Payroll().Rand(i).strCnp == cnp)
                return l.m->Payroll().Rand(i).strVenit;
        throw std::runtime_error(cnp);
    };
    // An income is typed for Vasile before the import. Vasile has no row in the files, so the
    // check below shows that Aplica leaves him as typed.
    for (int i = 0; i < l.m->Payroll().Count(); ++i) {
        if (l.m->Payroll().Rand(i).strCnp == kCorectat.cnp) {
            ASSERT_TRUE(l.m->SetIncome(i, "2500", err)) << err;
        }
    }
    // The spy is made after SetIncome, so the typed change is not counted.
    QSignalSpy changed(l.m.get(), &month::Month::Changed);
    ASSERT_TRUE(importuri::Aplica(*l.m, plan, err)) << err;
    EXPECT_EQ(changed.count(), 2); // the timesheet, then the payroll
    const month::RandPontaj& popescu = pontajul(importfix::kPopescu.cnp);
    EXPECT_EQ(popescu.Zi(4), "-1");
    EXPECT_EQ(popescu.Zi(5), "-2");
    EXPECT_EQ(popescu.Zi(2), "X");
    EXPECT_EQ(popescu.lucrate, 160); // 19 days of 8 hours and the annual leave
    // The 8 matches the single CM day at Popescu's norm of 8.
    EXPECT_EQ(popescu.cbfs, 8);
    const month::RandPontaj& ionescu = pontajul(importfix::kIonescu.cnp);
    EXPECT_EQ(ionescu.strNorma, "6");
    EXPECT_EQ(ionescu.Zi(1), "6");
    EXPECT_EQ(venitul(importfix::kPopescu.cnp), "4000");
    EXPECT_EQ(venitul(importfix::kIonescu.cnp), "3000");
    EXPECT_EQ(venitul(kCorectat.cnp), "2500"); // no row in the files: as typed

    // The month is saved with true and loaded back, and the load is checked to be finalized before
    // the import is tried on it.
    l.d.Save(*l.m, true);
    auto finalizata = l.d.Load();
    ASSERT_TRUE(finalizata->Finalizata());
    // The plan that was applied above is reused, so the refusal can only come from the loaded
    // month's state; err carries its message.
    EXPECT_FALSE(importuri::Aplica(*finalizata, plan, err));
    EXPECT_EQ(err, "Luna este finalizata: nu se mai poate importa in ea.");
}
