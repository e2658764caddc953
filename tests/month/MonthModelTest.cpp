// The settlement month as data, on a real database and without a window: a table of months
// added from their conventions, edited, saved and loaded again, each with the rows it stores.
#include "MonthFixture.h"
#include "month/MonthStore.h"

#include <QSignalSpy>

#include <functional>

using monthfix::Conventie;
using monthfix::MonthDb;

namespace {

// The persons of March 2024 (21 working days: 1, 4-8, 11-15, 18-22, 25-29).
const Conventie kArt80{"100000000000001", "1800101123456", "POPESCU", "ION"};
Conventie Cu(Conventie c, std::function<void(Conventie&)> f) {
    f(c);
    return c;
}
const Conventie kArt85Pana15 = Cu(kArt80, [](Conventie& c) {
    c.cnpLung = "100000000000002";
    c.cnp = "2700101123456";
    c.nume = "IONESCU";
    c.tipMa = 14;
    c.categorie = "B";
    c.sfarsit = {2024, 3, 15};
});
// Under 18 in March 2024: norm 6.
const Conventie kElev = Cu(kArt80, [](Conventie& c) {
    c.cnpLung = "100000000000003";
    c.cnp = "5070601123456";
    c.nume = "ELEV";
    c.tipMa = 23;
    c.categorie = "ELEV";
    c.tipCm = 11;
});
// Art. 93^4 (signed after 22 October 2013), hired in October 2023: base min(3000 x 0.75, 2000).
const Conventie kArt934 = Cu(kArt80, [](Conventie& c) {
    c.cnpLung = "100000000000004";
    c.cnp = "1900101123456";
    c.nume = "TANAR";
    c.tipMa = 22;
    c.docData = {2023, 11, 1};
    c.dataAng = {2023, 10, 2};
    c.bazaL116 = 2000;
});
// Law 116 (signed before 22 October 2013), hired in January 2024: base min(3700 x 0.75, 3000).
const Conventie kL116 = Cu(kArt80, [](Conventie& c) {
    c.cnpLung = "100000000000005";
    c.cnp = "1850101123456";
    c.nume = "VECHI";
    c.tipMa = 22;
    c.start = {2013, 5, 1};
    c.docData = {2013, 5, 1};
    c.bazaL116 = 3000;
});

struct Stocat {
    const char* tabela;
    const char* cnp; // the row's CNP LUNG; "" for the settlement row
    const char* coloana;
    const char* valoare;
};

struct CazLuna {
    const char* nume;
    std::vector<Conventie> conventii;
    std::function<void(month::Month&)> editari;
    bool bFinalizare;
    std::vector<Stocat> asteptat;
};

// The row of a person in the timesheet (and the payroll: both list the month's conventions in
// the same order).
int Rand(const month::Month& m, const Conventie& c) {
    for (int i = 0; i < m.Timesheet().Count(); ++i)
        if (m.Timesheet().Rand(i).strCnpLung == c.cnpLung)
            return i;
    ADD_FAILURE() << c.cnpLung;
    return -1;
}

void Venit(month::Month& m, const Conventie& c, const char* venit) {
    std::string err;
    ASSERT_TRUE(m.SetIncome(Rand(m, c), venit, err)) << err;
}

void Fond(month::Month& m, double f) {
    std::string err;
    ASSERT_TRUE(m.SetWageFund(f, err)) << err;
}

// The rows a month stores, as the save would bind them: equal before a save and after a load.
std::string Randuri(const month::Month& m) {
    std::string s;
    auto add = [&s](const month::MonthStore::RandStocat& r) {
        for (const auto& [c, v] : r)
            s += c + "=" + core::SqlLiteral(v) + ";";
        s += "\n";
    };
    add(month::MonthStore::ValoriDecont(m));
    for (const auto& r : month::MonthStore::ValoriPontaj(m))
        add(r);
    for (const auto& r : month::MonthStore::ValoriStat(m))
        add(r);
    for (lawrules::Tabel t : month::kTabele)
        for (const auto& r : month::MonthStore::ValoriTabel(m.LawTable(t)))
            add(r);
    return s;
}

} // namespace

