// The subsidy summary on a real database: its grid, the split the month computes from the
// wage fund and the law tables' totals after each change, the help by cell, and the save and
// load of the settlement row.
#include "entry/SubventiiDlg.h"
#include "EntryTestSupport.h"
#include "LunaTestSupport.h"
#include "WorkFolder.h"
#include "gui/MessageBox.h"
#include "widgets/XSimGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace lunatest;
using testsupport::StartedApp;

namespace {

using Texte = std::vector<std::vector<std::string>>;

// Columns 2 and 3 of rows 1..6.
Texte Amounts(CSubventiiDlg& dlg) {
    Texte t;
    for (int r = 1; r <= 6; ++r)
        t.push_back({GetCellText(*dlg.Grid(), r, 2), GetCellText(*dlg.Grid(), r, 3)});
    return t;
}

const Texte kZeros(6, {"0", "0"});

// Two persons in March 2024 (ISR 1000, 21 working days, rate 0.5 %), signed before 22 October
// 2013: an Art. 80 graduate of category B and a Law 116 young person with a salary of 1600
// hired in October 2013 (SMN 2000). Present the whole month, the graduate paid 3000 and the
// young person 20000: Art. 80 pays 1200 with an exemption of 15 (0.5 % of 3000), Law 116 pays
// 1500 (0.75 x SMN).
class SubventiiTest : public ::testing::Test {
protected:
    void SetUp() override {
        AddEmployer(kCIF, "12", 1);
        SetConstant(2024, 3, "PROC_ANGAJATOR", 0.5);
        SetConstant(2024, 3, "ISR", 1000);
        SetConstant(2024, 3, "ZILELUC", 21);
        SetConstant(2013, 10, "SMN", 2000);
        const char* const persoane[][6] = {
            // CNP LUNG, CNP, ID_MA, TIP_MA, category, salary
            {"100000000000001", "1800101123456", "900001", "13", "B", "0"},
            {"100000000000002", "1800202123457", "900002", "22", "A", "1600"},
        };
        for (const auto& c : persoane) {
            __tagDATECONVENTIIANGAJATOR r;
            r.values = {c[0],         c[1], "Popescu",    "Ion", "7000",   "2013-11-01",
                        "2030-12-31", "",   "2013-10-05", c[4],  c[2],     c[3],
                        "1",          "0",  "0",          c[5],  "1/2013", "2013-10-21"};
            testsupport::SaveConvention(theApp().m_db, kCIF, r);
        }
        p = std::make_unique<PaginiLuna>();
        p->NewMonth(2024, 3);
    }

    void TypeFS(const QString& text) {
        QLineEdit* fs = p->conventii.FS();
        fs->selectAll();
        QTest::keyClick(fs, Qt::Key_Delete);
        QTest::keyClicks(fs, text);
        QTest::keyClick(fs, Qt::Key_Return);
    }

    // The timesheet and the payroll worked as the class comment says.
    void Work() {
        month::Month& m = p->M();
        std::string strEroare;
        m.ApplyNorm8();
        m.MarkPresent();
        m.SetIncome(0, "3000", strEroare);
        m.SetIncome(1, "20000", strEroare);
    }
    // Every working day of the person an unexcused absence: no hours.
    void Absent(int iRand) {
        const LunaLucru& l = p->M().Luna();
        for (int d = 1; d <= l.iZile; ++d)
            if (!l.IsNelucratoare(d))
                p->M().SetDayCode(iRand, d, "0");
    }

    StartedApp s;
    platform::ScopedMessageRecorder boxes;
    std::unique_ptr<PaginiLuna> p;
};

} // namespace

