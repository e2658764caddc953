// A month imported from files is the month typed: March 2024 of the month walk's two persons,
// once typed through the edits the pages make and once imported, each saved into a database of
// its own, gives the same rows in every table. The example files of the help page are such
// files; so are the files the pages' tables are saved as.
#include "ImportFixture.h"
#include "entry/PontajDlg.h"
#include "entry/StatDePlataDlg.h"
#include "import/ImportLuna.h"
#include "tabular/CititorXlsx.h"
#include "tabular/ScriitorCsv.h"
#include "tabular/ScriitorXlsx.h"

using importfix::kIonescu;
using importfix::kPopescu;
using monthfix::Conventie;
using monthfix::MonthDb;

namespace {

// A person whose name the export must keep letter for letter.
const Conventie kTutuianu =
    importfix::Persoana("1960101123457", "ŢUŢUIANU", "ŞTEFAN Ă", 13, "ABS", 900003);

int RandPontaj(const month::Month& m, const std::string& cnp) {
    for (int i = 0; i < m.Timesheet().Count(); ++i)
        if (m.Timesheet().Rand(i).strCnp == cnp)
            return i;
    return -1;
}

int RandPlata(const month::Month& m, const std::string& cnp) {
    for (int i = 0; i < m.Payroll().Count(); ++i)
        if (m.Payroll().Rand(i).strCnp == cnp)
            return i;
    return -1;
}

// The month as the user types it: the norm, then every working day's code, then the incomes.
void Tasteaza(month::Month& m, const Conventie& c, const std::string& norma,
              const std::map<int, std::string>& abateri, const std::string& venit,
              const std::string& cbfs) {
    const int i = RandPontaj(m, c.cnp);
    ASSERT_GE(i, 0) << c.cnp;
    ASSERT_TRUE(m.SetNorm(i, norma));
    for (int d = 1; d <= 31; ++d) {
        if (importfix::Weekend(d))
            continue;
        const auto it = abateri.find(d);
        ASSERT_TRUE(m.SetDayCode(i, d, it == abateri.end() ? norma : it->second)) << d;
    }
    std::string err;
    ASSERT_TRUE(m.SetIncome(RandPlata(m, c.cnp), venit, err)) << err;
    ASSERT_TRUE(m.SetIncomeCbfs(RandPlata(m, c.cnp), cbfs, err)) << err;
}

struct Luni {
    MonthDb tastata, importata;
    std::unique_ptr<month::Month> mTastata, mImportata;

    explicit Luni(const std::vector<Conventie>& persoane) {
        for (const Conventie& c : persoane) {
            tastata.Adauga(c);
            importata.Adauga(c);
        }
        mTastata = tastata.Add();
        mImportata = importata.Add();
    }
    // The files applied to the second month, without a row refused or a difference.
    void Importa(const std::string& pontaj, const std::string& stat, const std::string& d112 = "") {
        std::vector<::RandPontaj> p;
        std::vector<RandStat> s;
        DeclaratieD112 decl;
        std::string err;
        ASSERT_TRUE(importuri::CitestePontaj(pontaj, 2024, 3, CoduriPontajImplicite(), p, err))
            << err;
        ASSERT_TRUE(importuri::CitesteStat(stat, s, err)) << err;
        importuri::Fisiere f;
        f.pontaj = &p;
        f.strFisierPontaj = pontaj;
        f.stat = &s;
        f.strFisierStat = stat;
        if (!d112.empty()) {
            EroareTabel e;
            ASSERT_TRUE(CitesteD112(d112, decl, e)) << e.Text();
            f.d112 = &decl;
            f.strFisierD112 = d112;
        }
        const importuri::Plan plan = importuri::Planifica(*mImportata, f);
        EXPECT_TRUE(plan.respinse.empty() && plan.faraRand.empty() && plan.diferente.empty())
            << importuri::TextPlan(plan);
        ASSERT_TRUE(importuri::Aplica(*mImportata, plan, err)) << err;
    }
    // Both saved with the same wage fund: every table holds the same rows.
    void Compara() {
        std::string err;
        ASSERT_TRUE(mTastata->SetWageFund(20000, err)) << err;
        ASSERT_TRUE(mImportata->SetWageFund(20000, err)) << err;
        tastata.Save(*mTastata);
        importata.Save(*mImportata);
        for (const std::string& t : importfix::TabeleLuna()) {
            SCOPED_TRACE(t);
            const std::vector<std::string> a = importfix::Randuri(tastata.db, t);
            EXPECT_EQ(importfix::Randuri(importata.db, t), a);
            if (t == "ATO_RAPORTARE" || t == "ATO_RAPORTARE_PONTAJ" ||
                t == "ATO_RAPORTARE_STATDEPLATA" || t == "ATO_RAPORTARE_ART80") {
                EXPECT_FALSE(a.empty());
            }
        }
    }
};

} // namespace

