// The main window's tab keys, wherever the focus is in its window: on the tab strip, in a grid,
// in a grid cell being edited.

#include "widgets/TabStrip.h"
#include "GridTestSupport.h"

#include <QVBoxLayout>

TEST(TabStrip, CtrlTabAndCtrlPageKeysChangeTabsFromAGridToo) {
    QWidget window;
    auto* strip = new CTabStrip(&window);
    for (const char* title : {"Centralizator", "Conventii", "Pontaj"})
        strip->AddTab(title);
    auto* grid = new CXSimGrid(&window);
    fill(*grid, 2, 2);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(strip);
    layout->addWidget(grid);
    window.resize(600, 300);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    grid->setFocus();
    grid->SetCurrentCell(1, 1);

    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        bool editing; // a cell editor is open when the key comes
        int tab;      // the tab after the key
    } cases[] = {
        {Qt::Key_Tab, Qt::ControlModifier, false, 1},
        {Qt::Key_PageDown, Qt::ControlModifier, true, 2},
        {Qt::Key_Tab, Qt::ControlModifier, false, 0}, // round from the last to the first
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, false, 2},
        {Qt::Key_PageUp, Qt::ControlModifier, true, 1},
        {Qt::Key_PageUp, Qt::ControlModifier, false, 0},
    };
    for (const Case& c : cases) {
        if (c.editing) {
            press(*grid, Qt::Key_F2);
            ASSERT_NE(grid->activeEditor(), nullptr);
        }
        press(*grid, c.key, {}, c.mods);
        EXPECT_EQ(strip->Current(), c.tab) << int(c.key) << (c.editing ? " editing" : "");
        EXPECT_EQ(grid->currentIndex().row(), 1) << "the key is the window's, not the grid's";
        EXPECT_EQ(grid->currentIndex().column(), 1);
        grid->CommitEdit();
    }
}
