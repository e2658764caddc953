#include "LawTablesTestSupport.h"

#include "../entry/EntryTestSupport.h"
#include "PaginaGoala.h"
#include "core/Database.h"
#include "lawtables/Art80Dlg.h"
#include "lawtables/Art85Dlg.h"
#include "lawtables/Art93_4Dlg.h"
#include "lawtables/L116Dlg.h"
#include "lawtables/L72Dlg.h"
#include "month/MonthTotals.h"
#include "shell/VORTAPLDlg.h"

#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include <algorithm>

using namespace lawtest;
using Rows = std::vector<std::vector<std::string>>;

namespace {

// One month with persons for every table, in the cache's order (TIP_MA, ID_MA, CNP).
std::vector<Conventie> Persons() {
    std::vector<Conventie> v;
    auto add = [&](Conventie c) { v.push_back(c); };
    // Art. 80: ISR 1000, 84 of 168 hours.
    add({"100000000000001", "Popescu", "B", 13, "2013-10-21", "2013-11-01", "2013-11-01", 0, 0, 84,
         1000, 0});
    add({"100000000000002", "Ionescu", "C", 13, "2013-10-22", "2013-11-01", "2013-11-01", 0, 0, 84,
         0, 0});
    add({"100000000000003", "O'Brien", "a", 13, "", "2013-11-01", "2013-11-01", 0, 0, 84, 400,
         100});
    // Art. 85: 84 of 168 hours.
    add({"100000000000004", "Dumitru", "D", 14, "2008-10-01", "2008-10-13", "2008-10-13", 0, 0, 84,
         900, 0});
    add({"100000000000005", "Stan", "C", 14, "2012-01-10", "2012-01-10", "2012-01-10", 0, 0, 84,
         700, 0});
    add({"100000000000006", "Marin", "A", 14, "2012-01-10", "2012-01-10", "2012-01-10", 0, 0, 84,
         800, 0});
    // TIP_MA 22: before 22 October 2013 Law 116, from that day Art. 93^4; SMN 2000.
    add({"100000000000007", "Vlad", "A", 22, "2013-10-21", "2013-10-05", "2013-10-05", 1400, 0, 84,
         0, 0});
    add({"100000000000008", "Enache", "B", 22, "2013-10-22", "2013-10-25", "2013-10-25", 1600, 0,
         84, 0, 0});
    add({"100000000000009", "Toma", "C", 22, "2014-02-01", "2014-02-01", "2013-10-25", 1500, 0, 84,
         0, 0});
    // Law 72: half the ISR, 84 and 87 of 168 hours, norm 8.
    add({"100000000000010", "Radu", "ELEV", 23, "2023-01-01", "2023-01-01", "2023-01-01", 0, 2, 84,
         0, 0});
    add({"100000000000011", "Sandu", "STUDENT", 23, "2023-01-01", "2023-01-01", "2023-01-01", 0, 1,
         87, 0, 0});
    return v;
}

struct Luna : Month {
    Luna() {
        Constant("ISR", kAN, kLN, 1000);
        Constant("SMB", kAN, kLN, 600);
        Constant("SMB", 2008, 10, 500);
        Constant("SMN", 2013, 10, 2000);
        Add(Persons());
    }
};

Rows Sorted(Rows rows, int persons) {
    std::sort(rows.begin(), rows.begin() + persons);
    return rows;
}

// Everything a table must show after the timesheet and the payroll were worked.
struct Expected {
    int persons;
    int amountCol;
    std::vector<std::string> amounts; // the amount column, total rows included
    int otherCol;
    std::vector<std::string> other;
    double MonthTotals::*scutire;
    double scutireValue;
    double MonthTotals::*subventie;
    double subventieValue;
    int obsCol;
};

// A new month takes its persons from the conventions, the timesheet and the payroll compute
// it, the totals reach the month's totals, and what is saved loads back unchanged.
template <class Page> void RoundTrip(const Expected& e) {
    Luna m;
    Hosted<Page> t(&m.Open());
    const int R = t.grid().GetRowCount();
    ASSERT_EQ(R - t.page.PersonCount(), static_cast<int>(t.page.Def().totaluri.size()));
    ASSERT_EQ(t.page.PersonCount(), e.persons);
    for (int r = 1; r <= e.persons; ++r)
        EXPECT_TRUE(t.cell(r, e.amountCol).empty()) << "nothing computed before the timesheet";

    m.Worked();
    EXPECT_EQ(t.column(e.amountCol), e.amounts);
    EXPECT_EQ(t.column(e.otherCol), e.other);
    EXPECT_EQ(m.M().Totals().*e.scutire, e.scutireValue);
    EXPECT_EQ(m.M().Totals().*e.subventie, e.subventieValue);

    // Observations typed by the user: one with an apostrophe, the others left empty.
    entrytest::TypeIntoCell(t.grid(), 1, e.obsCol, "n'a lucrat");
    ASSERT_EQ(t.cell(1, e.obsCol), "n'a lucrat");
    if (t.grid().GetColCount() == 10)
        entrytest::TypeIntoCell(t.grid(), 2, 10, "1'-15'");

    ASSERT_EQ(testsupport::SaveMonth(m.M()), "");
    const std::string table = t.page.Def().szTabelaDB;
    EXPECT_EQ(entrytest::Count("SELECT COUNT(*) AS NR FROM " + table), e.persons);
    EXPECT_EQ(entrytest::Count("SELECT COUNT(*) AS NR FROM " + table + " WHERE OBSERVATIE IS NULL"),
              e.persons - 1);
    EXPECT_EQ(entrytest::Count("SELECT COUNT(DISTINCT ID) AS NR FROM " + table), e.persons);

    const Rows shown = t.all();
    const std::unique_ptr<month::Month> saved = m.Load();
    Hosted<Page> loaded(saved.get());
    EXPECT_EQ(Sorted(loaded.all(), e.persons), Sorted(shown, e.persons));
    EXPECT_EQ(saved->Totals().*e.scutire, e.scutireValue);
    EXPECT_EQ(saved->Totals().*e.subventie, e.subventieValue);
}

} // namespace

