/*
 * Tests the timesheet page of one month: building a row per convention, locking the days outside a
 * convention, correcting typed codes and norms, computing the maximum, worked and NOL totals,
 * passing hours on to the payroll page, rows added by hand, finalized months, help text and
 * accessibility names. Each test builds a Luna: a started app, the persons' conventions saved, the
 * month added from them and shown on both pages. Changes go through the grid, which corrects what
 * is typed, or straight through the month. The pages' change journal is cleared before a step
 * whose reported changes are counted.
 */
#include "entry/PontajDlg.h"
#include "EntryTestSupport.h"
#include "MonthPagesSupport.h"
#include "WorkFolder.h"
#include "core/Database.h"
#include "core/DetailId.h"
#include "entry/PontajGrid.h"
#include "gui/MessageBox.h"
#include "widgets/XSimGrid.h"

#include <QAccessible>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace entrytest;
using namespace monthtest;
using namespace pontaj;
using testsupport::StartedApp;

namespace {

// Written as year * 100 + month, and split by Luna into 2024 and 3. The 10 weekend days leave 21
// working days.
constexpr long long kMartie = 202403; // 31 days, weekends 2-3, 9-10, 16-17, 23-24, 30-31
constexpr int D = 31;

// The convention covers all of 2024, so no day of March is locked for this person.
const Persoana kIon{"100000000000001", "1800101123456", "POPESCU", "ION",
                    {2023, 1, 1},      {2025, 12, 31}};

// Keeps the names and measure type of p and gives it other codes and convention dates; s and e are
// year, month, day.
Persoana With(Persoana p, const char* cnpLung, const char* cnp, const int s[3], const int e[3]) {
    p.cnpLung = cnpLung;
    p.cnp = cnp;
    std::copy(s, s + 3, p.start);
    std::copy(e, e + 3, p.sfarsit);
    return p;
}

// The app is declared first, so it is started before the pages are built; g is bound to the
// timesheet grid of those pages.
struct Luna {
    StartedApp app;
    Pages pages;
    CXSimGrid& g;
    explicit Luna(const std::vector<Persoana>& persoane, long long luna = kMartie,
                  bool zileLuc = true)
        : g(*pages.pontaj.Grid()) {
        core::ResetDetailIds();
        theApp().m_strCIF = kCIF;
        // For example, 202403 gives an of 2024 and ln of 3.
        const int an = static_cast<int>(luna / 100), ln = static_cast<int>(luna % 100);
        // 21 matches March 2024's 21 working days; passing false leaves ZILELUC unset for the
        // month.
        if (zileLuc)
            SetZileLuc(an, ln, 21);
        SaveConventions(persoane);
        pages.Show(testsupport::AddMonth({kCIF, an, ln}));
        pages.pontaj.show();
    }
    month::Month& M() { return pages.M(); }
    std::string Cell(int r, int c) { return GetCellText(g, r, c); }
    // Every working day of the person's convention gets the code.
    void SetDays(int iRand, const std::string& cod) {
        const LunaLucru& l = M().Luna();
        for (int d = 1; d <= l.iZile; ++d)
            if (!M().Timesheet().ZiBlocata(iRand, d) && !l.IsNelucratoare(d))
                M().SetDayCode(iRand, d, cod);
    }
};

} // namespace

TEST(PontajDlg, NewMonthBuildsTheHeaderAndOneRowPerConvention) {
    Luna m({kIon, With(kIon, "100000000000002", "2800101123456", kIon.start, kIon.sfarsit)});
    CXSimGrid& g = m.g;
    // 31 day columns plus 9 others, 40 in all.
    EXPECT_EQ(g.GetColCount(), D + 9);
    // The day-number row 1 and one row for each of the two conventions.
    EXPECT_EQ(g.GetRowCount(), 3);
    EXPECT_EQ(m.Cell(0, ColCnpLung), "CNP LUNG");
    EXPECT_EQ(m.Cell(0, ColZi(1)), "Zile in perioada conventiei");
    EXPECT_EQ(m.Cell(1, ColZi(31)), "31");
    EXPECT_EQ(m.Cell(0, ColNol(D)), "NOL");
    EXPECT_EQ(m.Cell(2, 0), "1");
    EXPECT_EQ(m.Cell(3, 0), "2");
    EXPECT_EQ(m.Cell(2, ColCnpLung), "100000000000001");
    EXPECT_EQ(m.Cell(2, ColCnp), "1800101123456");
    EXPECT_EQ(m.Cell(2, ColNume), "POPESCU ION");
    // The long code is held in the grid but its column is hidden.
    EXPECT_EQ(g.GetColWidth(ColCnpLung), 0);
    // Weekends are marked, working days wait for the user.
    EXPECT_EQ(m.Cell(2, ColZi(2)), "X");
    EXPECT_EQ(m.Cell(2, ColZi(4)), "");
    EXPECT_FALSE(g.IsLocked(2, ColZi(4)));
    EXPECT_FALSE(g.IsLocked(2, ColNorma(D)));
    for (int c : {ColCnp, ColNume, ColMax(D), ColLucrate(D), ColNol(D)})
        EXPECT_TRUE(g.IsLocked(2, c)) << c;
    // Without a norm nothing is computed yet.
    EXPECT_EQ(m.Cell(2, ColMax(D)), "");
    EXPECT_EQ(m.Cell(2, ColNol(D)), "");
}