TEST_F(SubventiiTest, GridWithTheLabelsOfTheEmployersCounty) {
    CXSimGrid& g = *p->subventii.Grid();
    ASSERT_EQ(g.GetRowCount(), 7);
    ASSERT_EQ(g.GetColCount(), 3);
    EXPECT_EQ(GetCellText(g, 0, 1), "Subventii si scutiri");
    EXPECT_EQ(GetCellText(g, 0, 2), "Recuperata prin deducere din contributia datorata");
    EXPECT_EQ(GetCellText(g, 0, 3), "De restituit de la Bugetul Asigurarilor pentru Somaj");
    EXPECT_EQ(GetCellText(g, 1, 1), "Subventii conform Art.80 din Legea nr. 76/2002, cu "
                                    "modificarile si completarile ulterioare");
    EXPECT_EQ(GetCellText(g, 5, 1), "Subventii in baza Legii nr. 116/2002 si a Normelor "
                                    "metodologice aprobate prin HG nr. 1.149/2002");
    EXPECT_EQ(GetCellText(g, 6, 1), "C.5.10.Subventii conform art. 1 din Legea nr. 72/2007");
    EXPECT_EQ(Amounts(p->subventii), kZeros);
    EXPECT_EQ(g.GetRowHeight(0), 70);
    for (int r = 1; r <= 6; ++r) // as laid out, or taller where a label needs more lines
        EXPECT_GE(g.GetRowHeight(r), 60);
    EXPECT_GT(g.GetRowHeight(2), 60) << "the longest label is shown whole, not cut";
    EXPECT_EQ(g.GetRowHeight(7), 0);
    EXPECT_EQ(g.GetColWidth(1), 250);
    EXPECT_EQ(g.GetColWidth(2), 100);
    EXPECT_EQ(g.GetColWidth(3), 100);
    const QColor back[] = {{255, 155, 0},  {255, 155, 0},   {255, 255, 55},
                           {255, 255, 55}, {255, 255, 105}, {255, 255, 205}};
    for (int r = 1; r <= 6; ++r)
        for (int c = 1; c <= 3; ++c) {
            const QModelIndex i = g.model()->index(r, c);
            EXPECT_EQ(i.data(Qt::BackgroundRole).value<QBrush>().color(), back[r - 1]);
            EXPECT_EQ(i.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(128, 0, 0));
            EXPECT_TRUE(i.data(Qt::FontRole).value<QFont>().bold());
            EXPECT_TRUE(g.IsLocked(r, c));
        }
    EXPECT_EQ(g.currentIndex().row(), 7);
    EXPECT_EQ(g.currentIndex().column(), 1);

    // Help by cell: the stored column of an amount, nothing elsewhere.
    g.SetCurrentCell(2, 3);
    EXPECT_EQ(p->subventii.Ajutor()->text(), "SUB80144RES");
    g.SetCurrentCell(5, 2);
    EXPECT_EQ(p->subventii.Ajutor()->text(), "SUB116REC");
    g.SetCurrentCell(5, 1);
    EXPECT_EQ(p->subventii.Ajutor()->text(), "");

    // The county with code "21" numbers its rows.
    CSubventiiDlg numbered;
    numbered.ShowEmployer("21");
    CXSimGrid& n = *numbered.Grid();
    EXPECT_EQ(GetCellText(n, 1, 1), "C5.1.Subventii conform Art.80 din Legea nr. 76/2002, cu "
                                    "modificarile si completarile ulterioare");
    EXPECT_EQ(GetCellText(n, 4, 1),
              "C5.4.Scutire de la plata contributiei datorate de angajator, conform Art.85 "
              "alin.(1) din Legea nr. 76/2002, cu modificarile si completarile ulterioare");
    EXPECT_EQ(GetCellText(n, 5, 1),
              "C5.6.Subventii in baza Legii nr. 116/2002 sau a art. 93^4 din Legea 76/2002");
    EXPECT_EQ(GetCellText(n, 6, 1), "C.5.10.Subventii conform art. 1 din Legea nr. 72/2007");
}

