// Every figure whole: fitted columns follow the texts written into them later (totals), the
// fitting of many rows finds the widest text without measuring every one, header rows grow to
// their titles wrapped at narrow columns, and word-wrapped rows to their long labels.

#include "GridTestSupport.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>

namespace {

// The widest a text needs in the grid's font (bold or not), padding aside.
int advance(const CXSimGrid& grid, const QString& text, bool bold = false) {
    QFont f = grid.font();
    f.setBold(bold);
    int widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, QFontMetrics(f).horizontalAdvance(line));
    return widest;
}

// The height a header title needs at the column's width, as the header draws it.
int wrappedHeight(const CXSimGrid& grid, const QString& text, int width) {
    return grid.fontMetrics()
               .boundingRect(QRect(0, 0, width - 6, 10000), Qt::TextWordWrap, text)
               .height() +
           2;
}

} // namespace

TEST(GridSizes, AFittedColumnGrowsToTextsWrittenLaterButNeverCutsOrShrinks) {
    CXSimGrid grid;
    fill(grid, 4, 4);
    for (int r = 1; r <= 4; ++r)
        grid.SetCellText(r, 2, "600");
    grid.SetCellText(4, 1, "TOTAL SUME PLATITE");
    grid.MergeCells(4, 1, 4, 2); // a total row's label spread over two columns
    grid.SetColWidth(4, 0);
    grid.AutoFitColumns(0, 1, grid.GetRowCount(), grid.GetColCount());
    const int before = grid.GetColWidth(2);

    // The total is written after the fitting, in bold, as the law tables write theirs.
    grid.SetCellText(3, 2, "2250000");
    grid.SetRangeFont(3, 1, 3, 3, QColor(0, 0, 0), true);
    EXPECT_GT(grid.GetColWidth(2), advance(grid, "2250000", true));
    grid.SetCellText(3, 2, "1");
    EXPECT_GT(grid.GetColWidth(2), advance(grid, "2250000", true)) << "a column never shrinks";

    // Under the redraw bracket too, and for a name typed into a row added by hand.
    grid.SetRedraw(false);
    const QString name = QString::fromUtf8("Popescu-Ionescu Ștefan Alexandru");
    grid.SetCellText(2, 3, name);
    grid.SetRedraw(true);
    EXPECT_GT(grid.GetColWidth(3), advance(grid, name));

    const int label = grid.GetColWidth(1);
    grid.SetCellText(4, 1, "TOTAL SUME PLATITE SI SCUTIRI ACORDATE ANGAJATORULUI");
    EXPECT_EQ(grid.GetColWidth(1), label) << "a text spread over columns says nothing of one";
    grid.SetCellText(1, 4, name);
    EXPECT_EQ(grid.GetColWidth(4), 0) << "a hidden column stays hidden";
    EXPECT_GE(before, advance(grid, "600"));

    // A column never fitted keeps the width the page gave it.
    grid.InsertCols(5, 1);
    grid.SetColWidth(5, 24);
    grid.SetCellText(1, 5, name);
    EXPECT_EQ(grid.GetColWidth(5), 24);
}

TEST(GridSizes, FittingManyRowsFindsTheWidestTextAsMeasuringEveryOneWould) {
    // Texts of one length differ in width (i against W), kerning pairs, diacritics, lines.
    const QStringList texts = {
        "iiiiiiiiiiiiiiiiiiii",
        "WWWWWWWWWWWW",
        "AVAVAVAVAVAVAVAV",
        "1111111111111",
        "8888888888888",
        QString::fromUtf8("ȘȚÂÎĂșțâîă ȘȚÂÎĂ"),
        "To Ty Tr Te Ta Yo",
        "scurt\nun rand mai lung decat primul",
        "",
    };
    for (int widest = 0; widest < texts.size(); ++widest) {
        CXSimGrid grid;
        grid.InsertCols(1, 1);
        for (int r = 0; r < 300; ++r) {
            grid.InsertRows(grid.GetRowCount() + 1, 1);
            grid.SetCellText(grid.GetRowCount(), 1, texts[(r + widest) % texts.size()]);
        }
        grid.SetRangeFont(7, 1, 7, 1, QColor(0, 0, 0), true);
        grid.AutoFitColumns(1, 1, grid.GetRowCount(), 1);
        int expected = 0;
        for (int r = 1; r <= grid.GetRowCount(); ++r)
            expected = std::max(expected, advance(grid, grid.GetCellText(r, 1), r == 7) + 10);
        EXPECT_EQ(grid.GetColWidth(1), expected) << widest;
    }
}