TEST(PontajDlg, DayColumnsAreNamedWithTheirWeekdayForAssistiveTechnology) {
    Luna m({kIon});
    // The day header names are read as a screen reader would read them, through the table's
    // accessibility interface.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&m.g);
    ASSERT_TRUE(table && table->tableInterface());
    auto headerName = [&](int col) {
        QAccessibleInterface* cell = table->tableInterface()->cellAt(2, col);
        if (!cell || !cell->tableCellInterface())
            return QString("<no cell>");
        const auto headers = cell->tableCellInterface()->columnHeaderCells();
        return headers.isEmpty() ? QString("<no header>") : headers[0]->text(QAccessible::Name);
    };
    // 1 March 2024 is a Friday, the 3rd a Sunday and the 4th a Monday.
    EXPECT_EQ(headerName(ColZi(1)), "Ziua 1, vineri");
    EXPECT_EQ(headerName(ColZi(3)), "Ziua 3, duminica");
    EXPECT_EQ(headerName(ColZi(4)), "Ziua 4, luni");
    EXPECT_EQ(headerName(ColMax(D)), "Max pe perioada conventiei");
    EXPECT_EQ(headerName(ColNume), "Nume");
}

TEST(PontajDlg, AConventionEndingOnTheTenthLocksTheRestOfTheMonth) {
    int s[3] = {2023, 6, 1}, e[3] = {2024, 3, 10};
    Luna m({With(kIon, "100000000000001", "1800101123456", s, e)});
    for (int d = 11; d <= D; ++d) {
        EXPECT_TRUE(m.g.IsLocked(2, ColZi(d))) << d;
        // Locked days are filled in: "X" on non-working days and "0" on working days.
        EXPECT_EQ(m.Cell(2, ColZi(d)), m.M().Luna().IsNelucratoare(d) ? "X" : "0") << d;
    }
    EXPECT_FALSE(m.g.IsLocked(2, ColZi(10)));
    TypeIntoCell(m.g, 2, ColNorma(D), "8");
    // Working days 1, 4..8: 6 days of 8 hours; days after the 10th are neither absences nor
    // worked.
    EXPECT_EQ(m.Cell(2, ColMax(D)), "48");
    m.pages.pontaj.OnMarcheazaPrezent();
    EXPECT_EQ(m.Cell(2, ColZi(8)), "8");
    EXPECT_EQ(m.Cell(2, ColZi(11)), "0");
    EXPECT_EQ(m.Cell(2, ColLucrate(D)), "48");
    // NOL is not cut at the convention's end: 21 * 8 = 168.
    EXPECT_EQ(m.Cell(2, ColNol(D)), "168");
    EXPECT_EQ(m.pages.Rec(0)[slot::MAX_PE_PERIOADA], "48");
    EXPECT_EQ(m.pages.Rec(0)[slot::ORE_LUCRATE_IN_CONVENTIE], "48");
    EXPECT_EQ(m.pages.Rec(0)[slot::NOL], "168");
    EXPECT_EQ(m.pages.Rec(0)[slot::NORMA], "8");
}

// No day of March lies in the convention, so every day is locked and both totals are 0 once a norm
// is given.
TEST(PontajDlg, AConventionStartingInALaterMonthHasNoMaximum) {
    int s[3] = {2024, 4, 5}, e[3] = {2024, 12, 31};
    Luna m({With(kIon, "100000000000001", "1800101123456", s, e)});
    EXPECT_TRUE(m.g.IsLocked(2, ColZi(4)));
    TypeIntoCell(m.g, 2, ColNorma(D), "8");
    EXPECT_EQ(m.Cell(2, ColMax(D)), "0");
    EXPECT_EQ(m.Cell(2, ColLucrate(D)), "0");
}