TEST(LawTables, Art80) {
    // A1 leaves out the person paid nothing; B1 = 1000 + 500 (both TASCA 2): 7.5 rounds to 8.
    RoundTrip<CArt80Dlg>({.persons = 3,
                          .amountCol = 6,
                          .amounts = {"600", "750", "500", "1100", "", ""},
                          .otherCol = 7,
                          .other = {"1000", "0", "500", "1500", "8", "1108"},
                          .scutire = &MonthTotals::E80,
                          .scutireValue = 8,
                          .subventie = &MonthTotals::S80,
                          .subventieValue = 1100,
                          .obsCol = 8});
}

TEST(LawTables, Art85) {
    // D before 14 October 2008 on SMB 600; C paid but never in the exemption base: B1 = 800.
    RoundTrip<CArt85Dlg>({.persons = 3,
                          .amountCol = 6,
                          .amounts = {"300", "500", "500", "1300", "", ""},
                          .otherCol = 7,
                          .other = {"900", "700", "800", "2400", "4", "1304"},
                          .scutire = &MonthTotals::E85,
                          .scutireValue = 4,
                          .subventie = &MonthTotals::S85,
                          .subventieValue = 1300,
                          .obsCol = 8});
}

TEST(LawTables, Art93_4) {
    RoundTrip<CArt93_4Dlg>({.persons = 2,
                            .amountCol = 7,
                            .amounts = {"750", "750", "1500"},
                            .otherCol = 5,
                            .other = {"1500", "1500", ""},
                            .scutire = &MonthTotals::E934,
                            .scutireValue = 0,
                            .subventie = &MonthTotals::S934,
                            .subventieValue = 1500,
                            .obsCol = 8});
}

TEST(LawTables, L116) {
    RoundTrip<CL116Dlg>({.persons = 1,
                         .amountCol = 7,
                         .amounts = {"700"},
                         .otherCol = 5,
                         .other = {"1400"},
                         .scutire = &MonthTotals::E116,
                         .scutireValue = 0,
                         .subventie = &MonthTotals::S116,
                         .subventieValue = 700,
                         .obsCol = 8});
}

TEST(LawTables, L72) {
    RoundTrip<CL72Dlg>({.persons = 2,
                        .amountCol = 7,
                        .amounts = {"250", "259"},
                        .otherCol = 8,
                        .other = {"10", "10"},
                        .scutire = &MonthTotals::E72,
                        .scutireValue = 0,
                        .subventie = &MonthTotals::S72,
                        .subventieValue = 509,
                        .obsCol = 9});
}