TEST(MonthModel, MonthsAddedEditedSavedAndLoadedStoreTheirRows) {
    const CazLuna cazuri[] = {
        {"every scheme, norms 8, 6 and 7, a convention ending on the 15th",
         {kArt80, kArt85Pana15, kElev, kArt934, kL116},
         [](month::Month& m) {
             m.ApplyNorm8();
             m.SetNorm(Rand(m, kL116), "7");
             m.MarkPresent();
             Venit(m, kArt80, "4000");
             Venit(m, kArt85Pana15, "4200");
             Venit(m, kElev, "2000");
             Venit(m, kArt934, "2000");
             Venit(m, kL116, "3000");
             Fond(m, 30000);
         },
         false,
         {{"ATO_RAPORTARE_PONTAJ", "100000000000001", "MAX_PE_PERIOADA", "168"},
          {"ATO_RAPORTARE_PONTAJ", "100000000000001", "ORE_LUCRATE_IN_CONVENTIE", "168"},
          {"ATO_RAPORTARE_PONTAJ", "100000000000001", "Z04", "8"},
          {"ATO_RAPORTARE_PONTAJ", "100000000000001", "Z02", "0"},
          {"ATO_RAPORTARE_PONTAJ", "100000000000002", "MAX_PE_PERIOADA", "88"},
          {"ATO_RAPORTARE_PONTAJ", "100000000000002", "Z18", "0"},
          {"ATO_RAPORTARE_PONTAJ", "100000000000002", "NOEL", "168"},
          {"ATO_RAPORTARE_PONTAJ", "100000000000003", "NORMA", "6"},
          {"ATO_RAPORTARE_PONTAJ", "100000000000003", "NOEL", "126"},
          {"ATO_RAPORTARE_PONTAJ", "100000000000005", "NORMA", "7"},
          {"ATO_RAPORTARE_PONTAJ", "100000000000005", "MAX_PE_PERIOADA", "147"},
          {"ATO_RAPORTARE_STATDEPLATA", "100000000000002", "VENIT_BRUT_IN_CONVENTIE", "2200"},
          {"ATO_RAPORTARE_STATDEPLATA", "100000000000002", "ORE_IN_CONVENTIE", "88"},
          {"ATO_RAPORTARE_ART80", "100000000000001", "SUMA_CONVENTIE", "500"},
          {"ATO_RAPORTARE_ART80", "100000000000001", "SUMA_PLATITA", "4000"},
          {"ATO_RAPORTARE_ART80", "100000000000001", "TASCA", "1"},
          {"ATO_RAPORTARE_ART85", "100000000000002", "SUMA_CONVENTIE", "262"},
          {"ATO_RAPORTARE_ART85", "100000000000002", "SUMA_PLATITA", "2200"},
          {"ATO_RAPORTARE_L72", "100000000000003", "SUMA_CUVENITA", "250"},
          {"ATO_RAPORTARE_L72", "100000000000003", "NZL", "21"},
          {"ATO_RAPORTARE_ART93_4", "100000000000004", "SUMA_BC", "2000"},
          {"ATO_RAPORTARE_ART93_4", "100000000000004", "SUMA_CONVENTIE", "2000"},
          {"ATO_RAPORTARE_L116", "100000000000005", "SUMA_BC", "2775"},
          {"ATO_RAPORTARE_L116", "100000000000005", "SUMA_CONVENTIE", "2775"},
          // TCAD 150 shared over 5787 of subsidies: Law 116 and Art. 93^4 take 124, Art. 80
          // the 26 left; the rest is refunded.
          {"ATO_RAPORTARE", "", "TCAD", "150"},
          {"ATO_RAPORTARE", "", "SUB116REC", "124"},
          {"ATO_RAPORTARE", "", "SUB116RES", "4651"},
          {"ATO_RAPORTARE", "", "SUB80REC", "26"},
          {"ATO_RAPORTARE", "", "SUB80RES", "474"},
          {"ATO_RAPORTARE", "", "SUB85RES", "262"},
          {"ATO_RAPORTARE", "", "SUB172RES", "250"},
          {"ATO_RAPORTARE", "", "ART80T1", "500"},
          {"ATO_RAPORTARE", "", "ART85T2", "2200"},
          {"ATO_RAPORTARE", "", "STARE", "0"}}},
        {"one person on two conventions, one after the other",
         {Cu(kArt80, [](Conventie& c) { c.sfarsit = {2024, 3, 10}; }),
          Cu(kArt85Pana15,
             [](Conventie& c) {
                 c.cnp = kArt80.cnp;
                 c.start = {2024, 3, 11};
                 c.sfarsit = {2025, 1, 1};
             })},
         [](month::Month& m) {
             m.ApplyNorm8();
             m.MarkPresent();
             Venit(m, kArt80, "4000");
             Venit(m, kArt85Pana15, "4000");
             Fond(m, 10000);
             EXPECT_NE(m.Check().strAvertizari.find("apare pe 2 conventii"), std::string::npos);
         },
         false,
         {{"ATO_RAPORTARE_PONTAJ", "100000000000001", "MAX_PE_PERIOADA", "48"},
          {"ATO_RAPORTARE_PONTAJ", "100000000000002", "MAX_PE_PERIOADA", "120"},
          {"ATO_RAPORTARE_STATDEPLATA", "100000000000001", "VENIT_BRUT_IN_CONVENTIE", "1143"},
          {"ATO_RAPORTARE_ART80", "100000000000001", "SUMA_CONVENTIE", "143"},
          {"ATO_RAPORTARE_ART85", "100000000000002", "SUMA_CONVENTIE", "357"}}},
        {"a month without conventions keeps its wage fund",
         {},
         [](month::Month& m) { Fond(m, 50000); },
         false,
         {{"ATO_RAPORTARE", "", "FS", "50000"},
          {"ATO_RAPORTARE", "", "TCAD", "250"},
          {"ATO_RAPORTARE", "", "SUB80REC", "0"}}},
        {"a finalized month",
         {kArt80},
         [](month::Month& m) {
             m.ApplyNorm8();
             m.MarkPresent();
             Venit(m, kArt80, "4000");
             Fond(m, 5000);
         },
         true,
         {{"ATO_RAPORTARE", "", "STARE", "1"},
          {"ATO_RAPORTARE_ART80", "100000000000001", "SUMA_CONVENTIE", "500"}}},
    };
    for (const CazLuna& c : cazuri) {
        SCOPED_TRACE(c.nume);
        MonthDb d;
        for (const Conventie& conv : c.conventii)
            d.Adauga(conv);
        auto m = d.Add();
        ASSERT_EQ(m->Timesheet().Count(), static_cast<int>(c.conventii.size()));
        // The days outside each convention, asked day by day or for the row at once.
        const month::Pontaj& p = m->Timesheet();
        for (int i = 0; i < p.Count(); ++i)
            for (int z = 1; z <= p.Luna().iZile; ++z)
                EXPECT_EQ(p.ZileBlocate(i)[static_cast<size_t>(z)], p.ZiBlocata(i, z))
                    << "row " << i << " day " << z;
        c.editari(*m);
        const std::string inainte = Randuri(*m);
        d.Save(*m, c.bFinalizare);
        for (const Stocat& s : c.asteptat)
            EXPECT_EQ(*s.cnp ? d.Stocat(s.tabela, s.cnp, s.coloana) : d.Decont(s.coloana),
                      s.valoare)
                << s.tabela << " " << s.cnp << " " << s.coloana;
        // Loaded again, the month holds what was saved, row for row.
        auto incarcat = d.Load();
        EXPECT_EQ(incarcat->Finalizata(), c.bFinalizare);
        EXPECT_EQ(Randuri(*incarcat), inainte);
        if (c.bFinalizare && incarcat->Timesheet().Count() > 0) {
            EXPECT_FALSE(incarcat->SetDayCode(0, 4, "4"));
            EXPECT_FALSE(incarcat->ApplyNorm8());
            EXPECT_EQ(Randuri(*incarcat), inainte);
        }
    }
}

