// The conventions page on a real database with imported conventions: the month's list, the
// conventions the month holds, the wage fund and its contribution.
#include "entry/DateConventiiAngajatorDlg.h"
#include "EntryTestSupport.h"
#include "LunaTestSupport.h"
#include "WorkFolder.h"
#include "core/Queries.h"
#include "gui/MessageBox.h"
#include "widgets/XSimGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

using namespace lunatest;
using entrytest::Count;
using testsupport::StartedApp;

namespace {

const char* const kRangeFS = "Va rugam sa introduceti o valoare in intervalul [0,999999999999999]!";
const char* const kRangeTCAD = "Va rugam sa introduceti o valoare in intervalul [0,999999]!";

class ConventiiTest : public ::testing::Test {
protected:
    void SetUp() override {
        AddEmployer("12345678", "12", 1);
        AddEmployer("87654321", "40", 0);
        ImportConventii(DataFile("conventii_martie_2024.xml"), "12345678");
        // Another employer's running convention is never listed.
        ImportConventii("<exportKRENO><asigurat CIF=\"87654321\" CNP=\"1700101123456\" "
                        "CNP_CORECT=\"1700101123456\" NUME=\"Alt\" PRENUME=\"Angajator\" "
                        "STARE_PERS=\"0\" ID_MA=\"1\" TIP_MA=\"13\" DATA_START=\"2024-01-01\" "
                        "DATA_SFARSIT=\"2025-01-01\" STARE_MA=\"1\"/></exportKRENO>",
                        "87654321");
        SetConstant(2024, 3, "PROC_ANGAJATOR", 0.5);
    }

    std::string Cell(int r, int c) { return GetCellText(*p.conventii.Grid(), r, c); }

    // Types into the FS field the way a keyboard does, after emptying it, and leaves it with
    // Enter.
    void TypeFS(const QString& text) {
        QLineEdit* fs = p.conventii.FS();
        fs->selectAll();
        QTest::keyClick(fs, Qt::Key_Delete);
        QTest::keyClicks(fs, text);
        QTest::keyClick(fs, Qt::Key_Return);
    }

    StartedApp s;
    platform::ScopedMessageRecorder boxes;
    PaginiLuna p;
};

} // namespace