TEST(PontajDlg, InvalidCodesAreCorrectedAsTheyAreTyped) {
    Luna m({kIon});
    // Every working day gets 8 hours through the month; then two cells are typed into the grid and
    // corrected.
    m.M().SetNorm(0, "8");
    m.SetDays(0, "8");
    TypeIntoCell(m.g, 2, ColZi(4), "X");  // a Monday
    TypeIntoCell(m.g, 2, ColZi(3), "-1"); // a Sunday
    EXPECT_EQ(m.Cell(2, ColZi(4)), "0");
    EXPECT_EQ(m.Cell(2, ColZi(3)), "X");
    // Day 4 is now 0, leaving 20 working days of 8 hours.
    EXPECT_EQ(m.Cell(2, ColLucrate(D)), "160"); // 20 days worked, one absence
    const std::string log = m.app.Folder().ReadFile("vortapl.log");
    EXPECT_NE(log.find("Pontaj valoarea introdusa incorecta [2;7]"), std::string::npos);
    EXPECT_NE(log.find("Pontaj valoarea introdusa incorecta [2;6]"), std::string::npos);
}

TEST(PontajDlg, AWrongNormBecomesEightAndTheTotalsAreComputedWithIt) {
    Luna m({kIon});
    m.M().SetNorm(0, "6");
    m.SetDays(0, "6");
    // 21 working days of 6 hours in both totals.
    ASSERT_EQ(m.Cell(2, ColLucrate(D)), "126");
    ASSERT_EQ(m.Cell(2, ColNol(D)), "126");
    m.pages.changes.clear();
    TypeIntoCell(m.g, 2, ColNorma(D), "9");
    EXPECT_EQ(m.Cell(2, ColNorma(D)), "8");
    // The corrected norm is the one computed with, at once: 21 working days of 8 hours.
    EXPECT_EQ(m.Cell(2, ColMax(D)), "168");
    // The days still hold 6 hours each, so the worked total stays 126 while the maximum and NOL
    // move to 8 per day.
    EXPECT_EQ(m.Cell(2, ColLucrate(D)), "126");
    EXPECT_EQ(m.Cell(2, ColNol(D)), "168");
    EXPECT_EQ(m.pages.Rec(0)[slot::NORMA], "8");
    EXPECT_EQ(m.pages.Rec(0)[slot::NOL], "168");
    // The correction and its recomputation are reported as a single change.
    EXPECT_EQ(m.pages.changes.size(), 1u);
    EXPECT_NE(m.app.Folder()
                  .ReadFile("vortapl.log")
                  .find("Pontaj valoarea introdusa incorecta la norma [2;36]"),
              std::string::npos);
}

TEST(PontajDlg, APersonTurningEighteenInTheMonthWorksSixHours) {
    // The first person turns eighteen within March 2024 and the second before it, so only the
    // first gets the lower norm.
    Luna m({With(kIon, "100000000000001", "5060315123456", kIon.start, kIon.sfarsit),
            With(kIon, "100000000000002", "5060215123456", kIon.start, kIon.sfarsit)});
    TypeIntoCell(m.g, 2, ColNorma(D), "8");
    EXPECT_EQ(m.Cell(2, ColNorma(D)), "6");
    // 21 working days * 6 = 126.
    EXPECT_EQ(m.Cell(2, ColNol(D)), "126"); // computed with the corrected norm at once
    TypeIntoCell(m.g, 3, ColNorma(D), "8");
    EXPECT_EQ(m.Cell(3, ColNorma(D)), "8");
    EXPECT_EQ(m.Cell(3, ColNol(D)), "168");
    // The norm 8 applied to every row still leaves the first person at 6.
    m.pages.pontaj.OnAplicaNorma8();
    EXPECT_EQ(m.Cell(2, ColNorma(D)), "6");
    EXPECT_EQ(m.Cell(2, ColNol(D)), "126");
    EXPECT_EQ(m.Cell(3, ColNol(D)), "168");
}