// The rate 0.5 % makes TCAD 1000 of FS 200000 and 600 of FS 120000. What TCAD leaves after
// the exemption goes first to Law 116 for its share of all subsidies, then to Art. 80.
TEST_F(SubventiiTest, SplitFollowsTheWageFundAndTheTotalsAfterEachChange) {
    Work();
    EXPECT_EQ(Amounts(p->subventii), kZeros); // FS still 0

    TypeFS("200000"); // 985 left: 547 to Law 116 (1500 of 2700), 438 to Art. 80
    EXPECT_EQ(p->M().TCAD(), 1000);
    EXPECT_EQ(
        Amounts(p->subventii),
        (Texte{{"438", "762"}, {"15", "0"}, {"0", "0"}, {"0", "0"}, {"547", "953"}, {"0", "0"}}));

    TypeFS("120000"); // 585 left: 325 and 260
    EXPECT_EQ(
        Amounts(p->subventii),
        (Texte{{"260", "940"}, {"15", "0"}, {"0", "0"}, {"0", "0"}, {"325", "1175"}, {"0", "0"}}));

    // The exemption above TCAD: every subsidy refunded, the exemption still deducted.
    TypeFS("2000");
    EXPECT_EQ(
        Amounts(p->subventii),
        (Texte{{"0", "1200"}, {"15", "0"}, {"0", "0"}, {"0", "0"}, {"0", "1500"}, {"0", "0"}}));

    // A scheme whose total falls to 0 shows 0: Art. 80 takes all that is left.
    TypeFS("200000");
    Absent(1);
    EXPECT_EQ(Amounts(p->subventii),
              (Texte{{"985", "215"}, {"15", "0"}, {"0", "0"}, {"0", "0"}, {"0", "0"}, {"0", "0"}}));

    // No subsidy at all: nothing is divided by zero, and the exemption of what was paid (the
    // sick leave from the wage fund, 1000) is still deducted.
    std::string strEroare;
    Absent(0);
    ASSERT_TRUE(p->M().SetIncomeCbfs(0, "1000", strEroare)) << strEroare;
    EXPECT_EQ(Amounts(p->subventii),
              (Texte{{"0", "0"}, {"5", "0"}, {"0", "0"}, {"0", "0"}, {"0", "0"}, {"0", "0"}}));

    // FS 0 resets every amount even while the law tables hold totals.
    TypeFS("0");
    EXPECT_EQ(Amounts(p->subventii), kZeros);
}

TEST_F(SubventiiTest, SavedMonthComesBackAsSavedAndAFinalizedOneAsItWasFinalized) {
    Work();
    TypeFS("120000");
    const Texte split = Amounts(p->subventii);
    ASSERT_EQ(testsupport::SaveMonth(p->M()), "");
    Exec("UPDATE ATO_RAPORTARE SET COD_UNIC = 31337 WHERE AN = 2024 AND LN = 3");
    EXPECT_TRUE(boxes.messages().empty()) << boxes.lastText();
    const std::vector<std::string> cols = {"SUB80REC",  "SUB80RES",  "SUB80144REC", "SUB80144RES",
                                           "SUB85REC",  "SUB85RES",  "SUB85144REC", "SUB85144RES",
                                           "SUB116REC", "SUB116RES", "SUB172REC",   "SUB172RES",
                                           "FS",        "TCAD"};
    const auto stored = entrytest::Rows(
        "SELECT * FROM ATO_RAPORTARE WHERE AN = 2024 AND LN = 3 AND CIF = '12345678'", cols);
    ASSERT_EQ(stored.size(), 1u);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(std::stod(stored[0][static_cast<size_t>(i)]),
                  std::stod(split[static_cast<size_t>(i / 2)][static_cast<size_t>(i % 2)]))
            << cols[static_cast<size_t>(i)];
    EXPECT_EQ(std::stod(stored[0][12]), 120000);
    EXPECT_EQ(std::stod(stored[0][13]), 600);

    // The program restarted on the saved month: the stored split, FS and TCAD, the code.
    PaginiLuna fresh;
    fresh.LoadMonth(2024, 3);
    EXPECT_EQ(Amounts(fresh.subventii), split);
    EXPECT_EQ(fresh.conventii.FS()->text(), "120000");
    EXPECT_EQ(fresh.conventii.TCAD()->text(), "600");
    EXPECT_EQ(fresh.M().FS(), 120000);
    EXPECT_EQ(fresh.M().TCAD(), 600);
    EXPECT_EQ(fresh.M().CodUnic(), 31337);

    // Saved again it replaces itself; finalized, it shows what it was finalized with and
    // takes no change.
    ASSERT_EQ(testsupport::SaveMonth(fresh.M(), true), "");
    EXPECT_EQ(entrytest::Count("SELECT COUNT(*) AS NR FROM ATO_RAPORTARE"), 1);
    PaginiLuna finalized;
    finalized.LoadMonth(2024, 3);
    ASSERT_TRUE(finalized.M().Finalizata());
    EXPECT_EQ(Amounts(finalized.subventii), split);
    std::string strEroare;
    EXPECT_FALSE(finalized.M().SetWageFund(0, strEroare));
    EXPECT_EQ(Amounts(finalized.subventii), split);
}
