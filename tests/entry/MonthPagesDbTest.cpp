// Saving and loading the timesheet and the payroll of a month, on a real database.
#include "EntryTestSupport.h"
#include "MonthPagesSupport.h"
#include "WorkFolder.h"
#include "core/Database.h"
#include "core/DetailId.h"
#include "entry/PontajGrid.h"
#include "entry/StatDePlataGrid.h"
#include "gui/MessageBox.h"
#include "widgets/XSimGrid.h"

#include <gtest/gtest.h>

using namespace entrytest;
using namespace monthtest;
using testsupport::StartedApp;

namespace {

// Both conventions run from 2020 to 2030, so every month these tests add lies wholly inside them.
const Persoana kIon{"100000000000001", "1800101123456", "O'BRIEN", "ION",
                    {2020, 1, 1},      {2030, 12, 31}};
const Persoana kAna{"100000000000002", "2800101123456", "IONESCU", "ANA",
                    {2020, 1, 1},      {2030, 12, 31}};

// Reads the grid as text from firstRow to the last row, both counted inclusively, and from column
// 1 to the last column, so the row-number column 0 is left out. Timesheet callers pass 2, skipping
// the day-number row; payroll callers pass 1.
std::vector<std::vector<std::string>> Texts(CXSimGrid& g, int firstRow) {
    std::vector<std::vector<std::string>> rows;
    for (int r = firstRow; r <= g.GetRowCount(); ++r) {
        rows.emplace_back();
        for (int c = 1; c <= g.GetColCount(); ++c)
            rows.back().push_back(GetCellText(g, r, c));
    }
    return rows;
}

// The app member is built before the body runs, so the detail ids are reset and the CIF set on a
// started app before any month is added.
struct Db {
    StartedApp app;
    Db() {
        core::ResetDetailIds();
        theApp().m_strCIF = kCIF;
    }
};

// A month typed in: norms, days, incomes, a signature, and a row added by hand.
void TypeMonth(Pages& p, int an, int ln) {
    // ZILELUC is stored before the month is added, so the NOL figures are computed with 20 working
    // days.
    SetZileLuc(an, ln, 20);
    p.Show(testsupport::AddMonth({kCIF, an, ln}));
    CXSimGrid& g = *p.pontaj.Grid();
    p.pontaj.OnAplicaNorma8();
    p.pontaj.OnMarcheazaPrezent();
    // D is 28 for February 2023 and 31 for March 2024, and every column after the days moves with
    // it.
    const int D = p.M().Luna().iZile;
    TypeIntoCell(g, 2, pontaj::ColZi(D), "-4");
    // Month indexes count persons from 0, while grid row 2 is the first person, so index 1 is Ana
    // in grid row 3.
    p.M().SetNorm(1, "7");
    p.M().SetDayCode(1, 2, "-2");
    p.M().SetDayCode(1, 6, "-3");
    // The hand-added row becomes grid row 4, after the two persons' rows.
    p.pontaj.OnAdaugaLinie();
    TypeIntoCell(g, 4, pontaj::ColCnp, "1900101123456");
    TypeIntoCell(g, 4, pontaj::ColNume, "MANUAL VASILE");
    TypeIntoCell(g, 4, pontaj::ColNorma(D), "8");
    // The payroll holds only the two persons, in rows 1 and 2; the hand-added row has no payroll
    // row.
    CXSimGrid& s = *p.stat.Grid();
    TypeIntoCell(s, 1, statplata::ColVenit, "3000");
    TypeIntoCell(s, 2, statplata::ColVenit, "2500");
    TypeIntoCell(s, 2, statplata::ColVenitCbfs, "120");
    TypeIntoCell(s, 1, statplata::ColSemnatura, "semnat");
}

} // namespace