TEST(MonthModel, AnEditRecomputesOnlyItsPersonAndSaysWhatChanged) {
    MonthDb d;
    d.Adauga(kArt80);
    d.Adauga(kArt85Pana15);
    d.Adauga(kElev);
    auto m = d.Add();
    m->ApplyNorm8();
    m->MarkPresent();
    QSignalSpy spy(m.get(), &month::Month::Changed);
    ASSERT_TRUE(m->SetDayCode(1, 4, "4")); // IONESCU works 4 hours on Monday the 4th
    ASSERT_EQ(spy.count(), 1);
    const auto s = spy.takeFirst().at(0).value<month::Schimbari>();
    EXPECT_FALSE(s.bStructura);
    EXPECT_EQ(s.pontaj, std::vector<int>{1});
    EXPECT_EQ(s.stat, std::vector<int>{1});
    EXPECT_EQ(s.lege[1], std::vector<int>{0}); // the Art. 85 table: its only person
    EXPECT_TRUE(s.lege[0].empty());             // Art. 80: nobody changed
    EXPECT_TRUE(s.totaluriLege[1]);
    EXPECT_FALSE(s.totaluriLege[0]);
    EXPECT_TRUE(s.bCentralizator);
    EXPECT_EQ(month::Text(m->Timesheet().Rand(1).lucrate), "84");
    // A code the day does not take is corrected, and nothing is accepted on a finished month
    // or outside the person's convention.
    ASSERT_TRUE(m->SetDayCode(0, 2, "8")); // a Saturday of work is allowed
    EXPECT_EQ(m->Timesheet().Rand(0).Zi(2), "8");
    ASSERT_TRUE(m->SetDayCode(0, 4, "X")); // a Monday is no day off
    EXPECT_EQ(m->Timesheet().Rand(0).Zi(4), "0");
    EXPECT_FALSE(m->SetDayCode(1, 18, "8")); // after the convention's end
    EXPECT_EQ(m->Timesheet().Rand(1).Zi(18), "0");
}