TEST(LawTables, NewMonthRowsFromTheConventions) {
    Luna m;
    month::Month& luna = m.Open();
    Hosted<CArt80Dlg> art80(&luna);
    EXPECT_EQ(art80.column(10), (std::vector<std::string>{"2", "1", "2", "", "", ""}));
    EXPECT_EQ(art80.column(12),
              (std::vector<std::string>{"21.10.2013", "22.10.2013", "", "", "", ""}));
    EXPECT_EQ(art80.cell(3, 3), "O'Brien Ion");
    EXPECT_EQ(art80.cell(4, 2), "TOTAL");
    EXPECT_EQ(art80.cell(5, 2), "SUMA REPREZENTAND SCUTIREA");
    EXPECT_EQ(art80.grid().GetColWidth(1), 0);
    EXPECT_EQ(art80.grid().GetColWidth(10), 0);
    EXPECT_FALSE(art80.grid().IsLocked(1, 8));
    EXPECT_TRUE(art80.grid().IsLocked(1, 6));
    EXPECT_TRUE(art80.grid().IsLocked(4, 8));

    // TIP_MA 22 split at 22 October 2013: each convention in exactly one table.
    Hosted<CL116Dlg> l116(&luna);
    Hosted<CArt93_4Dlg> art93(&luna);
    EXPECT_EQ(l116.column(1), (std::vector<std::string>{"100000000000007"}));
    EXPECT_EQ(art93.column(1),
              (std::vector<std::string>{"100000000000008", "100000000000009", ""}));
    EXPECT_EQ(art93.cell(1, 11), "22.10.2013");
}

TEST(LawTables, AnIncomeLeavesLaw72AloneHoursRecomputeIt) {
    Luna m;
    Hosted<CArt80Dlg> art80(&m.Open());
    Hosted<CL72Dlg> l72(&m.M());
    m.Worked();
    ASSERT_EQ(l72.cell(1, 7), "250");
    ASSERT_EQ(art80.cell(1, 7), "1000");
    std::string strEroare;
    for (const char* cnp : {"100000000000001", "100000000000010"})
        ASSERT_TRUE(m.M().SetIncome(m.Row(cnp), "1000", strEroare)) << strEroare;
    EXPECT_EQ(art80.cell(1, 7), "500"); // the amount paid follows the income
    EXPECT_EQ(l72.cell(1, 7), "250");
    m.Hours("100000000000010", 40);
    EXPECT_EQ(l72.cell(1, 7), "119"); // 500 / 168 x 40
    EXPECT_EQ(l72.cell(1, 8), "5");
}

TEST(LawTables, AFinalizedMonthShowsWhatWasSavedAndTakesNoChange) {
    Luna m;
    m.Open();
    m.Worked();
    ASSERT_EQ(testsupport::SaveMonth(m.M(), true), "");
    const std::unique_ptr<month::Month> saved = m.Load();
    ASSERT_TRUE(saved->Finalizata());
    Hosted<CArt80Dlg> t(saved.get());
    const Rows before = t.all();
    EXPECT_EQ(t.column(6), (std::vector<std::string>{"600", "750", "500", "1100", "", ""}));
    EXPECT_TRUE(t.grid().IsLocked(1, 8));
    EXPECT_FALSE(saved->SetLawCell(lawrules::Tabel::Art80, 0, lawtable::Rol::Observatie, "x"));
    EXPECT_FALSE(saved->SetDayCode(0, 4, "1"));
    t.grid().SetCurrentCell(1, 6);
    t.grid().SetCurrentCell(2, 6);
    EXPECT_EQ(t.all(), before);
}

TEST(LawTables, MovingShowsTheHelpOfTheNewColumnAndComputesNothing) {
    Luna m;
    Hosted<CArt80Dlg> art80(&m.Open());
    Hosted<CArt93_4Dlg> art93(&m.M());
    m.Worked();
    const Rows before = art80.all();
    art80.grid().SetCurrentCell(1, 6);
    art80.grid().SetCurrentCell(4, 7);
    art80.grid().SetCurrentCell(2, 10);
    EXPECT_EQ(art80.all(), before);
    EXPECT_EQ(art80.page.HelpPane()->toPlainText().left(50),
              "Se completeaza cu valoarea 1 daca agentul economic");
    art93.grid().SetCurrentCell(1, 8);
    art93.grid().SetCurrentCell(2, 5);
    EXPECT_TRUE(art93.page.HelpPane()->toPlainText().startsWith("Suma reprezentand baza"));
}

TEST(LawTables, MissingConstantsLeaveAmountsEmptyAndSaySo) {
    Month m; // no constant but the working days
    std::vector<Conventie> v = Persons();
    v[0].categorie = "H";
    m.Add(v);
    Hosted<CArt80Dlg> art80(&m.Open());
    m.Worked();
    EXPECT_EQ(art80.column(6), (std::vector<std::string>{"", "", "", "0", "", ""}));
    const QString help = art80.page.HelpPane()->toPlainText();
    EXPECT_TRUE(help.contains("ISR")) << help.toStdString();
    EXPECT_TRUE(help.contains("\"H\"")) << help.toStdString();
    EXPECT_EQ(m.M().Totals().S80, 0);
}

