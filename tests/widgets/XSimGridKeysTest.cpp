// The grid under the keyboard: cursor moves and CellChanged, typing, committing and giving up
// edits, diacritics and locked cells (what the cells take: XSimGridTypedTest.cpp).

#include "GridTestSupport.h"

#include <QInputMethodEvent>

namespace {

// Formats a move as SignalLog records it, previous cell first: changed(2, 3, 4, 1) gives "changed
// 2,3>4,1".
std::string changed(int pr, int pc, int nr, int nc) {
    return QStringLiteral("changed %1,%2>%3,%4").arg(pr).arg(pc).arg(nr).arg(nc).toStdString();
}

// Formats an edit the same way: edited(2, 2) gives "edited 2,2".
std::string edited(int r, int c) {
    return QStringLiteral("edited %1,%2").arg(r).arg(c).toStdString();
}

using Events = std::vector<std::string>;

} // namespace

// Every test here starts from four data rows and four columns, whose cells read back as
// "R<row>C<col>", e.g. "R2C2".
class GridKeys : public ShownGrid {
protected:
    void SetUp() override {
        ShownGrid::SetUp();
        fill(grid, 4, 4);
    }
};

// The first event's previous cell is 0,0, so a fresh grid reports 0,0 as its start; a call naming
// the current cell and calls naming header or outside cells add nothing.
TEST_F(GridKeys, SetCurrentCellRaisesCellChangedWithThePreviousCell) {
    SignalLog log(grid);
    grid.SetCurrentCell(2, 3);
    grid.SetCurrentCell(4, 1);
    grid.SetCurrentCell(4, 1); // not a move
    grid.SetCurrentCell(0, 1); // header and outside cells are refused
    grid.SetCurrentCell(5, 1);
    EXPECT_EQ(log.events, (Events{changed(0, 0, 2, 3), changed(2, 3, 4, 1)}));
}

// One key press from a start cell, together with the cell where the cursor should end up.
struct MoveCase {
    const char* name;
    int row, col; // the start
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    int newRow, newCol; // where the cursor goes; the start again for no move
};

class GridMoves : public GridKeys, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(GridMoves, KeyMovesTheCursorAndReportsBothCells) {
    const MoveCase& m = GetParam();
    grid.SetCurrentCell(m.row, m.col);
    // The log starts after the set-up move, so only the key's own move is checked.
    SignalLog log(grid);
    press(grid, m.key, {}, m.mods);
    EXPECT_EQ(grid.currentIndex().row(), m.newRow);
    EXPECT_EQ(grid.currentIndex().column(), m.newCol);
    // A key that leaves the cursor where it was must raise no event at all.
    const Events expected = m.newRow == m.row && m.newCol == m.col
                                ? Events{}
                                : Events{changed(m.row, m.col, m.newRow, m.newCol)};
    EXPECT_EQ(log.events, expected);
}

