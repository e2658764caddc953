// The grid's row heights and column widths, and fitting them to the texts: columns to their
// widest texts, header rows and word-wrapped rows to their wrapped texts.
#include "widgets/XSimGrid.h"

#include "widgets/XSimGridDelegate.h"
#include "widgets/XSimGridHeader.h"
#include "widgets/XSimGridModel.h"
#include "widgets/XSimTextWidths.h"

#include <QEvent>
#include <QRegularExpression>

#include <algorithm>
#include <climits>

namespace {
constexpr int kMaxSize = 32767; // sizes are 16-bit for the pages
constexpr int kDataPadding = 10;
constexpr int kHeaderPadding = 8;
// The header paints a cell's text inside its rectangle less these margins (XSimGridHeader.cpp).
constexpr int kHeaderTextMarginX = 3;
constexpr int kHeaderTextMarginY = 1;
} // namespace

void CXSimGrid::SetRowHeight(int iRow, int iHeight) {
    if (iRow < 0 || iRow > GetRowCount())
        return;
    iHeight = std::clamp(iHeight, 0, kMaxSize);
    if (iRow <= m_bandRows) {
        m_bandRowHeight[iRow] = iHeight;
        m_bandShownDirty = true;
        updateBand();
    } else if (iHeight == 0) {
        setRowHidden(iRow, true);
    } else {
        setRowHidden(iRow, false);
        setRowHeight(iRow, iHeight);
        fitWrappedRows(iRow, iRow);
    }
}

int CXSimGrid::GetRowHeight(int iRow) const {
    if (iRow < 0 || iRow > GetRowCount())
        return 0;
    if (iRow <= m_bandRows)
        return shownBandRowHeights()[iRow];
    return isRowHidden(iRow) ? 0 : rowHeight(iRow);
}

int CXSimGrid::requestedHeight(int row) const {
    return row <= m_bandRows ? m_bandRowHeight[row] : GetRowHeight(row);
}

void CXSimGrid::SetColWidth(int iCol, int iWidth) {
    if (iCol < 0 || iCol > GetColCount())
        return;
    iWidth = std::clamp(iWidth, 0, kMaxSize);
    m_bandShownDirty = true;
    if (iCol <= m_bandCols) {
        m_bandColWidth[iCol] = iWidth;
        updateBand();
    } else if (iWidth == 0) {
        setColumnHidden(iCol, true);
    } else {
        setColumnHidden(iCol, false);
        setColumnWidth(iCol, iWidth);
    }
}

int CXSimGrid::GetColWidth(int iCol) const {
    if (iCol < 0 || iCol > GetColCount())
        return 0;
    if (iCol <= m_bandCols)
        return m_bandColWidth[iCol];
    return isColumnHidden(iCol) ? 0 : columnWidth(iCol);
}

// --- measuring ---------------------------------------------------------------------------------

const CXSimTextWidths& CXSimGrid::widths(bool bold) const {
    std::unique_ptr<CXSimTextWidths>& w = m_widths[bold ? 1 : 0];
    if (!w) {
        QFont f = font();
        f.setBold(bold);
        w = std::make_unique<CXSimTextWidths>(f);
    }
    return *w;
}

bool CXSimGrid::isBold(int row, int col) const {
    const CXSimGridModel::Attrs* f = m_model->effective(row, col, CXSimGridModel::AttrFont);
    return f && f->bold;
}

// A text spread over several columns says nothing of the width of one of them.
bool CXSimGrid::inWideMerge(int row, int col) const {
    return std::any_of(m_merges.begin(), m_merges.end(),
                       [&](const QRect& m) { return m.width() > 1 && m.contains(col, row); });
}

void CXSimGrid::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        m_widths[0].reset();
        m_widths[1].reset();
        m_bandShownDirty = true;
    }
    QTableView::changeEvent(event);
}

// --- fitting columns ---------------------------------------------------------------------------

int CXSimGrid::headerFitWidth(int row, int col, const QString& text) const {
    const QFontMetrics& fm = widths(isBold(row, col)).metrics();
    const int full = widths(isBold(row, col)).exact(text);
    // A header cell of several lines' height wraps its words (see the header's painting), so it
    // needs no more width than the narrowest that still fits the height asked for it.
    int height = requestedHeight(row);
    for (const QRect& m : m_merges)
        if (m.contains(col, row)) {
            height = 0;
            for (int r = m.top(); r <= m.bottom(); ++r)
                height += requestedHeight(r);
        }
    height -= 2 * kHeaderTextMarginY;
    if (height < 2 * fm.lineSpacing())
        return full + kHeaderPadding;
    return widths(isBold(row, col)).narrowestWrapped(text, height, kMaxSize) + kHeaderPadding;
}