TEST(LawTables, APartTheEngineRefusesIsReportedAndLogged) {
    Luna m;
    m.Open();
    m.Worked();
    m.App().Exec("CREATE EXCEPTION E_REFUZ 'randul este refuzat'");
    m.App().Exec("CREATE TRIGGER T_REFUZ FOR ATO_RAPORTARE_ART80 BEFORE INSERT AS BEGIN "
                 "EXCEPTION E_REFUZ; END");
    EXPECT_NE(testsupport::SaveMonth(m.M()).find("randul este refuzat"), std::string::npos);
    EXPECT_NE(m.App()
                  .Folder()
                  .ReadFile("vortapl.log")
                  .find("[ERR][CArt80Dlg::SaveData(IBPP::Transaction& tr)] oo-->> "),
              std::string::npos);
    EXPECT_EQ(entrytest::Count("SELECT COUNT(*) AS NR FROM ATO_RAPORTARE"), 0);
}

TEST(LawTables, MonthWithoutPersonsSavesNothing) {
    Month m;
    Hosted<CArt80Dlg> t(&m.Open());
    EXPECT_EQ(t.grid().GetRowCount(), 3);
    EXPECT_EQ(testsupport::SaveMonth(m.M()), "");
    EXPECT_EQ(entrytest::Count("SELECT COUNT(*) AS NR FROM ATO_RAPORTARE WHERE ART80T1 IS NULL"),
              1);
}

TEST(LawTables, TheMainWindowShowsEveryTableOfItsMonth) {
    Luna m;
    std::vector<CTabPage*> pages;
    for (int i = 0; i < CVORTAPLDlg::TabArt80; ++i)
        pages.push_back(new testsupport::PaginaGoala);
    for (CTabPage* p : std::initializer_list<CTabPage*>{new CArt80Dlg, new CArt85Dlg, new CL116Dlg,
                                                        new CL72Dlg, new CArt93_4Dlg})
        pages.push_back(p);
    CVORTAPLDlg w(pages);
    w.SetMonth(&m.Open());
    m.Worked();
    const MonthTotals& t = m.M().Totals();
    EXPECT_EQ(std::vector<double>(
                  {t.E80, t.S80, t.E85, t.S85, t.S116, t.E116, t.S934, t.E934, t.S72, t.E72}),
              std::vector<double>({8, 1100, 4, 1300, 700, 0, 1500, 0, 509, 0}));
    // Each table shows its amounts: the first total row of those that have one, the last
    // person's row of the others.
    auto last = [&](int iTab, int iCol) {
        const auto* page = static_cast<CLawTablePage*>(pages[size_t(iTab)]);
        const bool bTotal = !page->Def().totaluri.empty();
        return GetCellText(*page->Grid(), page->PersonCount() + (bTotal ? 1 : 0), iCol);
    };
    EXPECT_EQ(last(CVORTAPLDlg::TabArt80, 6), "1100");
    EXPECT_EQ(last(CVORTAPLDlg::TabArt85, 6), "1300");
    EXPECT_EQ(last(CVORTAPLDlg::TabL116, 7), "700");
    EXPECT_EQ(last(CVORTAPLDlg::TabL72, 7), "259");
    EXPECT_EQ(last(CVORTAPLDlg::TabArt93_4, 7), "1500");

    // Saved in one transaction, the month opens again as it was.
    ASSERT_EQ(testsupport::SaveMonth(m.M()), "");
    const std::unique_ptr<month::Month> saved = m.Load();
    w.SetMonth(saved.get());
    const MonthTotals& l = saved->Totals();
    EXPECT_EQ(std::vector<double>({l.E80, l.S80, l.E85, l.S85, l.S116, l.S934, l.S72}),
              std::vector<double>({8, 1100, 4, 1300, 700, 1500, 509}));
    EXPECT_EQ(last(CVORTAPLDlg::TabL72, 7), "259");
    w.SetMonth(nullptr);
}

TEST(LawTables, NoRoundingModeTruncatesTheExemptionAndNoMonthEmptiesThePage) {
    Luna m;
    Hosted<CArt80Dlg> t(&m.Open(true));
    m.Worked();
    EXPECT_EQ(t.cell(5, 7), "7"); // B1 1500: 7.5 truncated
    EXPECT_EQ(t.cell(6, 7), "1107");
    EXPECT_EQ(m.M().Totals().E80, 7);

    t.grid().SetCurrentCell(1, 4);
    ASSERT_FALSE(t.page.HelpPane()->toPlainText().isEmpty());
    t.page.SetMonth(nullptr);
    EXPECT_EQ(t.grid().GetRowCount(), 0);
    EXPECT_TRUE(t.page.HelpPane()->toPlainText().isEmpty());
}