// Each case is named by its name field, so names must stay unique and made only of letters, digits
// and underscores. The backtab case shows Shift+Tab from the first column going to the last column
// of the row above.
INSTANTIATE_TEST_SUITE_P(
    Keys, GridMoves,
    ::testing::Values(MoveCase{"down", 2, 2, Qt::Key_Down, {}, 3, 2},
                      MoveCase{"up", 2, 2, Qt::Key_Up, {}, 1, 2},
                      MoveCase{"up_at_first_row", 1, 2, Qt::Key_Up, {}, 1, 2},
                      MoveCase{"right", 2, 2, Qt::Key_Right, {}, 2, 3},
                      MoveCase{"left_at_first_column", 2, 1, Qt::Key_Left, {}, 2, 1},
                      MoveCase{"tab", 2, 2, Qt::Key_Tab, {}, 2, 3},
                      MoveCase{"tab_wraps_to_next_row", 2, 4, Qt::Key_Tab, {}, 3, 1},
                      MoveCase{"tab_stops_at_last_cell", 4, 4, Qt::Key_Tab, {}, 4, 4},
                      MoveCase{"backtab", 2, 1, Qt::Key_Backtab, Qt::ShiftModifier, 1, 4},
                      MoveCase{"enter_moves_down", 2, 2, Qt::Key_Return, {}, 3, 2},
                      MoveCase{"keypad_enter", 3, 3, Qt::Key_Enter, Qt::KeypadModifier, 4, 3},
                      MoveCase{"enter_at_last_row", 4, 2, Qt::Key_Return, {}, 4, 2}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

// Rows inserted or deleted move the current cell without any event: inserting one row at 1 shifts
// the cursor from row 3 to 4, deleting row 2 takes it back to 3, and deleting row 3 then removes
// its own row.
TEST_F(GridKeys, InsertingDeletingAndClearingRaiseNoCellChanged) {
    grid.SetCurrentCell(3, 2);
    SignalLog log(grid);
    grid.InsertRows(1, 1); // the current person moves to row 4
    EXPECT_EQ(grid.currentIndex().row(), 4);
    grid.DeleteRow(2);
    grid.DeleteRow(3); // the current row itself
    EXPECT_TRUE(log.events.empty());

    // The next move reports the cell the cursor was put on meanwhile.
    const QModelIndex now = grid.currentIndex();
    // After the deletions the cursor's cell may be invalid; it is read as 0,0, which the next
    // event then reports as the previous cell.
    grid.SetCurrentCell(1, 1);
    EXPECT_EQ(log.events, (Events{changed(now.isValid() ? now.row() : 0,
                                          now.isValid() ? now.column() : 0, 1, 1)}));
    // Clear adds no event, so the count stays at the one event from the move.
    grid.Clear(3);
    EXPECT_EQ(log.events.size(), 1u);
}

TEST_F(GridKeys, PrevRowFollowsTheRowWhenRowsAreInsertedAbove) {
    grid.SetCurrentCell(2, 2);
    SignalLog log(grid);
    // Two rows inserted at 1 push row 2 to row 4, so Down must report 4,2>5,2 rather than the old
    // row 2.
    grid.InsertRows(1, 2);
    press(grid, Qt::Key_Down);
    EXPECT_EQ(log.events, (Events{changed(4, 2, 5, 2)}));
}

TEST_F(GridKeys, TypingReplacesAndEnterCommitsAndMovesDown) {
    grid.SetCurrentCell(2, 2);
    SignalLog log(grid);
    // Typing opens an editor that replaces the text; the event order checks that the edit is
    // reported before the move that Enter makes.
    typeText(grid, "abc");
    ASSERT_NE(grid.activeEditor(), nullptr);
    EXPECT_EQ(grid.GetCellText(2, 2), "R2C2") << "nothing is stored before the commit";
    press(grid, Qt::Key_Return);
    EXPECT_EQ(grid.activeEditor(), nullptr);
    EXPECT_EQ(grid.GetCellText(2, 2), "abc");
    EXPECT_EQ(log.events, (Events{edited(2, 2), changed(2, 2, 3, 2)}));
}

TEST_F(GridKeys, EscapeGivesTheEditUp) {
    grid.SetCurrentCell(2, 2);
    SignalLog log(grid);
    typeText(grid, "xyz");
    press(grid, Qt::Key_Escape);
    EXPECT_EQ(grid.activeEditor(), nullptr);
    EXPECT_EQ(grid.GetCellText(2, 2), "R2C2");
    EXPECT_EQ(grid.currentIndex().row(), 2);
    EXPECT_TRUE(log.events.empty());
}

TEST_F(GridKeys, F2EditsInPlaceAndTabOrArrowsCommit) {
    grid.SetCurrentCell(2, 2);
    // F2 keeps the text and puts the caret at its end, so "9" gives "R2C29"; the "up" typed later
    // starts a new edit by typing, which replaces the text.
    press(grid, Qt::Key_F2);
    typeText(grid, "9");
    press(grid, Qt::Key_Tab);
    EXPECT_EQ(grid.GetCellText(2, 2), "R2C29");
    EXPECT_EQ(grid.currentIndex().column(), 3);

    typeText(grid, "up");
    press(grid, Qt::Key_Up);
    EXPECT_EQ(grid.GetCellText(2, 3), "up");
    EXPECT_EQ(grid.currentIndex().row(), 1);

    press(grid, Qt::Key_F2);
    // In "R1C3" Left puts the caret before "3", so "-" gives "R1C-3".
    press(grid, Qt::Key_Left); // moves the caret inside the text, not the cursor
    typeText(grid, "-");
    press(grid, Qt::Key_Return);
    EXPECT_EQ(grid.GetCellText(1, 3), "R1C-3");
}

TEST_F(GridKeys, MovingAwayCommitsBeforeCellChanged) {
    grid.SetCurrentCell(2, 2);
    SignalLog log(grid);
    typeText(grid, "77");
    // Moving the cursor from code commits the open edit first, so edited comes before changed.
    grid.SetCurrentCell(3, 3); // e.g. a page sending the user to a cell to correct
    EXPECT_EQ(grid.GetCellText(2, 2), "77");
    EXPECT_EQ(log.events, (Events{edited(2, 2), changed(2, 2, 3, 3)}));
}

TEST_F(GridKeys, CommitEditStoresWhatIsBeingTyped) {
    grid.SetCurrentCell(3, 1);
    SignalLog log(grid);
    typeText(grid, "4500");
    grid.CommitEdit(); // a save from the menu while the user is still in the cell
    EXPECT_EQ(grid.activeEditor(), nullptr);
    EXPECT_EQ(grid.GetCellText(3, 1), "4500");
    EXPECT_EQ(log.events, (Events{edited(3, 1)}));
    // A second CommitEdit with no open editor raises nothing.
    grid.CommitEdit(); // nothing open: nothing happens
    EXPECT_EQ(log.events.size(), 1u);
}

TEST_F(GridKeys, MouseClickMovesAndDoubleClickEdits) {
    SignalLog log(grid);
    const QModelIndex target = grid.model()->index(3, 2);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(target).center());
    // A single click only moves the cursor, and the previous cell it reports is the start, 0,0.
    EXPECT_EQ(log.events, (Events{changed(0, 0, 3, 2)}));
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(target).center());
    ASSERT_NE(grid.activeEditor(), nullptr);
    typeText(grid, "nou"); // the whole text is selected, so typing replaces it
    press(grid, Qt::Key_Return);
    EXPECT_EQ(grid.GetCellText(3, 2), "nou");
}