void CXSimGrid::AutoFitColumns(int iRow1, int iCol1, int iRow2, int iCol2) {
    const int r1 = std::max(0, std::min(iRow1, iRow2));
    const int r2 = std::min(GetRowCount(), std::max(iRow1, iRow2));
    const int c1 = std::max(0, std::min(iCol1, iCol2));
    const int c2 = std::min(GetColCount(), std::max(iCol1, iCol2));
    if (m_fitted.size() < static_cast<size_t>(GetColCount()) + 1)
        m_fitted.resize(static_cast<size_t>(GetColCount()) + 1, 0);
    for (int c = c1; c <= c2; ++c) {
        if (GetColWidth(c) == 0)
            continue;
        m_fitted[static_cast<size_t>(c)] = 1;
        int width = 0;
        for (int r = r1; r <= std::min(r2, m_bandRows); ++r) {
            const QString& text = m_model->text(r, c);
            if (!text.isEmpty() && !inWideMerge(r, c))
                width = std::max(width, headerFitWidth(r, c, text));
        }
        width = std::max(width, widestData(c, std::max(r1, m_bandRows + 1), r2));
        if (width > 0)
            SetColWidth(c, width);
    }
}

// The width the widest data text of the rows needs, padding included; 0 when they hold none.
// Every text is estimated; only those that can be the widest are measured (CXSimTextWidths).
int CXSimGrid::widestData(int c, int firstRow, int lastRow) const {
    struct Estimate {
        qreal width;
        int row;
        bool bold;
    };
    // The merges wider than one column that cover this one (inWideMerge), looked up once for
    // the column's many rows.
    std::vector<QRect> wide;
    for (const QRect& m : m_merges)
        if (m.width() > 1 && m.left() <= c && c <= m.right())
            wide.push_back(m);
    // One candidate per estimate (texts of the same characters' advances, such as amounts of as
    // many digits, are as wide), and only estimates that can still be the widest: the margin
    // grows with the largest estimate, so an estimate below it now stays below it.
    std::vector<Estimate> estimates;
    qreal largest = 0;
    // The text of the row before, when it was estimated: the pages share one string among the
    // cells of a short text (an hour, a day code), and the same text in the same weight is
    // either a candidate already or below the margin.
    const QChar* previous = nullptr;
    qsizetype previousSize = -1;
    bool previousBold = false;
    for (int r = std::max(firstRow, m_bandRows + 1); r <= lastRow; ++r) {
        const QString& text = m_model->text(r, c);
        if (text.isEmpty() ||
            std::any_of(wide.begin(), wide.end(), [&](const QRect& m) { return m.contains(c, r); }))
            continue;
        const bool bold = isBold(r, c);
        if (text.constData() == previous && text.size() == previousSize && bold == previousBold)
            continue;
        previous = text.constData();
        previousSize = text.size();
        previousBold = bold;
        const qreal w = widths(bold).estimate(text);
        if (w < largest - CXSimTextWidths::margin(largest) ||
            std::any_of(estimates.begin(), estimates.end(),
                        [&](const Estimate& e) { return e.width == w; }))
            continue;
        if (w > largest) {
            largest = w;
            const qreal floor = largest - CXSimTextWidths::margin(largest);
            std::erase_if(estimates, [&](const Estimate& e) { return e.width < floor; });
        }
        estimates.push_back({w, r, bold});
    }
    if (estimates.empty())
        return 0;
    // The candidates from the largest estimate down; none is measured once no estimate left
    // can reach the widest measured.
    const int padding = c <= m_bandCols ? kHeaderPadding : kDataPadding;
    const qreal margin = CXSimTextWidths::margin(largest);
    std::sort(estimates.begin(), estimates.end(),
              [](const Estimate& a, const Estimate& b) { return a.width > b.width; });
    int widest = 0;
    for (const Estimate& e : estimates) {
        if (e.width + margin < widest)
            break;
        widest = std::max(widest, widths(e.bold).exact(m_model->text(e.row, c)));
    }
    return widest + padding;
}

void CXSimGrid::growPending() {
    std::vector<std::pair<int, int>> pending;
    pending.swap(m_pendingGrow);
    for (size_t c = 0; c < pending.size(); ++c) {
        const auto [first, last] = pending[c];
        if (first > last || c >= m_fitted.size() || !m_fitted[c])
            continue;
        const int have = GetColWidth(static_cast<int>(c));
        if (have == 0)
            continue;
        const int need = widestData(static_cast<int>(c), first, std::min(last, GetRowCount()));
        if (need > have)
            SetColWidth(static_cast<int>(c), need);
    }
}

void CXSimGrid::textChanged(int row, int col) {
    if (row <= m_bandRows) {
        m_bandShownDirty = true;
        updateBand();
        return;
    }
    growToFit(row, col);
    if (wordWrap())
        fitWrappedRows(row, row);
}

