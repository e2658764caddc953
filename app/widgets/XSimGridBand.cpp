// The grid's merged cells and its header band: the frozen leading rows and columns, drawn by
// the two headers and the corner (XSimGridHeader.h).
#include "widgets/XSimGrid.h"

#include "widgets/XSimGridHeader.h"
#include "widgets/XSimGridModel.h"

#include <QStringList>

#include <algorithm>

namespace {
// Width that resetBand gives column 0 of the band, the first entry of m_bandColWidth.
constexpr int kRowHeaderWidth = 32;
} // namespace

// Corners may come in either order: they are sorted, the low edges raised to 0 and the high edges
// capped by GetColCount and GetRowCount. Example: (3,5)-(1,2) gives rows 1–3, columns 2–5.
void CXSimGrid::MergeCells(int iRow1, int iCol1, int iRow2, int iCol2) {
    const QRect range =
        QRect(QPoint(std::max(0, std::min(iCol1, iCol2)), std::max(0, std::min(iRow1, iRow2))),
              QPoint(std::min(GetColCount(), std::max(iCol1, iCol2)),
                     std::min(GetRowCount(), std::max(iRow1, iRow2))));
    // A range whose capped high edge falls below its low edge is empty and changes nothing.
    if (range.isEmpty())
        return;
    // Every merge touching the range goes first, so merging a single cell only undoes the merges
    // over it.
    std::erase_if(m_merges, [&](const QRect& m) { return m.intersects(range); });
    m_bandShownDirty = true;
    if (range.width() > 1 || range.height() > 1)
        m_merges.push_back(range);
    applySpans();
}

// For a column it reads band rows 0..m_bandRows of that column, for a row band columns
// 0..m_bandCols. A covered cell is read at its merge's top-left, and a text equal to the one just
// added is skipped, so a merge over several band rows counts once. Example: "Sales" above a merge
// "Q1" spanning two band rows gives "Sales Q1".
QString CXSimGrid::HeaderTitle(Qt::Orientation orientation, int iSection) const {
    const bool columns = orientation == Qt::Horizontal;
    QStringList words;
    const int band = columns ? m_bandRows : m_bandCols;
    for (int i = 0; i <= band; ++i) {
        int r = columns ? i : iSection, c = columns ? iSection : i;
        // A cell a merge covers shows the merge's title.
        for (const QRect& m : m_merges)
            if (m.contains(c, r)) {
                r = m.y();
                c = m.x();
                break;
            }
        if (!m_model->contains(r, c))
            continue;
        const QString text = m_model->text(r, c).simplified();
        if (!text.isEmpty() && (words.isEmpty() || words.back() != text))
            words.push_back(text);
    }
    return words.join(' ');
}

void CXSimGrid::SetHeaderFreeze(int iRows, int iCols) {
    const Silent silent(*this);
    const int rows = std::clamp(iRows, 0, GetRowCount());
    const int cols = std::clamp(iCols, 0, GetColCount());
    // A current cell inside the new band would be hidden from the body, so the cursor is cleared.
    if (currentIndex().isValid() &&
        (currentIndex().row() <= rows || currentIndex().column() <= cols))
        setCurrentIndex(QModelIndex());
    m_bandShownDirty = true;
    // A row joining the band is hidden in the body, since the headers draw it, and its height is
    // pushed, 0 if it was already hidden. Leaving pops in reverse order and restores it, so after
    // resetBand entry i holds band row i's size.
    while (m_bandRows < rows) {
        const int r = ++m_bandRows;
        m_bandRowHeight.push_back(isRowHidden(r) ? 0 : rowHeight(r));
        setRowHidden(r, true);
    }
    while (m_bandRows > rows) {
        const int r = m_bandRows--;
        const int h = m_bandRowHeight.back();
        m_bandRowHeight.pop_back();
        setRowHidden(r, h == 0);
        if (h > 0)
            setRowHeight(r, h);
    }
    while (m_bandCols < cols) {
        const int c = ++m_bandCols;
        m_bandColWidth.push_back(isColumnHidden(c) ? 0 : columnWidth(c));
        setColumnHidden(c, true);
    }
    while (m_bandCols > cols) {
        const int c = m_bandCols--;
        const int w = m_bandColWidth.back();
        m_bandColWidth.pop_back();
        setColumnHidden(c, w == 0);
        if (w > 0)
            setColumnWidth(c, w);
    }
    applySpans();
    updateBand();
}

// The band shrinks to row 0 and column 0, and its stacks restart with one entry each: the left
// header's default height and kRowHeaderWidth.
void CXSimGrid::resetBand() {
    m_bandRows = 0;
    m_bandCols = 0;
    m_bandRowHeight.assign(1, m_left->defaultSectionSize());
    m_bandShownDirty = true;
    m_bandColWidth.assign(1, kRowHeaderWidth);
    setRowHidden(0, true);
    setColumnHidden(0, true);
    updateBand();
}

// Header sizes follow the band, so geometry is redone before the headers and corner repaint;
// nothing happens while m_redraw is off.
void CXSimGrid::updateBand() {
    if (!m_redraw)
        return;
    updateGeometries();
    m_top->viewport()->update();
    m_left->viewport()->update();
    m_corner->update();
}

void CXSimGrid::applySpans() {
    // With redrawing off, only m_spansDirty is set, to be acted on later.
    if (!m_redraw) {
        m_spansDirty = true;
        return;
    }
    m_spansDirty = false;
    clearSpans();
    // The body draws the part of a merge below and right of the band; the headers the rest.
    const QRect body(QPoint(m_bandCols + 1, m_bandRows + 1), QPoint(GetColCount(), GetRowCount()));
    // Example: a merge over rows 0–3, columns 2–4 with band rows 0–1 spans rows 2–3, columns 2–4
    // in the body; a one-cell part gets no span.
    for (const QRect& m : m_merges) {
        const QRect part = m & body;
        if (!part.isEmpty() && (part.width() > 1 || part.height() > 1))
            setSpan(part.top(), part.left(), part.height(), part.width());
    }
    updateBand();
}

void CXSimGrid::updateGeometries() {
    QTableView::updateGeometries();
    // After the base class lays out the headers, the corner covers the spot where the left
    // header's width meets the top header's height and is raised above both.
    m_corner->setGeometry(m_left->geometry().left(), m_top->geometry().top(), m_left->width(),
                          m_top->height());
    m_corner->raise();
}