TEST(PontajDlg, OvertimeInATwentyDayPeriodIsCappedAtItsMaximum) {
    // The convention ends on the 28th. March 29 is a working Friday, so the period has 20 working
    // days, and the maximum is 20 * 8 = 160.
    int s[3] = {2024, 1, 1}, e[3] = {2024, 3, 28};
    Luna m({With(kIon, "100000000000001", "1800101123456", s, e)});
    m.M().SetNorm(0, "8");
    m.SetDays(0, "10");
    // Ten hours on every working day and on two weekend days would come to far more than the
    // maximum, yet the worked total is capped at 160.
    m.M().SetDayCode(0, 2, "10");
    m.M().SetDayCode(0, 3, "10");
    EXPECT_EQ(m.Cell(2, ColMax(D)), "160");
    EXPECT_EQ(m.Cell(2, ColLucrate(D)), "160");
}

TEST(PontajDlg, WithoutZileLucTheNolIsNegative) {
    // ZILELUC is not stored for the month, and with norm 8 the NOL comes out as -8 in both the
    // grid and the record.
    Luna m({kIon}, kMartie, false);
    TypeIntoCell(m.g, 2, ColNorma(D), "8");
    EXPECT_EQ(m.Cell(2, ColNol(D)), "-8");
    EXPECT_EQ(m.pages.Rec(0)[slot::NOL], "-8");
}

TEST(PontajDlg, TypingAMonthMovesAlongTheDaysAndShowsTheTotalsAtOnce) {
    Luna m({kIon});
    TypeIntoCell(m.g, 2, ColNorma(D), "8");
    m.g.SetCurrentCell(2, ColZi(4));
    // Return after each code moves one day to the right: days 4 to 7 are typed, and the cursor
    // ends on day 8.
    for (const char* code : {"8", "8", "-2", "4"}) {
        Type(&m.g, code);
        Press(m.g.activeEditor(), Qt::Key_Return);
    }
    EXPECT_EQ(m.g.currentIndex().column(), ColZi(8));
    Type(&m.g, "-3");
    // Tab also moves on one day, from 8 to 9.
    Press(m.g.activeEditor(), Qt::Key_Tab);
    EXPECT_EQ(m.g.currentIndex().column(), ColZi(9));
    EXPECT_EQ(m.Cell(2, ColZi(6)), "-2");
    EXPECT_EQ(m.Cell(2, ColCbfs(D)), "8");
    EXPECT_EQ(m.Cell(2, ColCass(D)), "8");
    EXPECT_EQ(m.pages.Rec(0)[slot::ORE_CBFS], "8");
    // The empty days still to type count as absences until they are filled.
    EXPECT_EQ(m.Cell(2, ColLucrate(D)), "20");
    EXPECT_EQ(m.pages.pontaj.HelpPane()->toPlainText().left(8), "Ziua 9 d");
}

TEST(PontajDlg, MarkingPresentFillsEveryConventionInOneChange) {
    // The second convention starts on the 11th; from then on, March has 15 working days.
    int s[3] = {2024, 3, 11}, e[3] = {2024, 12, 31};
    Luna m({kIon, With(kIon, "100000000000002", "2800101123456", s, e)});
    m.pages.pontaj.OnAplicaNorma8();
    ASSERT_EQ(m.pages.changes.size(), 1u);
    // Payroll column 6 takes the income typed in; column 7 shows the income for the hours in the
    // convention.
    TypeIntoCell(*m.pages.stat.Grid(), 1, 6, "3000");
    TypeIntoCell(*m.pages.stat.Grid(), 2, 6, "3000");
    m.pages.pontaj.OnAdaugaLinie(); // a row of the user's own is left alone
    m.pages.changes.clear();
    // A single change reports the marks of both conventions and the payroll rows they updated.
    m.pages.pontaj.OnMarcheazaPrezent();
    ASSERT_EQ(m.pages.changes.size(), 1u);
    EXPECT_EQ(m.pages.changes[0].stat.size(), 2u); // both payroll rows took their hours
    EXPECT_EQ(m.Cell(2, ColLucrate(D)), "168");
    EXPECT_EQ(m.Cell(3, ColLucrate(D)), "120"); // from the 11th: 15 working days
    EXPECT_EQ(m.Cell(3, ColZi(4)), "0");
    EXPECT_EQ(m.Cell(4, ColZi(4)), "0"); // recomputed, not marked
    // The payroll took every row's hours.
    CXSimGrid& p = *m.pages.stat.Grid();
    EXPECT_EQ(GetCellText(p, 1, 4), "168");
    EXPECT_EQ(GetCellText(p, 2, 5), "120");
    EXPECT_EQ(GetCellText(p, 1, 7), "3000");
    // The second person's income scales by hours: 3000 / 168 * 120 = 2142.86, shown rounded as
    // 2143.
    EXPECT_EQ(GetCellText(p, 2, 7), "2143"); // 3000 / 168 * 120
    EXPECT_EQ(m.pages.Rec(1)[slot::VENIT_BRUT_IN_CONVENTIE], "2143");
    // Marking again changes no figure: neither the payroll nor a law table is recomputed.
    m.pages.changes.clear();
    // The change is still reported, but its payroll list and every law-table list are empty.
    m.pages.pontaj.OnMarcheazaPrezent();
    ASSERT_EQ(m.pages.changes.size(), 1u);
    EXPECT_TRUE(m.pages.changes[0].stat.empty());
    for (const auto& lege : m.pages.changes[0].lege)
        EXPECT_TRUE(lege.empty());
    EXPECT_EQ(GetCellText(p, 2, 7), "2143");
}