TEST(MonthPagesDb, BothGridsComeBackAsSavedIn28And31DayMonths) {
    // Each pass makes its own Db, so the counts below cover only the month saved in that pass.
    for (auto [an, ln] : {std::pair{2023, 2}, std::pair{2024, 3}}) {
        Db db;
        SaveConventions({kIon, kAna});
        std::vector<std::vector<std::string>> pontaj, stat;
        {
            // These pages are destroyed at the end of the block, so the load further on fills new
            // pages.
            Pages p;
            TypeMonth(p, an, ln);
            // The grid texts are taken before the save, and the loaded grids must match them
            // exactly.
            pontaj = Texts(*p.pontaj.Grid(), 2);
            stat = Texts(*p.stat.Grid(), 1);
            ASSERT_EQ(testsupport::SaveMonth(p.M()), "");
        }
        // Three timesheet rows, for the two persons and the hand-added row, but only two payroll
        // rows.
        EXPECT_EQ(Count("SELECT COUNT(*) AS NR FROM ATO_RAPORTARE_PONTAJ"), 3);
        EXPECT_EQ(Count("SELECT COUNT(*) AS NR FROM ATO_RAPORTARE_STATDEPLATA"), 2);
        // The hand-added row is stored without a key, its weekend "X" as 0.
        EXPECT_EQ(Rows("SELECT CNP, Z01, NORMA FROM ATO_RAPORTARE_PONTAJ WHERE NUME = ?",
                       {"CNP", "NORMA"}, {std::string("MANUAL VASILE")}),
                  (std::vector<std::vector<std::string>>{{"0", "8"}}));

        // Fresh pages, so nothing typed before the save can show through.
        Pages p;
        p.Show(testsupport::LoadMonth({kCIF, an, ln}));
        const int D = p.M().Luna().iZile;
        EXPECT_EQ(D, ln == 2 ? 28 : 31);
        EXPECT_EQ(Texts(*p.pontaj.Grid(), 2), pontaj) << an << "-" << ln;
        EXPECT_EQ(Texts(*p.stat.Grid(), 1), stat) << an << "-" << ln;
        EXPECT_EQ(GetCellText(*p.pontaj.Grid(), 4, 0), "3"); // every loaded row is numbered
        // The records carry the stored figures for the law tables.
        EXPECT_EQ(p.Rec(1)[slot::NORMA], "7");
        // NOL is ZILELUC times the norm: 20 * 7 = 140.
        EXPECT_EQ(p.Rec(1)[slot::NOL], "140");
        // pontaj[1] is grid row 3, since Texts began at row 2, and the column number is lowered by
        // 1 because Texts began at column 1.
        EXPECT_EQ(p.Rec(1)[slot::ORE_CBFS], pontaj[1][size_t(pontaj::ColCbfs(D) - 1)]);
        EXPECT_EQ(p.Rec(1)[slot::ORE_LUCRATE_IN_CONVENTIE],
                  pontaj[1][size_t(pontaj::ColLucrate(D) - 1)]);
        EXPECT_EQ(p.Rec(1)[slot::VENIT_BRUT_NOEL], "2500");
        EXPECT_EQ(p.Rec(1)[slot::VENIT_BRUT_CBFS_CONV], "120");
        // stat[0] is Ion's payroll row, which was given an income of 3000.
        EXPECT_EQ(p.Rec(0)[slot::VENIT_BRUT_IN_CONVENTIE], stat[0][statplata::ColVenitConv - 1]);
        // The hand-added row is one again: its name can still be typed.
        EXPECT_EQ(GetCellText(*p.pontaj.Grid(), 4, pontaj::ColCnpLung), "");
        EXPECT_FALSE(p.pontaj.Grid()->IsLocked(4, pontaj::ColNume));
    }
}

// Only the month's header record is stored here, with no timesheet or payroll rows under it.
TEST(MonthPagesDb, ASavedMonthWithoutRowsLoadsOnlyItsHeader) {
    Db db;
    Exec("INSERT INTO ATO_RAPORTARE (AN, LN, CIF, STARE) VALUES (2024, 3, ?, 0)", {kCIF});
    SaveConventions({kIon});
    Pages p;
    p.Show(testsupport::LoadMonth({kCIF, 2024, 3}));
    // The single timesheet row is the day-number row; the payroll has no rows but still keeps its
    // 9 columns.
    EXPECT_EQ(p.pontaj.Grid()->GetRowCount(), 1);
    EXPECT_EQ(p.stat.Grid()->GetRowCount(), 0);
    EXPECT_EQ(p.stat.Grid()->GetColCount(), 9);
}

TEST(MonthPagesDb, EmptyCellsAreSavedAsZero) {
    Db db;
    SaveConventions({kIon});
    Pages p;
    // With one convention, each table gets exactly one row, and every figure in it is empty.
    p.Show(testsupport::AddMonth({kCIF, 2024, 3})); // nothing computed, nothing typed
    ASSERT_EQ(testsupport::SaveMonth(p.M()), "");
    EXPECT_EQ(Rows("SELECT * FROM ATO_RAPORTARE_PONTAJ",
                   {"Z01", "Z02", "MAX_PE_PERIOADA", "NORMA", "NOEL"}),
              (std::vector<std::vector<std::string>>{{"0", "0", "0", "0", "0"}}));
    // Empty figures become "0", while the signature is stored as an empty text.
    EXPECT_EQ(Rows("SELECT * FROM ATO_RAPORTARE_STATDEPLATA",
                   {"NOEL", "VENIT_BRUT_NOEL", "VENIT_BRUT_IN_CONVENTIE", "SEMNATURA"}),
              (std::vector<std::vector<std::string>>{{"0", "0", "0", ""}}));
}

