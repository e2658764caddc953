/*
 * Drives the five law-table pages (Art. 80, Art. 85, Art. 93^4, Law 116, Law 72) through a month's
 * life with numeric notifications sent to OnNotify: 1486 fills a new month from the cache, 1488
 * and 1489 compute from the timesheet and the payroll, 1491 loads a saved month and 1485 empties
 * the page. Each test builds a Month from the support header, hosts a page in Hosted, and compares
 * grid cells, MonthTotals fields and database counts. RoundTrip runs the whole fill, compute,
 * type, save and reload cycle for one table from an Expected description. The other tests cover
 * locking, row moves, missing constants, save failure and the main window's relay.
 */
#include "LawTablesTestSupport.h"

#include "../entry/EntryTestSupport.h"
#include "core/Database.h"
#include "core/MonthTotals.h"
#include "gui/MessageBox.h"
#include "lawtables/Art80Dlg.h"
#include "lawtables/Art85Dlg.h"
#include "lawtables/Art93_4Dlg.h"
#include "lawtables/L116Dlg.h"
#include "lawtables/L72Dlg.h"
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
    // Each Conventie gives, in order, cnp, nume, categorie, tipMA, docData, dataStart, dataAng,
    // salariu, tipCM, ore, NOL, norm, venit and venitCBFS; Worked turns venit, the period's
    // income, into the month's income as venit * 168 / ore, so 1000 over 84 hours becomes 2000.
    auto add = [&](Conventie c) { v.push_back(c); };
    // Art. 80: ISR 1000, 84 of 168 hours.
    add({"100000000000001", "Popescu", "B", 13, "2013-10-21", "2013-11-01", "2013-11-01", 0, 0, 168,
         84, 8, 1000, 0});
    add({"100000000000002", "Ionescu", "C", 13, "2013-10-22", "2013-11-01", "2013-11-01", 0, 0, 168,
         84, 8, 0, 0});
    // O'Brien has an empty document date and a lower-case category; later checks expect the
    // apostrophe in the name and an empty date column for this row.
    add({"100000000000003", "O'Brien", "a", 13, "", "2013-11-01", "2013-11-01", 0, 0, 168, 84, 8,
         400, 100});
    // Art. 85: 80 of 160 hours.
    add({"100000000000004", "Dumitru", "D", 14, "2008-10-01", "2008-10-13", "2008-10-13", 0, 0, 160,
         80, 8, 900, 0});
    add({"100000000000005", "Stan", "C", 14, "2012-01-10", "2012-01-10", "2012-01-10", 0, 0, 160,
         80, 8, 700, 0});
    add({"100000000000006", "Marin", "A", 14, "2012-01-10", "2012-01-10", "2012-01-10", 0, 0, 160,
         80, 8, 800, 0});
    // TIP_MA 22: before 22 October 2013 Law 116, from that day Art. 93^4; SMN 2000.
    add({"100000000000007", "Vlad", "A", 22, "2013-10-21", "2013-10-05", "2013-10-05", 1400, 0, 168,
         84, 8, 0, 0});
    // Enache and Toma both have an October 2013 hiring date, the only month the missing-SMN
    // message later names.
    add({"100000000000008", "Enache", "B", 22, "2013-10-22", "2013-10-25", "2013-10-25", 1600, 0,
         168, 84, 8, 0, 0});
    add({"100000000000009", "Toma", "C", 22, "2014-02-01", "2014-02-01", "2013-10-25", 1500, 0, 168,
         84, 8, 0, 0});
    // Law 72: half the ISR, 80 and 87 of 160 hours, norm 8.
    add({"100000000000010", "Radu", "ELEV", 23, "2023-01-01", "2023-01-01", "2023-01-01", 0, 2, 160,
         80, 8, 0, 0});
    // Sandu's 87 hours give 500 * 87 / 160 = 271.875, shown as 272, and 87 / 8 = 10.875 days,
    // shown as 10.
    add({"100000000000011", "Sandu", "STUDENT", 23, "2023-01-01", "2023-01-01", "2023-01-01", 0, 1,
         160, 87, 8, 0, 0});
    return v;
}

// Adds ISR and SMB for the month under test, an older SMB for October 2008 and SMN for October
// 2013, then saves every person; tests that need missing constants use a plain Month instead.
struct Luna : Month {
    Luna() {
        Constant("ISR", kAN, kLN, 1000);
        Constant("SMB", kAN, kLN, 600);
        Constant("SMB", 2008, 10, 500);
        Constant("SMN", 2013, 10, 2000);
        Add(Persons());
    }
};

