#include "entry/StatDePlataDlg.h"
#include "EntryTestSupport.h"
#include "MonthPagesSupport.h"
#include "WorkFolder.h"
#include "core/DetailId.h"
#include "entry/PontajGrid.h"
#include "entry/StatDePlataGrid.h"
#include "gui/MessageBox.h"
#include "widgets/XSimGrid.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace entrytest;
using namespace monthtest;
using namespace statplata;
using testsupport::StartedApp;

namespace {

const Persoana kIon{"100000000000001", "1800101123456", "POPESCU", "ION",
                    {2023, 1, 1},      {2025, 12, 31}};
const Persoana kAna{"100000000000002", "2800101123456", "IONESCU", "ANA",
                    {2023, 1, 1},      {2025, 12, 31}};

// March 2024: 21 working days, NOL 168 for a norm of 8.
struct Luna {
    StartedApp app;
    Pages pages;
    CXSimGrid& g;
    Luna() : g(*pages.stat.Grid()) {
        core::ResetDetailIds();
        theApp().m_strCIF = kCIF;
        SetZileLuc(2024, 3, 21);
        SaveConventions({kIon, kAna});
        pages.Show(testsupport::AddMonth({kCIF, 2024, 3}));
        pages.stat.show();
    }
    month::Month& M() { return pages.M(); }
    std::string Cell(int r, int c) { return GetCellText(g, r, c); }
    // The person's timesheet row: the norm, and that many hours on the first working days
    // (whole days of the norm, the rest on the next day).
    void Hours(int iRand, const char* norma, int ore) {
        M().SetNorm(iRand, norma);
        const int n = std::stoi(norma);
        const LunaLucru& l = M().Luna();
        for (int d = 1; d <= l.iZile && ore > 0; ++d)
            if (!l.IsNelucratoare(d)) {
                M().SetDayCode(iRand, d, std::to_string(std::min(ore, n)));
                ore -= std::min(ore, n);
            }
    }
};

} // namespace

TEST(StatDePlataDlg, NewMonthHasOneRowPerConventionAndTypesOnlyTheAmounts) {
    Luna m;
    EXPECT_EQ(m.g.GetColCount(), 9);
    EXPECT_EQ(m.g.GetRowCount(), 2);
    EXPECT_EQ(m.Cell(0, ColNol), "Nr. Ore Lucratoare (NOL)");
    EXPECT_EQ(m.Cell(0, ColSemnatura), "Semnatura");
    EXPECT_EQ(m.Cell(2, ColCnpLung), "100000000000002");
    EXPECT_EQ(m.Cell(2, ColNume), "IONESCU ANA");
    EXPECT_EQ(m.g.GetColWidth(ColCnpLung), 0);
    for (int c = 1; c <= 9; ++c)
        EXPECT_EQ(m.g.IsLocked(1, c), c != ColVenit && c != ColVenitCbfs && c != ColSemnatura) << c;
    // An amount is taken whole or not at all: whole lei, digits only; anything else is refused
    // with a message and the cell keeps what it had.
    platform::ScopedMessageRecorder boxes;
    const std::string before = m.Cell(1, ColVenit);
    for (const char* refused : {"12a3", "4050,50", "-5"})
        TypeIntoCell(m.g, 1, ColVenit, refused);
    EXPECT_EQ(m.Cell(1, ColVenit), before);
    EXPECT_EQ(boxes.messages().size(), 3u);
    TypeIntoCell(m.g, 1, ColVenit, "123");
    EXPECT_EQ(m.Cell(1, ColVenit), "123");
    // No row is offered that could never be given a personal code.
    EXPECT_EQ(m.pages.stat.findChild<QPushButton*>("adaugaLinie"), nullptr);
}