// A fitted column that a text written later does not fit (a total, a name typed by hand)
// widens to it; the estimate spares measuring the many texts that plainly fit.
void CXSimGrid::growToFit(int row, int col) {
    if (col < 0 || static_cast<size_t>(col) >= m_fitted.size() || !m_fitted[col] ||
        row <= m_bandRows)
        return;
    if (!m_redraw) {
        if (m_pendingGrow.size() <= static_cast<size_t>(col))
            m_pendingGrow.resize(static_cast<size_t>(col) + 1, {INT_MAX, -1});
        auto& [first, last] = m_pendingGrow[static_cast<size_t>(col)];
        first = std::min(first, row);
        last = std::max(last, row);
        return;
    }
    const int have = GetColWidth(col);
    const QString& text = m_model->text(row, col);
    if (have == 0 || text.isEmpty() || inWideMerge(row, col))
        return;
    const CXSimTextWidths& w = widths(isBold(row, col));
    const int padding = col <= m_bandCols ? kHeaderPadding : kDataPadding;
    const qreal estimate = w.estimate(text);
    if (estimate + CXSimTextWidths::margin(estimate) + padding <= have)
        return;
    const int need = w.exact(text) + padding;
    if (need > have)
        SetColWidth(col, need);
}

// --- fitting heights ---------------------------------------------------------------------------

// The heights the header band is drawn with: each row at least as asked, and as much more as
// the titles above the columns need, wrapped at the columns' present widths. A merged title
// that needs more than its rows give adds the rest to its last row.
const std::vector<int>& CXSimGrid::shownBandRowHeights() const {
    if (!m_bandShownDirty && m_bandRowShown.size() == m_bandRowHeight.size())
        return m_bandRowShown;
    m_bandShownDirty = false;
    m_bandRowShown = m_bandRowHeight;
    auto need = [&](int row, int col, int width) {
        return widths(isBold(row, col))
                   .wrappedHeight(m_model->text(row, col),
                                  std::max(1, width - 2 * kHeaderTextMarginX), kMaxSize) +
               2 * kHeaderTextMarginY;
    };
    if (m_bandRowShown.size() != static_cast<size_t>(m_bandRows) + 1)
        return m_bandRowShown; // the band is being set up
    const int C = GetColCount();
    for (int r = 0; r <= m_bandRows; ++r) {
        if (m_bandRowHeight[r] == 0)
            continue;
        for (int c = 0; c <= C; ++c) {
            const int width = GetColWidth(c);
            if (width == 0 || m_model->text(r, c).isEmpty() ||
                std::any_of(m_merges.begin(), m_merges.end(),
                            [&](const QRect& m) { return m.contains(c, r); }))
                continue;
            m_bandRowShown[r] = std::max(m_bandRowShown[r], need(r, c, width));
        }
    }
    for (const QRect& m : m_merges) {
        if (m.top() > m_bandRows || m_model->text(m.top(), m.left()).isEmpty())
            continue;
        int width = 0;
        for (int c = m.left(); c <= m.right(); ++c)
            width += GetColWidth(c);
        const int last = std::min(m.bottom(), m_bandRows);
        int have = 0, lastShown = -1;
        for (int r = m.top(); r <= last; ++r)
            if (m_bandRowShown[r] > 0) {
                have += m_bandRowShown[r];
                lastShown = r;
            }
        if (width == 0 || lastShown < 0)
            continue;
        const int more = need(m.top(), m.left(), width) - have;
        if (more > 0)
            m_bandRowShown[lastShown] += more;
    }
    return m_bandRowShown;
}

// With word wrap on, a row grows to the wrapped texts of its cells (never shrinks below what it
// was given). Grids that wrap are small, such as the subsidy summary's.
void CXSimGrid::fitWrappedRows(int first, int last) {
    if (!wordWrap() || !m_redraw)
        return;
    const int gridLine = showGrid() ? 1 : 0;
    const int C = GetColCount();
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    for (int r = std::max(first, m_bandRows + 1); r <= std::min(last, GetRowCount()); ++r) {
        if (isRowHidden(r))
            continue;
        int height = rowHeight(r);
        for (int c = m_bandCols + 1; c <= C; ++c) {
            if (isColumnHidden(c) || m_model->text(r, c).isEmpty() ||
                std::any_of(m_merges.begin(), m_merges.end(),
                            [&](const QRect& m) { return m.contains(c, r); }))
                continue;
            option.rect = QRect(0, 0, columnWidth(c) - gridLine, height);
            height = std::max(height, m_delegate->sizeHint(option, m_model->index(r, c)).height() +
                                          gridLine);
        }
        if (height > rowHeight(r))
            setRowHeight(r, height);
    }
}