// Commits only when SaveData reports success, so a failing save leaves the transaction
// uncommitted.
bool Save(CTabPage& page) {
    core::Transaction tr(theApp().m_db);
    tr.Start();
    const bool ok = page.SaveData(tr);
    if (ok)
        tr.Commit();
    return ok;
}

// Sorts only the first persons rows and leaves the total rows below them in place, so a reloaded
// page whose person order differs still compares equal; rows compare lexicographically, starting
// with column 1, which holds the CNP.
Rows Sorted(Rows rows, int persons) {
    std::sort(rows.begin(), rows.begin() + persons);
    return rows;
}

// Everything a table must show after the timesheet and the payroll were worked.
struct Expected {
    // The grid's rows beyond these person rows are the table's total rows.
    int persons;
    int amountCol;
    std::vector<std::string> amounts; // the amount column, total rows included
    int otherCol;
    std::vector<std::string> other;
    // Member pointers pick the MonthTotals pair that belongs to the table, so one RoundTrip checks
    // E80/S80, E85/S85 and so on.
    double MonthTotals::*scutire;
    double scutireValue;
    double MonthTotals::*subventie;
    double subventieValue;
    int obsCol;
};

// A new month fills from the cache, the timesheet's and the payroll's notifications compute
// it, the totals reach MonthTotals with 1490, and what is saved loads back unchanged.
template <class Page> void RoundTrip(const Expected& e) {
    // Luna is built first: it starts the application and saves constants and persons before any
    // page reads them.
    Luna m;
    Hosted<Page> t;
    t.page.OnNotify(1486, kLuna);
    const int R = t.grid().GetRowCount();
    // Art. 80 has 3 persons and 3 total rows, 6 rows in all.
    ASSERT_EQ(R - t.page.PersonCount(), static_cast<int>(t.page.Def().totaluri.size()));
    ASSERT_EQ(t.page.PersonCount(), e.persons);
    for (int r = 1; r <= e.persons; ++r)
        EXPECT_TRUE(t.cell(r, t.page.Def().iColSuma).empty()) << "nothing computed before 1488";

    // Worked only writes hours and incomes into the month; the page changes only when 1488 and
    // 1489 arrive.
    m.Worked();
    t.page.OnNotify(1488, 0);
    t.page.OnNotify(1489, 0);
    EXPECT_EQ(t.column(e.amountCol), e.amounts);
    EXPECT_EQ(t.column(e.otherCol), e.other);
    EXPECT_EQ(theApp().m_totaluri.*e.scutire, e.scutireValue);
    EXPECT_EQ(theApp().m_totaluri.*e.subventie, e.subventieValue);
    EXPECT_GT(t.totals, 0);

    // Observations typed by the user: one with an apostrophe, the others left empty.
    entrytest::TypeIntoCell(t.grid(), 1, e.obsCol, "n'a lucrat");
    ASSERT_EQ(t.cell(1, e.obsCol), "n'a lucrat");
    // Only a ten-column grid gets a second entry, in row 2, column 10; the NULL count below still
    // expects a single observation, so this column is not saved as OBSERVATIE.
    if (t.grid().GetColCount() == 10)
        entrytest::TypeIntoCell(t.grid(), 2, 10, "1'-15'");

    // Saves the settlement row the detail rows belong to; without it the save fails, as
    // SaveFailureIsReportedAndLogged shows.
    m.Settlement();
    ASSERT_TRUE(Save(t.page));
    const std::string table = t.page.Def().szTabelaDB;
    EXPECT_EQ(entrytest::Count("SELECT COUNT(*) AS NR FROM " + table), e.persons);
    EXPECT_EQ(entrytest::Count("SELECT COUNT(*) AS NR FROM " + table + " WHERE OBSERVATIE IS NULL"),
              e.persons - 1);
    // As many distinct IDs as rows: each saved person row gets its own ID.
    EXPECT_EQ(entrytest::Count("SELECT COUNT(DISTINCT ID) AS NR FROM " + table), e.persons);

    const Rows shown = t.all();
    // Cleared so that the totals checked after loading can only come from the load.
    theApp().m_totaluri.Clear();
    Hosted<Page> loaded;
    loaded.page.OnNotify(1491, kLuna);
    EXPECT_EQ(Sorted(loaded.all(), e.persons), Sorted(shown, e.persons));
    EXPECT_EQ(theApp().m_totaluri.*e.scutire, e.scutireValue);
    EXPECT_EQ(theApp().m_totaluri.*e.subventie, e.subventieValue);
    EXPECT_EQ(loaded.totals, 1);
}

} // namespace