TEST(PontajDlg, MarkingPresentWithoutANormUsesTheNormItWouldBeGiven) {
    // The second code gives a person born in 2007, still under eighteen in March 2024, so marking
    // present gives that row norm 6.
    Luna m({kIon, With(kIon, "100000000000002", "5070101123456", kIon.start, kIon.sfarsit)});
    m.pages.pontaj.OnMarcheazaPrezent();
    EXPECT_EQ(m.Cell(2, ColNorma(D)), "8");
    EXPECT_EQ(m.Cell(2, ColZi(4)), "8");
    EXPECT_EQ(m.Cell(2, ColLucrate(D)), "168");
    EXPECT_EQ(m.Cell(3, ColNorma(D)), "6");
    // 21 working days * 6 = 126.
    EXPECT_EQ(m.Cell(3, ColLucrate(D)), "126");
}

TEST(PontajDlg, RowsAddedByHandKeepTheirNamesEditableAndCanBeRemoved) {
    Luna m({kIon});
    platform::ScopedMessageRecorder boxes;
    // Two hand rows become grid rows 3 and 4; the journal is cleared so that only the later typing
    // is checked.
    m.pages.pontaj.OnAdaugaLinie();
    m.pages.pontaj.OnAdaugaLinie();
    m.pages.changes.clear();
    EXPECT_EQ(m.g.GetRowCount(), 4);
    for (int r : {3, 4}) {
        EXPECT_FALSE(m.g.IsLocked(r, ColCnp)) << r;
        EXPECT_FALSE(m.g.IsLocked(r, ColNume)) << r;
        EXPECT_FALSE(m.g.IsLocked(r, ColZi(4))) << r;
    }
    EXPECT_TRUE(m.g.IsLocked(2, ColCnp));
    TypeIntoCell(m.g, 3, ColCnp, "1900101123456");
    TypeIntoCell(m.g, 3, ColNorma(D), "8");
    // A row without a convention counts every working day of the month: 21 * 8 = 168.
    EXPECT_EQ(m.Cell(3, ColMax(D)), "168"); // no convention: the whole month
    // A row of no person's: the payroll and the law tables have nothing to take from it.
    ASSERT_FALSE(m.pages.changes.empty());
    for (const month::Schimbari& c : m.pages.changes)
        EXPECT_TRUE(c.stat.empty());
    // Only Ion has a payroll row; hand rows never get one.
    EXPECT_EQ(m.M().Payroll().Count(), 1);

    m.g.SetCurrentCell(2, ColZi(4));
    // A convention's row cannot be removed: the message box comes with no question.
    m.pages.pontaj.OnEliminaLinie();
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_EQ(boxes.lastText(), "Persoana POPESCU ION nu poate fi stearsa din lista\n"
                                "deoarece apare pe cel putin o conventie!");
    m.g.SetCurrentCell(4, ColZi(4));
    // The No answer is queued before the call, so the row is kept; Yes then removes it, leaving 3
    // rows.
    boxes.queue(platform::Answer::No);
    m.pages.pontaj.OnEliminaLinie();
    EXPECT_EQ(m.g.GetRowCount(), 4);
    boxes.queue(platform::Answer::Yes);
    m.pages.pontaj.OnEliminaLinie();
    EXPECT_EQ(m.g.GetRowCount(), 3);
    EXPECT_EQ(boxes.messages().back().text, "Confirmati stergerea liniei curente?");
    EXPECT_EQ(boxes.messages().back().buttons, platform::Buttons::YesNo);
}