TEST(MonthModel, ANewMonthTakesOverTheNormsAndShowsTheirTotalsAtOnce) {
    MonthDb d;
    d.Adauga(kArt80);
    d.Adauga(kElev);
    d.Constanta(2024, 4, "ZILELUC", 22);
    d.Constanta(2024, 4, "ISR", 500);
    auto martie = d.Add();
    martie->SetNorm(0, "7");
    martie->ApplyNorm8();
    martie->SetNorm(0, "7");
    martie->MarkPresent();
    d.Save(*martie);
    auto aprilie = d.Add(2024, 4);
    const month::RandPontaj& r = aprilie->Timesheet().Rand(0);
    EXPECT_EQ(r.strNorma, "7");
    EXPECT_EQ(month::Text(r.max), "154"); // 22 working days in April 2024
    EXPECT_EQ(month::Text(r.nol), "154");
    EXPECT_EQ(aprilie->Timesheet().Rand(1).strNorma, "6");
    // The income typed without hours reaches the check before the save.
    MonthDb d2;
    d2.Adauga(kArt80);
    auto m = d2.Add();
    std::string err;
    ASSERT_TRUE(m->SetIncome(0, "4200", err));
    EXPECT_NE(m->Check().strOprire.find("nu are completat pontaj"), std::string::npos);
}

TEST(MonthModel, ALoadedPartThatFailsLeavesTheOthersShownAndSaysWhy) {
    MonthDb d;
    d.Adauga(kArt80);
    d.Adauga(kArt85Pana15);
    auto m = d.Add();
    m->ApplyNorm8();
    m->MarkPresent();
    d.Save(*m);
    // The Art. 85 table is gone: only its part fails.
    d.Exec("DROP TABLE ATO_RAPORTARE_ART85");
    std::string err;
    auto incarcat = month::Month::Load(d.db, {monthfix::kCIF, 2024, 3}, d.Context(), err);
    EXPECT_NE(err.find("ATO_RAPORTARE_ART85"), std::string::npos) << err;
    ASSERT_EQ(incarcat->Timesheet().Count(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(incarcat->Timesheet().Rand(i).strNorma, m->Timesheet().Rand(i).strNorma);
    EXPECT_TRUE(incarcat->Istoric().bExista);
    EXPECT_EQ(std::to_string(incarcat->Istoric().iVersiune), d.Decont("MODIFICARI"));
}