// A1 = 600 + 500 = 1100, Ionescu's 750 being left out; the last row of column 7 is 1100 + 8 =
// 1108, subsidy plus exemption.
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

// A1 = 300 + 500 + 500 = 1300 and the last row is 1300 + 4 = 1304; B1 800 gives 4 at the same
// ratio at which 1500 gives 7.5 in Art. 80.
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

// Two persons and one total row; the exemption stays 0 and the subsidy is 750 + 750 = 1500.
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

// One person and no total row: Vlad's base 1400 shows in column 5, and its half, 700, is both the
// amount and the subsidy.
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

// Half the ISR over 80 of 160 hours gives 500 * 80 / 160 = 250; the subsidy is 250 + 272 = 522,
// and there are no total rows.
TEST(LawTables, L72) {
    RoundTrip<CL72Dlg>({.persons = 2,
                        .amountCol = 7,
                        .amounts = {"250", "272"},
                        .otherCol = 8,
                        .other = {"10", "10"},
                        .scutire = &MonthTotals::E72,
                        .scutireValue = 0,
                        .subventie = &MonthTotals::S72,
                        .subventieValue = 522,
                        .obsCol = 9});
}

TEST(LawTables, NewMonthRowsFromTheCache) {
    Luna m;
    Hosted<CArt80Dlg> art80;
    art80.page.OnNotify(1486, kLuna);
    // Hidden column 10 is filled from the cache: 2 for the two persons summed into B1, 1 for
    // Ionescu, empty on total rows.
    EXPECT_EQ(art80.column(10), (std::vector<std::string>{"2", "1", "2", "", "", ""}));
    EXPECT_EQ(art80.column(12),
              (std::vector<std::string>{"21.10.2013", "22.10.2013", "", "", "", ""}));
    // Name followed by the PRENUME that Record sets for every person.
    EXPECT_EQ(art80.cell(3, 3), "O'Brien Ion");
    EXPECT_EQ(art80.cell(4, 2), "TOTAL");
    EXPECT_EQ(art80.cell(5, 2), "SUMA REPREZENTAND SCUTIREA");
    EXPECT_EQ(art80.grid().GetColWidth(1), 0);
    EXPECT_EQ(art80.grid().GetColWidth(10), 0);
    // Person rows keep the observation column editable and lock the computed amount; total rows
    // lock the observation column as well.
    EXPECT_FALSE(art80.grid().IsLocked(1, 8));
    EXPECT_TRUE(art80.grid().IsLocked(1, 6));
    EXPECT_TRUE(art80.grid().IsLocked(4, 8));

    // TIP_MA 22 split at 22 October 2013: each convention in exactly one table.
    Hosted<CL116Dlg> l116;
    Hosted<CArt93_4Dlg> art93;
    l116.page.OnNotify(1486, kLuna);
    art93.page.OnNotify(1486, kLuna);
    // Vlad's document date of 21.10.2013 puts him in Law 116; Enache (22.10.2013) and Toma (2014)
    // go to Art. 93^4, whose third row is its total row.
    EXPECT_EQ(l116.column(1), (std::vector<std::string>{"100000000000007"}));
    EXPECT_EQ(art93.column(1),
              (std::vector<std::string>{"100000000000008", "100000000000009", ""}));
    EXPECT_EQ(art93.cell(1, 11), "22.10.2013");
}