TEST(LunaImportata, TheHelpPagesExampleFilesGiveTheMonthTyped) {
    Luni l({kPopescu, kIonescu});
    // What the examples hold: annual leave on the 4th and sick leave on the 5th and 6th for
    // Popescu; norm 6 and an unexcused absence on the 7th for Ionescu.
    Tasteaza(*l.mTastata, kPopescu, "8", {{4, "-1"}, {5, "-2"}, {6, "-2"}}, "4000", "300");
    Tasteaza(*l.mTastata, kIonescu, "6", {{7, "0"}}, "3500", "0");
    l.Importa(VORTAPL_DOC_DIR "/exemplu-pontaj.csv", VORTAPL_DOC_DIR "/exemplu-stat.xlsx",
              VORTAPL_DOC_DIR "/exemplu-d112.xml");
    l.Compara();
    EXPECT_EQ(l.tastata.Stocat("ATO_RAPORTARE_ART80", kPopescu.cnp, "ORE_IN_CONVENTIE"), "152");
}

TEST(LunaImportata, APagesTableSavedIsImportedBackToTheSameMonth) {
    struct Caz {
        const char* pontaj;
        const char* stat;
    } cazuri[] = {{"pontaj.csv", "stat.xlsx"}, {"pontaj.xlsx", "stat.csv"}};
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.pontaj);
        Luni l({kPopescu, kIonescu, kTutuianu});
        Tasteaza(*l.mTastata, kPopescu, "8", {{4, "-1"}, {5, "-2"}, {12, "-4"}}, "4000", "300");
        Tasteaza(*l.mTastata, kIonescu, "7", {{7, "0"}, {8, "-3"}, {11, "5"}}, "3500", "0");
        Tasteaza(*l.mTastata, kTutuianu, "8", {{29, "0"}}, "3900", "0");
        CPontajDlg pontaj;
        CStatDePlataDlg stat;
        pontaj.SetMonth(l.mTastata.get());
        stat.SetMonth(l.mTastata.get());
        FoaieScrisa fp, fs;
        ASSERT_TRUE(pontaj.Foaie(fp));
        ASSERT_TRUE(stat.Foaie(fs));
        testfiles::TempDir dir;
        std::string err;
        const auto scrie = [&](const std::string& nume, const FoaieScrisa& f) {
            const std::string cale = dir.file(nume);
            EXPECT_TRUE(nume.ends_with(".csv") ? ScrieCsv(cale, f, err) : ScrieXlsx(cale, f, err))
                << err;
            return cale;
        };
        l.Importa(scrie(c.pontaj, fp), scrie(c.stat, fs));
        l.Compara();

        // What a spreadsheet shows: the page's headers, codes and amounts as numbers, the
        // day off and the person's code as text, the name letter for letter.
        const bool bPontajXlsx = std::string(c.pontaj).ends_with(".xlsx");
        Tabel t;
        EroareTabel e;
        ASSERT_TRUE(CitesteXlsx(dir.file(bPontajXlsx ? c.pontaj : c.stat), "", t, e)) << e.Text();
        ASSERT_GE(t.randuri.size(), 4u);
        std::string antete;
        for (const Celula& cel : t.randuri[0].celule)
            antete += cel.Afisare() + "|";
        const RandTabel* tutuianu = nullptr;
        for (const RandTabel& r : t.randuri)
            for (const Celula& cel : r.celule)
                if (cel.tip == Celula::Tip::Text && cel.strText == "ŢUŢUIANU ŞTEFAN Ă")
                    tutuianu = &r;
        ASSERT_TRUE(tutuianu) << "the name with its Romanian letters";
        if (bPontajXlsx) {
            EXPECT_EQ(antete.substr(0, 23), "Nr.|CNP|Nume|1|2|3|4|5|");
            EXPECT_NE(antete.find("|31|Max pe perioada conventiei|Nr ore norma|"),
                      std::string::npos)
                << antete;
            EXPECT_EQ(antete.find("CNP LUNG"), std::string::npos) << antete; // hidden on the page
            EXPECT_EQ(tutuianu->celule[1].tip, Celula::Tip::Text);
            EXPECT_EQ(tutuianu->celule[3].tip, Celula::Tip::Numar); // the 1st: 8 hours
            EXPECT_EQ(tutuianu->celule[3].fNumar, 8);
            EXPECT_EQ(tutuianu->celule[4].Afisare(), "X"); // the 2nd, a Saturday
            EXPECT_EQ(tutuianu->celule[3 + 28].fNumar, 0); // the 29th, unexcused
        } else {
            EXPECT_EQ(antete, "CNP|Nume|Nr. Ore Lucratoare (NOL)|Nr. Ore in perioada de acordare "
                              "a conventie|Venit brut aferent NOL|Venit brut val in perioada de "
                              "valabilitate a conventiei (lunar)|Venit Brut aferent CBFS in "
                              "perioada conventiei|Semnatura|");
            EXPECT_EQ(tutuianu->celule[0].tip, Celula::Tip::Text);
            EXPECT_EQ(tutuianu->celule[4].tip, Celula::Tip::Numar);
            EXPECT_EQ(tutuianu->celule[4].fNumar, 3900);
        }
    }
}