TEST(StatDePlataDlg, TheIncomeOfThePeriodFollowsTheHours) {
    Luna m;
    m.Hours(0, "8", 84);
    EXPECT_EQ(m.Cell(1, ColNol), "168");
    EXPECT_EQ(m.Cell(1, ColOre), "84");
    EXPECT_EQ(m.Cell(1, ColVenit), "0");    // an empty income becomes 0 once hours come
    EXPECT_EQ(m.Cell(2, ColVenit), "0");    // every row, with or without hours
    EXPECT_EQ(m.Cell(2, ColVenitConv), ""); // a row without NOL is left as it is
    m.pages.changes.clear();
    TypeIntoCell(m.g, 1, ColVenit, "3000");
    EXPECT_EQ(m.Cell(1, ColVenitConv), "1500");
    EXPECT_EQ(m.Cell(1, ColVenitCbfs), "0");
    EXPECT_EQ(m.pages.Rec(0)[slot::VENIT_BRUT_NOEL], "3000");
    EXPECT_EQ(m.pages.Rec(0)[slot::VENIT_BRUT_IN_CONVENTIE], "1500");
    EXPECT_EQ(m.pages.Rec(0)[slot::VENIT_BRUT_CBFS_CONV], "0");
    // One change, in which the person's law table took the income.
    ASSERT_EQ(m.pages.changes.size(), 1u);
    EXPECT_EQ(m.pages.changes[0].lege[0], std::vector<int>{0});
    m.pages.changes.clear();
    m.M().SetDayCode(0, 18, "1"); // one hour more, on a Monday still empty
    EXPECT_EQ(m.Cell(1, ColOre), "85");
    EXPECT_EQ(m.Cell(1, ColVenitConv), "1518"); // 1517.86
    EXPECT_EQ(m.pages.changes.size(), 1u);
    TypeIntoCell(m.g, 1, ColVenitCbfs, "250");
    EXPECT_EQ(m.pages.Rec(0)[slot::VENIT_BRUT_CBFS_CONV], "250");
    EXPECT_EQ(m.Cell(1, ColVenit), "3000"); // a typed income stays as typed
}

TEST(StatDePlataDlg, AnIncomeWithoutHoursReachesTheRecordAndTheCheckStopsTheSave) {
    Luna m;
    TypeIntoCell(m.g, 1, ColVenit, "3000");
    EXPECT_EQ(m.Cell(1, ColVenit), "3000");
    EXPECT_EQ(m.Cell(1, ColVenitConv), ""); // no hours to spread it over
    EXPECT_EQ(m.pages.Rec(0)[slot::VENIT_BRUT_NOEL], "3000");
    const RezultatValidare rez = m.M().Check();
    EXPECT_EQ(rez.strOprire.find("Persoana POPESCU ION nu are completat pontaj"), 0u)
        << rez.strOprire;
    EXPECT_EQ(rez.tabOprire, RezultatValidare::Tab::Pontaj);
}

TEST(StatDePlataDlg, OneTimesheetChangeRecomputesEveryRowItTouchesInOneChange) {
    Luna m;
    m.Hours(0, "7", 42);
    m.Hours(1, "7", 84);
    TypeIntoCell(m.g, 1, ColVenit, "3000");
    TypeIntoCell(m.g, 2, ColVenit, "4200");
    EXPECT_EQ(m.Cell(1, ColVenitConv), "857"); // 3000 / 147 * 42
    m.pages.changes.clear();
    m.pages.pontaj.OnAplicaNorma8(); // NOL 168 for both, the hours as typed
    ASSERT_EQ(m.pages.changes.size(), 1u);
    EXPECT_EQ(m.pages.changes[0].stat.size(), 2u);
    EXPECT_EQ(m.Cell(1, ColVenitConv), "750");
    EXPECT_EQ(m.Cell(2, ColVenitConv), "2100");
    EXPECT_EQ(m.pages.Rec(0)[slot::VENIT_BRUT_IN_CONVENTIE], "750");
    EXPECT_EQ(m.pages.Rec(1)[slot::VENIT_BRUT_IN_CONVENTIE], "2100");
}

TEST(StatDePlataDlg, RowsOfConventionsCannotBeRemovedAndAFinalizedMonthIsReadOnly) {
    Luna m;
    platform::ScopedMessageRecorder boxes;
    m.g.SetCurrentCell(1, ColVenit);
    m.pages.stat.OnEliminaLinie();
    EXPECT_EQ(boxes.lastText(), "Persoana POPESCU ION nu poate fi stearsa din lista\n"
                                "deoarece apare pe cel putin o conventie!");
    EXPECT_EQ(m.g.GetRowCount(), 2);
    EXPECT_EQ(m.pages.stat.HelpPane()->toPlainText().left(19), "Se introduce manual");
    testsupport::SaveMonth(m.M(), true);
    m.pages.Show(testsupport::LoadMonth({kCIF, 2024, 3}));
    EXPECT_TRUE(m.g.IsLocked(1, ColVenit));
    EXPECT_FALSE(m.pages.stat.findChild<QPushButton*>("eliminaLinie")->isEnabled());
    std::string strEroare;
    EXPECT_FALSE(m.M().SetIncome(0, "3000", strEroare));
    EXPECT_FALSE(m.M().SetDayCode(0, 4, "8"));
    EXPECT_EQ(m.Cell(1, ColVenit), "0");
    EXPECT_TRUE(m.pages.changes.empty());
}