TEST(LawTables, PayrollNotificationLeavesLaw72Alone) {
    Luna m;
    m.Worked();
    Hosted<CArt80Dlg> art80;
    Hosted<CL72Dlg> l72;
    for (CTabPage* p : std::initializer_list<CTabPage*>{&art80.page, &l72.page}) {
        p->OnNotify(1486, kLuna);
        p->OnNotify(1488, 0);
    }
    ASSERT_EQ(l72.cell(1, 7), "250");
    m.Rec("100000000000001")[slot::ORE_LUCRATE_IN_CONVENTIE] = "42";
    m.Rec("100000000000010")[slot::ORE_LUCRATE_IN_CONVENTIE] = "40";
    // After the hours change, 1489 recomputes Art. 80 (42 of 84 hours halves 600 to 300) but
    // leaves Law 72 at 250; only 1488 recomputes Law 72, giving 500 * 40 / 160 = 125 and 40 / 8 =
    // 5 days.
    art80.page.OnNotify(1489, 0);
    l72.page.OnNotify(1489, 0);
    EXPECT_EQ(art80.cell(1, 6), "300");
    EXPECT_EQ(l72.cell(1, 7), "250");
    l72.page.OnNotify(1488, 0);
    EXPECT_EQ(l72.cell(1, 7), "125");
    EXPECT_EQ(l72.cell(1, 8), "5");
    // A norm of 0 leaves the days as they were.
    m.Rec("100000000000010")[slot::NORMA] = "0";
    l72.page.OnNotify(1488, 0);
    EXPECT_EQ(l72.cell(1, 8), "5");
}

TEST(LawTables, FinalizedMonthRefusesRecomputation) {
    Luna m;
    m.Worked();
    Hosted<CArt80Dlg> t;
    t.page.OnNotify(1486, kLuna);
    t.page.OnNotify(1488, 0);
    t.page.OnNotify(1489, 0);
    const Rows before = t.all();
    // With the month final and 1492 sent with parameter 1, the observation column locks, and no
    // recompute path (1488, 1489, RecalcRow or a row move) changes the grid captured before.
    theApp().m_bLunaFinala = true;
    t.page.OnNotify(1492, 1);
    EXPECT_TRUE(t.grid().IsLocked(1, 8));
    // The cache changes so that any recompute would show; none may.
    m.Rec("100000000000001")[slot::ORE_LUCRATE_IN_CONVENTIE] = "10";
    m.Rec("100000000000001")[slot::VENIT_BRUT_IN_CONVENTIE] = "10";
    t.page.OnNotify(1488, 0);
    t.page.OnNotify(1489, 0);
    EXPECT_FALSE(t.page.RecalcRow(1));
    t.grid().SetCurrentCell(1, 6);
    t.grid().SetCurrentCell(2, 6);
    EXPECT_EQ(t.all(), before);
}

TEST(LawTables, LeavingARowRecomputesItAndShowsTheHelpOfTheNewColumn) {
    Luna m;
    Hosted<CArt80Dlg> art80;
    Hosted<CArt93_4Dlg> art93;
    art80.page.OnNotify(1486, kLuna);
    art93.page.OnNotify(1486, kLuna);
    m.Worked(); // hours in the cache, no notification yet
    art80.grid().SetCurrentCell(1, 6);
    art80.grid().SetCurrentCell(4, 7); // leaves row 1: computed
    EXPECT_EQ(art80.cell(1, 6), "600");
    // Row 2 was never left, so it stays empty and total row 4 holds only row 1's 600.
    EXPECT_EQ(art80.cell(2, 6), "");
    EXPECT_EQ(art80.cell(4, 6), "600");
    art80.grid().SetCurrentCell(2, 10); // leaves a total row: nothing recomputed
    EXPECT_EQ(art80.cell(4, 6), "600");
    // The help pane follows the newly current column, here column 10.
    EXPECT_EQ(art80.page.HelpPane()->toPlainText().left(50),
              "Se completeaza cu valoarea 1 daca agentul economic");
    // Art. 93^4 never computes on a move.
    art93.grid().SetCurrentCell(1, 8);
    art93.grid().SetCurrentCell(2, 5);
    EXPECT_EQ(art93.cell(1, 7), "");
    EXPECT_TRUE(art93.page.HelpPane()->toPlainText().startsWith("Suma reprezentand baza"));
}