// Columns 1 and 3 are hidden. Left from 2 finds no visible column before it and stays. Right skips
// 3 to reach 4, and Tab from 4 wraps to row 3 at column 2, the first visible column.
TEST_F(GridKeys, HiddenColumnsAreSkipped) {
    grid.SetColWidth(1, 0); // the pages' hidden key column
    grid.SetColWidth(3, 0);
    grid.SetCurrentCell(2, 2);
    press(grid, Qt::Key_Left);
    EXPECT_EQ(grid.currentIndex().column(), 2);
    press(grid, Qt::Key_Right);
    EXPECT_EQ(grid.currentIndex().column(), 4);
    press(grid, Qt::Key_Tab);
    EXPECT_EQ(grid.currentIndex().row(), 3);
    EXPECT_EQ(grid.currentIndex().column(), 2);
}

TEST_F(GridKeys, UnchangedCommitRaisesNoCellEdited) {
    grid.SetCurrentCell(2, 2);
    // Typing the same text that is stored and then committing raises only the move, not edited.
    typeText(grid, "R2C2");
    SignalLog log(grid);
    press(grid, Qt::Key_Return);
    EXPECT_EQ(log.events, (Events{changed(2, 2, 3, 2)}));
}

TEST_F(GridKeys, DiacriticsAreTypedAndStored) {
    const QString name = QString::fromUtf8("Ăîâșț ȘȚÎÂ");
    grid.SetCurrentCell(2, 3);
    typeText(grid, name);
    press(grid, Qt::Key_Return);
    EXPECT_EQ(grid.GetCellText(2, 3), name);
    EXPECT_EQ(GetCellText(grid, 2, 3), "Ăîâșț ȘȚÎÂ");

    // A character composed by an input method (dead keys) starts the edit as well.
    grid.SetCurrentCell(1, 1);
    // A commit string sent with no key press must still open the editor, with "ș" already in it
    // before the "i".
    QInputMethodEvent composed;
    composed.setCommitString(QString::fromUtf8("ș"));
    QCoreApplication::sendEvent(&grid, &composed);
    ASSERT_NE(grid.activeEditor(), nullptr);
    typeText(grid, "i");
    press(grid, Qt::Key_Return);
    EXPECT_EQ(grid.GetCellText(1, 1), QString::fromUtf8("și"));
}