TEST_F(ConventiiTest, MonthListsExactlyTheConventionsRunningInIt) {
    p.NewMonth(2024, 3);
    CXSimGrid& g = *p.conventii.Grid();
    EXPECT_TRUE(boxes.messages().empty()) << boxes.lastText();

    const char* const titles[] = {"CIF",
                                  "CNP",
                                  "CNP_CORECT",
                                  "NUME",
                                  "PRENUME",
                                  "ID_PERS",
                                  "STARE_PERS",
                                  "STARE PERS",
                                  "DATA_STARE",
                                  "INFO_STARE",
                                  "DATA_PENS",
                                  "DATA_ANG",
                                  "CATEGORIE_PERS",
                                  "CATEGORIE PERS",
                                  "ID_MA",
                                  "TIP_MA",
                                  "TIP MA",
                                  "DATA_START",
                                  "DATA_SFARSIT",
                                  "DOC_NR",
                                  "DOC_DATA",
                                  "STARE_MA",
                                  "STARE MA",
                                  "DOC_NUME_PERS",
                                  "DOC_NUME_FUNCTIE",
                                  "TIPCM",
                                  "SUMA_BAZA_CALCUL_L116"};
    ASSERT_EQ(g.GetColCount(), 27);
    for (int c = 1; c <= 27; ++c) {
        EXPECT_EQ(Cell(0, c), titles[c - 1]);
        const bool hidden = c == 1 || c == 2 || c == 7 || c == 13 || c == 16 || c == 22;
        EXPECT_EQ(g.GetColWidth(c) == 0, hidden) << titles[c - 1];
    }

    // Ordered by measure type, then measure; ended on 29 February, closed and ceased are absent;
    // the one ending on 1 March and the one starting in April are present.
    ASSERT_EQ(g.GetRowCount(), 4);
    const char* const idMa[] = {"900040", "900020", "900030", "900041"};
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(Cell(r, 15), idMa[r - 1]);

    const std::vector<std::string> obrien = {
        "12345678",
        "2900202123457",
        "2900202123457",
        "O'Brien",
        "Mary-Ann",
        "700020",
        "0",
        "IN CONVENTIE",
        "2023-03-01",
        "d'Artagnan & co",
        "",
        "2023-03-01",
        "A45",
        "A45",
        "900020",
        "14",
        "Subventionare someri peste 45 ani, parinti unici, persoane cu handicap, persoane "
        "aproape de pensie - art. 85 din Legea nr. 76/2002",
        "2023-03-01",
        "2024-03-01",
        "20/2023",
        "2023-02-21",
        "2",
        "IN DERULARE",
        "Ion Pop",
        "Sef",
        "1",
        "3"};
    for (int c = 1; c <= 27; ++c)
        EXPECT_EQ(Cell(2, c), obrien[static_cast<size_t>(c - 1)]) << titles[c - 1];
    EXPECT_EQ(Cell(3, 4), "Ștefănescu");
    EXPECT_EQ(Cell(3, 3), "1990303123459");
    EXPECT_EQ(Cell(3, 8), "SUSPENDAT");
    EXPECT_EQ(Cell(3, 27), "1235");
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 27; ++c)
            EXPECT_TRUE(g.IsLocked(r, c));

    // The month holds the same conventions in the same order, slots 0..17 filled, none of the
    // hours and incomes yet.
    const month::ConventiiLuna& cache = p.M().Conventii();
    ASSERT_EQ(cache.Count(), 4);
    const __tagDATECONVENTIIANGAJATOR& rec = cache.Record(1);
    const std::vector<std::string> filled = {"2900202123457",
                                             "2900202123457",
                                             "O'Brien",
                                             "Mary-Ann",
                                             "700020",
                                             "2023-03-01",
                                             "2024-03-01",
                                             "",
                                             "2023-03-01",
                                             "A45",
                                             "900020",
                                             "14",
                                             "2",
                                             "0",
                                             "1",
                                             "3",
                                             "20/2023",
                                             "2023-02-21"};
    for (int i = 0; i < slot::Count; ++i)
        EXPECT_EQ(rec[i], i < 18 ? filled[static_cast<size_t>(i)] : std::string()) << "slot " << i;
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(cache.Record(r - 1)[slot::ID_MA], Cell(r, 15));

    // A person with two running conventions: two rows, two records, each with its document.
    EXPECT_EQ(Cell(1, 2), "5010404123459");
    EXPECT_EQ(Cell(4, 2), "5010404123459");
    EXPECT_EQ(cache.Find("5010404123459"), &cache.Record(0));
    std::string nr, data;
    EXPECT_TRUE(cache.GetDocument("900041", nr, data));
    EXPECT_EQ(nr, "41/2024");
    EXPECT_EQ(data, "2024-01-05");
    EXPECT_TRUE(cache.GetDocument("900040", nr, data));
    EXPECT_EQ(nr, "40/2023");
    EXPECT_FALSE(cache.GetDocument("900010", nr, data)); // ended before the month
    EXPECT_EQ(nr, "");
    EXPECT_EQ(data, "");

    EXPECT_EQ(p.conventii.Rata()->text(), "* 0.50% = ");
    EXPECT_EQ(p.conventii.FS()->text(), "0");
    EXPECT_EQ(p.conventii.TCAD()->text(), "0");
    const std::string log = s.Folder().ReadFile("vortapl.log");
    EXPECT_NE(log.find("WHERE A.CIF = '12345678' AND"), std::string::npos);
    EXPECT_NE(log.find("A.DATA_SFARSIT >= '2024-03-01' ORDER BY TIP_MA, ID_MA, CNP"),
              std::string::npos);

    // The next month lists what still runs in it: the convention that ended on 1 March is gone.
    p.NewMonth(2024, 4);
    ASSERT_EQ(g.GetRowCount(), 3);
    EXPECT_EQ(p.M().Conventii().Count(), 3);
    EXPECT_EQ(p.conventii.Rata()->text(), "* % = "); // no rate stored for April
}