TEST(LawTables, MissingConstantsLeaveAmountsEmptyAndSaySo) {
    Month m; // no constants at all
    std::vector<Conventie> v = Persons();
    v[0].categorie = "H";
    m.Add(v);
    m.Worked();
    Hosted<CArt80Dlg> art80;
    art80.page.OnNotify(1486, kLuna);
    art80.page.OnNotify(1488, 0);
    art80.page.OnNotify(1489, 0);
    // Without ISR and SMB no amount is computed; the total row still shows 0, and the help pane
    // names the missing ISR and the unknown category "H".
    EXPECT_EQ(art80.column(6), (std::vector<std::string>{"", "", "", "0", "", ""}));
    const QString help = art80.page.HelpPane()->toPlainText();
    EXPECT_TRUE(help.contains("ISR")) << help.toStdString();
    EXPECT_TRUE(help.contains("\"H\"")) << help.toStdString();
    EXPECT_EQ(theApp().m_totaluri.S80, 0);

    // Art. 93^4: two persons hired in a month without SMN; the month is named once, with what
    // to enter and where; no total row.
    platform::ScopedMessageRecorder boxes;
    Hosted<CArt93_4Dlg> art93;
    art93.page.OnNotify(1486, kLuna);
    // 1486 reports the missing constants at once in a single box, naming October 2013 once
    // although both persons need it.
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_EQ(boxes.messages()[0].caption, "Important!");
    EXPECT_EQ(boxes.lastText(), "Calculul lunii 03.2024 are nevoie de constante de sistem care "
                                "nu sunt definite:\n  luna 10.2013: SMN\nIntroduceti-le din "
                                "Nomenclatoare > Constante Sistem: alegeti luna, completati "
                                "valorile si apasati Salveaza.");
    // With no total row, the grid holds only the two persons.
    EXPECT_EQ(art93.grid().GetRowCount(), 2);
    EXPECT_EQ(art93.page.PersonCount(), 2);
    // Without its total row every row is a person, and every person is saved.
    m.Settlement();
    EXPECT_TRUE(Save(art93.page));
    EXPECT_EQ(entrytest::Count("SELECT COUNT(*) AS NR FROM ATO_RAPORTARE_ART93_4"), 2);
}

TEST(LawTables, TheTwoTablesPaidOnSmnTellTheMissingConstantsOnce) {
    Month m; // persons of both tables hired in October 2013, whose SMN is missing
    m.Add(Persons());
    QWidget window; // the main window that hosts every page
    // Both pages are children of window, which deletes them when it leaves scope.
    auto* l116 = new CL116Dlg(&window);
    auto* art93 = new CArt93_4Dlg(&window);
    platform::ScopedMessageRecorder boxes;
    // Within a pass the two pages together show one message; 1485 on both lets the next 1486
    // report again, so the second pass also expects exactly one.
    for (int pass = 0; pass < 2; ++pass) {
        l116->OnNotify(1486, kLuna);
        art93->OnNotify(1486, kLuna);
        ASSERT_EQ(boxes.messages().size(), 1u) << pass;
        EXPECT_NE(boxes.lastText().find("\n  luna 10.2013: SMN\n"), std::string::npos);
        EXPECT_EQ(l116->PersonCount(), 1);
        EXPECT_EQ(art93->PersonCount(), 2);
        // The month closed and added again: told again.
        for (CLawTablePage* p :
             {static_cast<CLawTablePage*>(l116), static_cast<CLawTablePage*>(art93)})
            p->OnNotify(1485, 0);
        boxes.clear();
    }
}

TEST(LawTables, SaveFailureIsReportedAndLogged) {
    Luna m; // no settlement row: the detail rows have nothing to belong to
    m.Worked();
    Hosted<CArt80Dlg> t;
    t.page.OnNotify(1486, kLuna);
    t.page.OnNotify(1488, 0);
    platform::ScopedMessageRecorder boxes;
    // Save fails and stays uncommitted, one box captioned VORTAPL appears, and the log gains an
    // error line tagged with the method's signature.
    EXPECT_FALSE(Save(t.page));
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_EQ(boxes.messages()[0].caption, "VORTAPL");
    EXPECT_NE(m.App()
                  .Folder()
                  .ReadFile("vortapl.log")
                  .find("[ERR][CArt80Dlg::SaveData(IBPP::Transaction& tr)] oo-->> "),
              std::string::npos);
}

TEST(LawTables, MonthWithoutPersonsSavesNothing) {
    Month m;
    m.Settlement();
    Hosted<CArt80Dlg> t;
    t.page.OnNotify(1486, kLuna);
    // With no persons, Art. 80 shows only its three total rows.
    EXPECT_EQ(t.grid().GetRowCount(), 3);
    EXPECT_TRUE(Save(t.page));
    // The settlement row survives the save with ART80T1 still NULL.
    EXPECT_EQ(entrytest::Count("SELECT COUNT(*) AS NR FROM ATO_RAPORTARE WHERE ART80T1 IS NULL"),
              1);
}