TEST(PontajDlg, ANameLongerThanItsColumnIsRefusedBeforeTheSave) {
    Luna m({kIon});
    platform::ScopedMessageRecorder boxes;
    m.pages.pontaj.OnAdaugaLinie();
    // 112 characters is one more than the column allows, so the name is refused with a message and
    // the cell stays empty.
    TypeIntoCell(m.g, 3, ColNume, QString(112, u'A'));
    EXPECT_EQ(m.Cell(3, ColNume), "");
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_EQ(boxes.lastText().rfind("Nume poate sa aiba doar 111 caractere!", 0), 0u)
        << boxes.lastText();
    TypeIntoCell(m.g, 3, ColNume, QString(111, u'A'));
    EXPECT_EQ(m.Cell(3, ColNume), std::string(111, 'A'));
}

TEST(PontajDlg, AFinalizedMonthIsReadOnly) {
    Luna m({kIon});
    // The month is saved as finalized, and the reload shows it in that state.
    testsupport::SaveMonth(m.M(), true);
    m.pages.Show(testsupport::LoadMonth({kCIF, 2024, 3}));
    ASSERT_TRUE(m.M().Finalizata());
    EXPECT_TRUE(m.g.IsLocked(2, ColZi(4)));
    EXPECT_TRUE(m.g.IsLocked(2, ColNorma(D)));
    for (const char* b : {"adaugaLinie", "eliminaLinie", "aplicaNorma8", "marcheazaPrezent"})
        EXPECT_FALSE(m.pages.pontaj.findChild<QPushButton*>(b)->isEnabled()) << b;
    // Changes through the month are refused too, and marking present neither changes a cell nor
    // reports a change.
    EXPECT_FALSE(m.M().SetNorm(0, "8"));
    m.pages.pontaj.OnMarcheazaPrezent();
    EXPECT_EQ(m.Cell(2, ColZi(4)), "0");
    EXPECT_EQ(m.Cell(2, ColLucrate(D)), "0");
    EXPECT_TRUE(m.pages.changes.empty());
    // Without a month the page waits, its buttons no longer locked for the next one.
    m.pages.Show(nullptr);
    EXPECT_EQ(m.g.GetRowCount(), 0);
    EXPECT_TRUE(
        m.pages.pontaj.findChild<QPushButton*>("marcheazaPrezent")->isEnabledTo(&m.pages.pontaj));
}

TEST(PontajDlg, HelpFollowsTheColumn) {
    Luna m({kIon});
    m.g.SetCurrentCell(2, ColNorma(D));
    EXPECT_EQ(m.pages.pontaj.HelpPane()->toPlainText().toStdString(),
              "Numarul de ore din norma. Se introduce prima data dupa care este preluat la "
              "fiecare luna.");
    EXPECT_EQ(ColumnHelp(ColZi(5), D).substr(0, 36), "Ziua 5 din luna de raportare. Se com");
    EXPECT_EQ(ColumnHelp(ColNol(D), D), "Numarul de zile lucratoare * norma");
    // Column 0, the row number, has no help.
    EXPECT_EQ(ColumnHelp(0, D), "");
}

TEST(PontajDlg, LegalHolidaysAreNonWorkingDays) {
    StartedApp app;
    // The holiday is stored and the holidays reloaded before the month is added, so May 1 is
    // marked like a weekend.
    theApp().m_db.ExecuteImmediate(
        "INSERT INTO ATN_SARBATORI_LEGALE (DATA, SARBATOARE) VALUES ('2024-05-01', 'Ziua muncii')");
    theApp().m_pSarbatori->Load(theApp().m_db);
    theApp().m_strCIF = kCIF;
    SetZileLuc(2024, 5, 22);
    SaveConventions({kIon});
    Pages p;
    p.Show(testsupport::AddMonth({kCIF, 2024, 5}));
    CXSimGrid& g = *p.pontaj.Grid();
    EXPECT_EQ(GetCellText(g, 2, ColZi(1)), "X"); // a Wednesday, but Labour Day
    EXPECT_EQ(GetCellText(g, 2, ColZi(2)), "");
    p.pontaj.OnAplicaNorma8();
    p.pontaj.OnMarcheazaPrezent();
    EXPECT_EQ(GetCellText(g, 2, ColZi(1)), "X");
    // May 2024 has 23 weekday working days; Labour Day leaves 22, and 22 * 8 = 176. D = 31 also
    // fits May's 31 days.
    EXPECT_EQ(GetCellText(g, 2, ColMax(D)), "176"); // 22 working days
    EXPECT_EQ(GetCellText(g, 2, ColLucrate(D)), "176");
}