TEST_F(ConventiiTest, WageFundIsTakenWhenTheFieldIsLeftAndGivesTheContribution) {
    p.NewMonth(2024, 3);
    QLineEdit* fs = p.conventii.FS();
    fs->selectAll();
    QTest::keyClicks(fs, "10000");
    EXPECT_EQ(p.M().FS(), 0); // nothing is taken while the number is being typed
    EXPECT_TRUE(p.schimbari.empty());
    QTest::keyClick(fs, Qt::Key_Return);
    EXPECT_EQ(p.conventii.TCAD()->text(), "50");
    EXPECT_EQ(p.M().FS(), 10000);
    EXPECT_EQ(p.M().TCAD(), 50);
    // One change of the month: the wage fund, and the summary that follows it.
    ASSERT_EQ(p.schimbari.size(), 1u);
    EXPECT_TRUE(p.schimbari[0].bFond);
    EXPECT_TRUE(p.schimbari[0].bCentralizator);
    // Leaving it again unchanged takes nothing again.
    QTest::keyClick(fs, Qt::Key_Return);
    EXPECT_EQ(p.schimbari.size(), 1u);

    TypeFS("1001");
    EXPECT_EQ(p.conventii.TCAD()->text(), "5"); // 5.005
    EXPECT_EQ(p.M().TCAD(), 5);
    EXPECT_TRUE(boxes.messages().empty()) << boxes.lastText();

    // Letters never reach the field.
    QTest::keyClicks(fs, "x");
    EXPECT_EQ(fs->text(), "1001");

    // A sixteenth digit is refused once, with the bounds written in full; the month keeps its
    // wage fund.
    boxes.clear();
    p.schimbari.clear();
    TypeFS("1000000000000000");
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_EQ(boxes.lastText(), kRangeFS);
    EXPECT_EQ(boxes.messages()[0].caption, "VORTAPL");
    EXPECT_EQ(boxes.messages()[0].icon, platform::Icon::Error);
    EXPECT_TRUE(p.schimbari.empty());
    EXPECT_EQ(p.M().FS(), 1001);

    // A number written with a decimal comma or grouping blanks (pasted whole) is refused too,
    // never read as the smaller number in front of the comma or the blank.
    for (const char* pasted : {"1000,5", "1 000", "7.5"}) {
        TypeFS("42");
        boxes.clear();
        fs->selectAll();
        fs->insert(pasted);
        QTest::keyClick(fs, Qt::Key_Return);
        EXPECT_EQ(fs->text(), pasted);
        EXPECT_EQ(boxes.lastText(), kRangeFS) << pasted;
        EXPECT_EQ(p.M().FS(), 42) << pasted;
    }
}

TEST_F(ConventiiTest, AWageFundAboveTenTimesThePayrollIsAskedFor) {
    p.NewMonth(2024, 3);
    std::string strEroare;
    ASSERT_TRUE(p.M().SetIncome(0, "1000", strEroare)) << strEroare;
    const char* const ask = "Fondul de salarii introdus (10001) este de peste zece ori totalul "
                            "statului de plata (1000).\nConfirmati valoarea?";
    boxes.queue(platform::Answer::No);
    TypeFS("10001");
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_EQ(boxes.lastText(), ask);
    EXPECT_EQ(boxes.messages()[0].buttons, platform::Buttons::YesNo);
    EXPECT_EQ(p.M().FS(), 0);
    EXPECT_EQ(p.conventii.FS()->text(), "0"); // the field shows what the month holds
    boxes.queue(platform::Answer::Yes);
    TypeFS("10001");
    EXPECT_EQ(p.M().FS(), 10001);
    boxes.clear();
    TypeFS("10000"); // ten times is no slip of the key
    EXPECT_TRUE(boxes.messages().empty()) << boxes.lastText();
    EXPECT_EQ(p.M().FS(), 10000);
}

TEST_F(ConventiiTest, WithoutTheRateTheContributionIsOutOfRangeUntilFSIsZero) {
    p.NewMonth(2024, 5); // no PROC_ANGAJATOR for May: the list yields -1
    TypeFS("100");
    EXPECT_EQ(p.conventii.TCAD()->text(), "-1");
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_EQ(boxes.lastText(), kRangeTCAD);
    // The month cannot be saved with it, and nothing of it is written.
    EXPECT_EQ(testsupport::SaveMonth(p.M()), kRangeTCAD);
    EXPECT_EQ(Count("SELECT COUNT(*) AS NR FROM ATO_RAPORTARE"), 0);
    // Clearing the wage fund brings TCAD back into its range.
    boxes.clear();
    TypeFS("0");
    EXPECT_TRUE(boxes.messages().empty()) << boxes.lastText();
    EXPECT_EQ(p.conventii.TCAD()->text(), "0");
    EXPECT_EQ(testsupport::SaveMonth(p.M()), "");
}