namespace {
// The pages of the main window that are not law tables: the timesheet sends, the summary
// records the totals it finds each time 1490 reaches it.
class OtherPage : public CTabPage {
public:
    // Runs the base handling first, then keeps a copy of the application's totals each time 1490
    // arrives, so a test can read the last totals delivered.
    void OnNotify(int code, long long param) override {
        CTabPage::OnNotify(code, param);
        if (code == 1490)
            seen.push_back(theApp().m_totaluri);
    }
    // Lets a test act as the timesheet or the payroll page by notifying through SendToParent.
    void Send(int code) { SendToParent(code); }
    std::vector<MonthTotals> seen;
};
} // namespace

TEST(LawTables, ThroughTheMainWindowRelay) {
    Luna m;
    // Four OtherPage objects fill the slots that are not law tables: index 0 acts as the summary,
    // 2 as the timesheet, 3 as the payroll, and 1 only takes its place.
    std::vector<CTabPage*> pages = {new OtherPage, new OtherPage, new OtherPage,
                                    new OtherPage, new CArt80Dlg, new CArt85Dlg,
                                    new CL116Dlg,  new CL72Dlg,   new CArt93_4Dlg};
    CVORTAPLDlg w(pages);
    theApp().m_strCIF = kCIF;
    auto* summary = static_cast<OtherPage*>(pages[0]);
    auto* timesheet = static_cast<OtherPage*>(pages[2]);
    auto* payroll = static_cast<OtherPage*>(pages[3]);
    // 1485 clears any month first, then 1486 opens the new one on every page.
    w.Notify(1485, 0);
    w.Notify(1486, kLuna);
    m.Worked();
    // Both notifications travel through the window to every law table; the summary's last 1490
    // carries all ten totals.
    timesheet->Send(1488);
    payroll->Send(1489);
    ASSERT_FALSE(summary->seen.empty());
    const MonthTotals& t = summary->seen.back();
    EXPECT_EQ(std::vector<double>(
                  {t.E80, t.S80, t.E85, t.S85, t.S116, t.E116, t.S934, t.E934, t.S72, t.E72}),
              std::vector<double>({8, 1100, 4, 1300, 700, 0, 1500, 0, 522, 0}));

    // Saved in the fixed order in one transaction, the month opens again as it was.
    m.Settlement();
    {
        core::Transaction tr(theApp().m_db);
        tr.Start();
        // Pages save in vector order within one transaction; any failure stops the test before
        // Commit.
        for (CTabPage* p : pages)
            ASSERT_TRUE(p->SaveData(tr));
        tr.Commit();
    }
    theApp().m_totaluri.Clear();
    // Reopening sends 1485 and then 1491; only the subsidies and the two non-zero exemptions are
    // checked.
    w.Notify(1485, 0);
    w.Notify(1491, kLuna);
    const MonthTotals& l = theApp().m_totaluri;
    EXPECT_EQ(std::vector<double>({l.E80, l.S80, l.E85, l.S85, l.S116, l.S934, l.S72}),
              std::vector<double>({8, 1100, 4, 1300, 700, 1500, 522}));
}

TEST(LawTables, NoRoundingModeTruncatesTheExemptionAndClearEmptiesThePage) {
    Luna m;
    m.Worked();
    Hosted<CArt80Dlg> t;
    t.page.OnNotify(1486, kLuna);
    t.page.OnNotify(1488, 0);
    EXPECT_EQ(t.cell(5, 7), "8"); // B1 1500: 7.5 rounded
    // With rounding off, recomputing on 1489 truncates 7.5 to 7, and the last row becomes 1100 + 7
    // = 1107.
    theApp().m_bFaraRotunjire = 1;
    t.page.OnNotify(1489, 0);
    EXPECT_EQ(t.cell(5, 7), "7");
    EXPECT_EQ(t.cell(6, 7), "1107");
    EXPECT_EQ(theApp().m_totaluri.E80, 7);

    t.grid().SetCurrentCell(1, 4);
    ASSERT_FALSE(t.page.HelpPane()->toPlainText().isEmpty());
    // 1485 empties both the grid and the help text that selecting the cell had filled.
    t.page.OnNotify(1485, 0);
    EXPECT_EQ(t.grid().GetRowCount(), 0);
    EXPECT_TRUE(t.page.HelpPane()->toPlainText().isEmpty());
}