TEST_F(GridKeys, LockedCellsAreReachedButNotChanged) {
    // Scope 1 locks column 2, so only the Right move is logged; no key after it edits, clears or
    // moves the cursor.
    grid.SetLocked(1, 0, 2, 1);
    grid.SetCurrentCell(2, 1);
    SignalLog log(grid);
    press(grid, Qt::Key_Right);
    EXPECT_EQ(grid.currentIndex().column(), 2) << "a locked cell can be navigated to";
    typeText(grid, "R4"); // no edit, and no jump to a cell starting with these letters
    press(grid, Qt::Key_F2);
    press(grid, Qt::Key_Delete);
    press(grid, Qt::Key_Backspace);
    EXPECT_EQ(grid.activeEditor(), nullptr);
    EXPECT_EQ(grid.GetCellText(2, 2), "R2C2");
    EXPECT_EQ(log.events, (Events{changed(2, 1, 2, 2)}));
}

TEST_F(GridKeys, DeleteEmptiesAndBackspaceStartsAnEmptyEdit) {
    grid.SetCurrentCell(2, 2);
    SignalLog log(grid);
    // Delete empties the cell as a committed edit, raising edited without a move; Backspace opens
    // an empty editor that the typed "5" fills.
    press(grid, Qt::Key_Delete);
    EXPECT_EQ(grid.GetCellText(2, 2), "");
    grid.SetCurrentCell(3, 2);
    press(grid, Qt::Key_Backspace);
    typeText(grid, "5");
    press(grid, Qt::Key_Return);
    EXPECT_EQ(grid.GetCellText(3, 2), "5");
    EXPECT_EQ(log.events,
              (Events{edited(2, 2), changed(2, 2, 3, 2), edited(3, 2), changed(3, 2, 4, 2)}));
}

TEST_F(GridKeys, MergedCellsAreOneStopForTheCursor) {
    // Columns 2 and 3 of row 2 are one merged cell, so Right from it goes straight to column 4.
    grid.MergeCells(2, 2, 2, 3);
    grid.SetCurrentCell(2, 1);
    press(grid, Qt::Key_Right);
    EXPECT_EQ(grid.currentIndex().column(), 2);
    press(grid, Qt::Key_Right);
    EXPECT_EQ(grid.currentIndex().column(), 4);
}

TEST_F(GridKeys, FrozenSecondHeaderRowIsNotReachedByKeys) {
    grid.SetHeaderFreeze(1, 0);
    grid.SetCurrentCell(2, 2);
    press(grid, Qt::Key_Up);
    EXPECT_EQ(grid.currentIndex().row(), 2);
}

// Tab and Backtab skip locked cells. Here column 2, cell (3,3) and all of row 4 are locked. Tab
// from (3,1) passes columns 2 and 3 to reach (3,4), and Tab from (3,4) finds nothing editable
// after it and stays.
TEST_F(GridKeys, TabPassesOverReadOnlyCells) {
    grid.SetLocked(1, 0, 2, 1); // column 2
    grid.SetLocked(0, 3, 3, 1); // one cell
    grid.SetLocked(2, 4, 0, 1); // row 4 entirely
    struct Case {
        int row, col;
        Qt::Key key;
        int newRow, newCol;
    } cases[] = {
        {1, 1, Qt::Key_Tab, 1, 3},     {1, 4, Qt::Key_Tab, 2, 1},
        {3, 1, Qt::Key_Tab, 3, 4},     {2, 3, Qt::Key_Backtab, 2, 1},
        {2, 1, Qt::Key_Backtab, 1, 4}, {3, 4, Qt::Key_Tab, 3, 4}, // nothing editable after it
    };
    for (const Case& c : cases) {
        grid.SetCurrentCell(c.row, c.col);
        press(grid, c.key, {}, c.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(grid.currentIndex().row(), c.newRow) << c.row << "," << c.col;
        EXPECT_EQ(grid.currentIndex().column(), c.newCol) << c.row << "," << c.col;
    }
    // From an open edit too.
    grid.SetCurrentCell(1, 1);
    // The same skipping applies while an editor is open: Tab from (1,1) goes to column 3.
    press(grid, Qt::Key_F2);
    ASSERT_NE(grid.activeEditor(), nullptr);
    press(grid, Qt::Key_Tab);
    EXPECT_EQ(grid.currentIndex().column(), 3);
    // A grid with nothing editable lets Tab go on to the next control.
    grid.SetLocked(3, 0, 0, 1);
    grid.SetCurrentCell(1, 1);
    press(grid, Qt::Key_Tab);
    EXPECT_EQ(grid.currentIndex().column(), 1);
}