TEST(GridSizes, ShortTextsSharedByManyCellsStillFitTheirBoldRow) {
    // Hours and day codes written from the month share one string among their cells; a bold
    // row holding the same text is wider and decides the width.
    for (int boldRow : {1, 150, 300}) {
        CXSimGrid grid;
        grid.InsertCols(1, 1);
        for (int r = 0; r < 300; ++r) {
            grid.InsertRows(grid.GetRowCount() + 1, 1);
            grid.SetCellText(grid.GetRowCount(), 1, std::string(r % 3 ? "WWW" : "8"));
        }
        grid.SetCellText(boldRow, 1, std::string("WWW"));
        grid.SetRangeFont(boldRow, 1, boldRow, 1, QColor(0, 0, 0), true);
        grid.AutoFitColumns(1, 1, grid.GetRowCount(), 1);
        EXPECT_EQ(grid.GetColWidth(1), advance(grid, "WWW", true) + 10) << boldRow;
    }
}

TEST(GridSizes, HeaderRowsGrowToTheirTitlesWrappedAtTheColumnsWidths) {
    CXSimGrid grid;
    grid.InsertCols(1, 4);
    grid.InsertRows(1, 2);
    const QString hours = "Nr. Ore Lucrate in perioada de acordare a conventie";
    grid.SetCellText(0, 1, hours);
    grid.SetCellText(0, 2, "CNP");
    grid.SetRowHeight(0, 80);
    grid.AutoFitColumns(0, 1, grid.GetRowCount(), 2);
    EXPECT_EQ(grid.GetRowHeight(0), 80) << "fitted, the title needs no more than asked";

    grid.SetColWidth(1, 75); // a page narrowing the column after the fitting
    const int need = wrappedHeight(grid, hours, 75);
    ASSERT_GT(need, 80);
    EXPECT_EQ(grid.GetRowHeight(0), need);
    EXPECT_EQ(grid.horizontalHeader()->sizeHint().height(), need);
    grid.SetColWidth(1, 400);
    EXPECT_EQ(grid.GetRowHeight(0), 80) << "what was asked stays the least";

    // A title merged over two header rows (the timesheet's) grows the lower one.
    grid.SetHeaderFreeze(1, 0);
    grid.SetRowHeight(0, 20);
    grid.SetRowHeight(1, 20);
    grid.SetCellText(0, 1, "");
    grid.SetCellText(0, 3, hours);
    grid.MergeCells(0, 3, 1, 3);
    grid.SetColWidth(3, 75);
    EXPECT_EQ(grid.GetRowHeight(0), 20);
    EXPECT_EQ(grid.GetRowHeight(0) + grid.GetRowHeight(1), need);
}

TEST(GridSizes, WrappedRowsGrowToTheirLongLabels) {
    CXSimGrid grid;
    grid.setWordWrap(true); // as the subsidy summary sets it
    grid.InsertCols(1, 2);
    grid.InsertRows(1, 2);
    const QString label = "Scutire de la plata contributiei datorate de angajator, conform Art.80 "
                          "din Legea nr. 76/2002, cu modificarile si completarile ulterioare";
    grid.SetRedraw(false);
    grid.SetCellText(1, 1, label);
    grid.SetCellText(2, 1, "Scurt");
    grid.SetColWidth(1, 250);
    grid.SetRowHeight(1, 60);
    grid.SetRowHeight(2, 60);
    grid.SetRangeFont(1, 1, 2, 2, QColor(128, 0, 0), true);
    grid.SetRedraw(true);

    // The style draws the text inside the cell less a margin each side and the grid line.
    QFont bold = grid.font();
    bold.setBold(true);
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    auto need = [&](int width) {
        return QFontMetrics(bold)
                   .boundingRect(QRect(0, 0, width - 1 - 2 * margin, 10000), Qt::TextWordWrap,
                                 label)
                   .height() +
               1;
    };
    ASSERT_GT(need(250), 60);
    EXPECT_GE(grid.GetRowHeight(1), need(250));
    EXPECT_EQ(grid.GetRowHeight(2), 60);
    grid.SetColWidth(1, 150);
    EXPECT_GE(grid.GetRowHeight(1), need(150));
}