TEST_F(ConventiiTest, SavedMonthShowsItsWageFundAndFinalizedMonthIsReadOnly) {
    Exec("INSERT INTO ATO_RAPORTARE (AN, LN, CIF, FS, TCAD, COD_UNIC) VALUES (2024, 3, "
         "'12345678', 123456, 617, 4242)");
    p.LoadMonth(2024, 3);
    EXPECT_EQ(p.conventii.Grid()->GetRowCount(), 4);
    EXPECT_EQ(p.conventii.FS()->text(), "123456");
    EXPECT_EQ(p.conventii.TCAD()->text(), "617");
    EXPECT_EQ(p.M().FS(), 123456);
    EXPECT_EQ(p.M().TCAD(), 617);
    EXPECT_EQ(p.M().CodUnic(), 4242);
    EXPECT_FALSE(p.conventii.FS()->isReadOnly());

    Exec("UPDATE ATO_RAPORTARE SET STARE = 1");
    p.LoadMonth(2024, 3);
    EXPECT_TRUE(p.conventii.FS()->isReadOnly());
    QTest::keyClicks(p.conventii.FS(), "7");
    QTest::keyClick(p.conventii.FS(), Qt::Key_Return);
    EXPECT_EQ(p.conventii.FS()->text(), "123456");
    EXPECT_TRUE(p.schimbari.empty());
    EXPECT_TRUE(boxes.messages().empty()) << boxes.lastText();

    // A month added after it starts from an editable, empty wage fund.
    p.NewMonth(2024, 4);
    EXPECT_FALSE(p.conventii.FS()->isReadOnly());
    EXPECT_EQ(p.conventii.FS()->text(), "0");
    EXPECT_EQ(p.conventii.TCAD()->text(), "0");
    EXPECT_EQ(p.M().FS(), 0);
    EXPECT_EQ(p.M().TCAD(), 0);
}

TEST_F(ConventiiTest, SaveWritesTheWageFundWithOrWithoutConventions) {
    p.NewMonth(2024, 3);
    TypeFS("20000");
    Exec("INSERT INTO ATO_RAPORTARE (AN, LN, CIF) VALUES (2024, 3, '87654321')");
    ASSERT_EQ(testsupport::SaveMonth(p.M()), "");
    EXPECT_EQ(entrytest::Rows("SELECT CIF, FS, TCAD FROM ATO_RAPORTARE ORDER BY CIF",
                              {"CIF", "FS", "TCAD"}),
              (std::vector<std::vector<std::string>>{{"12345678", "20000", "100"},
                                                     {"87654321", "<null>", "<null>"}}));

    // A month without conventions keeps its wage fund too.
    Exec("DELETE FROM ATO_INFO_CONVENTII");
    p.NewMonth(2024, 3);
    EXPECT_EQ(p.conventii.Grid()->GetRowCount(), 0);
    TypeFS("5000");
    ASSERT_EQ(testsupport::SaveMonth(p.M()), "");
    EXPECT_EQ(entrytest::Rows("SELECT CIF, FS, TCAD FROM ATO_RAPORTARE ORDER BY CIF",
                              {"CIF", "FS", "TCAD"}),
              (std::vector<std::vector<std::string>>{{"12345678", "5000", "25"},
                                                     {"87654321", "<null>", "<null>"}}));
}

// Database errors are logged under the operation that met them and explained to the user.
TEST_F(ConventiiTest, DatabaseErrorsAreExplainedAndLogged) {
    Exec("DROP TABLE ATN_TIP_MA");
    Exec("ALTER TABLE ATO_RAPORTARE DROP TCAD");
    std::string strEroare;
    p.Show(month::Month::Load(theApp().m_db, {kCIF, 2024, 3}, testsupport::ContextAplicatie(),
                              strEroare));
    const std::string log = s.Folder().ReadFile("vortapl.log");
    for (const char* operatie : {"CSubventiiDlg::LoadFromDB()", "LoadDate (CString strCIF)"})
        EXPECT_NE(log.find(std::string("[ERR][") + operatie + "] oo-->> "), std::string::npos)
            << operatie;
    // One line for each part that could not be read, for the one box the shell shows.
    EXPECT_EQ(std::count(strEroare.begin(), strEroare.end(), '\n'), 1) << strEroare;
    EXPECT_EQ(p.conventii.Grid()->GetRowCount(), 0);
    EXPECT_EQ(p.M().Conventii().Count(), 0);
    EXPECT_TRUE(boxes.messages().empty()) << boxes.lastText();
}