TEST(MonthPagesDb, ARowWithoutAValidPersonalCodeFailsTheSave) {
    Db db;
    SaveConventions({kIon});
    Pages p;
    p.Show(testsupport::AddMonth({kCIF, 2024, 3}));
    p.pontaj.OnAdaugaLinie();
    EXPECT_EQ(testsupport::SaveMonth(p.M()), "CNP lipsa pe linia 2");
    EXPECT_NE(db.app.Folder()
                  .ReadFile("vortapl.log")
                  .find("[ERR][CPontajDlg::SaveData(IBPP::Transaction& tr)] oo-->> "),
              std::string::npos);
    // A failed save stores nothing, not even the month's header.
    EXPECT_EQ(Count("SELECT COUNT(*) AS NR FROM ATO_RAPORTARE_PONTAJ"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) AS NR FROM ATO_RAPORTARE"), 0);

    // A code that is no number is refused as it is typed, never stored.
    platform::ScopedMessageRecorder boxes;
    // The code contains a letter, so an error box refuses it and the cell stays empty; the save
    // then fails exactly as before.
    TypeIntoCell(*p.pontaj.Grid(), 3, pontaj::ColCnp, "19001A");
    EXPECT_EQ(boxes.lastText(), "CNP-ul se scrie cu cel mult 13 cifre: 19001A");
    EXPECT_EQ(boxes.messages().back().icon, platform::Icon::Error);
    EXPECT_EQ(GetCellText(*p.pontaj.Grid(), 3, pontaj::ColCnp), "");
    EXPECT_EQ(testsupport::SaveMonth(p.M()), "CNP lipsa pe linia 2");
}

TEST(MonthPagesDb, ANewMonthTakesTheNormsOfTheLastSavedMonth) {
    Db db;
    SaveConventions({kIon, kAna});
    {
        Pages p;
        // Norm 8 comes from OnAplicaNorma8 and Ana's 7 from SetNorm, both saved with January 2024.
        TypeMonth(p, 2024, 1); // Ion 8, Ana 7
        ASSERT_EQ(testsupport::SaveMonth(p.M()), "");
    }
    {
        // December 2023 is saved after January, yet its norms of 6 are not taken: the new month
        // follows the later month by date, not the later save.
        Pages p; // an earlier month with other norms
        p.Show(testsupport::AddMonth({kCIF, 2023, 12}));
        for (int i : {0, 1})
            p.M().SetNorm(i, "6");
        ASSERT_EQ(testsupport::SaveMonth(p.M()), "");
    }
    // Ana's convention is a new one (another key): she is found by her personal code.
    Exec("DELETE FROM ATO_INFO_CONVENTII WHERE CNP = 100000000000002");
    SaveConventions(
        {Persoana{"100000000000099", kAna.cnp, "IONESCU", "ANA", {2024, 2, 1}, {2030, 12, 31}},
         Persoana{
             "100000000000003", "1700101123456", "NOU", "NICU", {2024, 2, 1}, {2030, 12, 31}}});
    Pages p;
    p.Show(testsupport::AddMonth({kCIF, 2024, 2}));
    // February 2024 has 29 days.
    const int D = 29;
    CXSimGrid& g = *p.pontaj.Grid();
    EXPECT_EQ(GetCellText(g, 2, pontaj::ColNume), "O'BRIEN ION");
    EXPECT_EQ(GetCellText(g, 2, pontaj::ColNorma(D)), "8");
    EXPECT_EQ(GetCellText(g, 3, pontaj::ColNorma(D)), "7");
    // NICU has no earlier month, so his norm stays empty, and so does his maximum.
    EXPECT_EQ(GetCellText(g, 4, pontaj::ColNorma(D)), "");
    // A norm taken over is computed with at once: 21 working days in February 2024.
    EXPECT_EQ(GetCellText(g, 2, pontaj::ColMax(D)), "168");
    EXPECT_EQ(GetCellText(g, 3, pontaj::ColMax(D)), "147");
    EXPECT_EQ(GetCellText(g, 4, pontaj::ColMax(D)), "");
    // Rec(1) is Ana's record, holding the norm taken over from January.
    EXPECT_EQ(p.Rec(1)[slot::NORMA], "7");
}
