/*
 * Draws the frozen band of a CXSimGrid: the top header paints band rows over the body columns past
 * the band, the left header paints band columns beside the body rows, and the corner paints band
 * rows by band columns. Each builds two Axis values, bandAxis from the grid's stored band sizes
 * and sectionAxis from the header's own scrolling sections. It hands them to paintBlock, which
 * draws plain cells one by one and then each merge clipped to the block as one cell. Colours,
 * font, alignment and text come from the model's roles, with palette colours as fallback.
 */
#include "widgets/XSimGridHeader.h"

#include "widgets/XSimGrid.h"

#include <QPaintEvent>
#include <QPainter>

#include <functional>
#include <numeric>

namespace {

// One direction of a block of header cells: the cells of the block, the part of them in view,
// and where each lies in the painted widget.
struct Axis {
    int first = 0;
    int last = -1;
    int visFirst = 0;
    int visLast = -1;
    // pos gives a cell's offset in the painted widget, size its extent, where 0 marks a hidden
    // cell.
    std::function<int(int)> pos;
    std::function<int(int)> size;
};

Axis bandAxis(const std::vector<int>& sizes) {
    Axis axis;
    axis.first = axis.visFirst = 0;
    axis.last = axis.visLast = static_cast<int>(sizes.size()) - 1;
    // pos sums the sizes before i, so sizes {24, 20, 20} give pos(2) = 44. Both lambdas hold sizes
    // by reference, so the vector must outlive every use of the Axis.
    axis.pos = [&sizes](int i) { return std::accumulate(sizes.begin(), sizes.begin() + i, 0); };
    axis.size = [&sizes](int i) { return sizes[i]; };
    return axis;
}

// The block runs from first to the header's last section. The part in view runs between the
// sections at the viewport's two edges, falling back to first or last where no section lies at an
// edge.
Axis sectionAxis(const QHeaderView& header, int first, int extent) {
    Axis axis;
    axis.first = first;
    axis.last = header.count() - 1;
    int from = header.logicalIndexAt(0);
    int to = header.logicalIndexAt(extent - 1);
    // Never below first, so sections inside the band are not painted here.
    axis.visFirst = std::max(first, from < 0 ? first : from);
    axis.visLast = to < 0 ? axis.last : to;
    axis.pos = [&header](int i) { return header.sectionViewportPosition(i); };
    axis.size = [&header](int i) { return header.isSectionHidden(i) ? 0 : header.sectionSize(i); };
    return axis;
}

// Grid lines go only on the right and bottom edges, so neighbours share one line. Unset roles fall
// back to Button fill, ButtonText, centred text; text wraps inside a 3-pixel side and 1-pixel top
// and bottom inset.
void paintCell(QPainter& p, const CXSimGrid& grid, const QRect& rect, int row, int col) {
    const QModelIndex index = grid.model()->index(row, col);
    const QVariant back = index.data(Qt::BackgroundRole);
    p.fillRect(rect,
               back.isValid() ? back.value<QColor>() : grid.palette().color(QPalette::Button));
    p.setPen(grid.palette().color(QPalette::Mid));
    p.drawLine(rect.topRight(), rect.bottomRight());
    p.drawLine(rect.bottomLeft(), rect.bottomRight());

    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return;
    QFont font = grid.font();
    if (const QVariant f = index.data(Qt::FontRole); f.isValid())
        font = f.value<QFont>().resolve(font);
    p.setFont(font);
    const QVariant fore = index.data(Qt::ForegroundRole);
    p.setPen(fore.isValid() ? fore.value<QColor>() : grid.palette().color(QPalette::ButtonText));
    const QVariant align = index.data(Qt::TextAlignmentRole);
    const int flags = (align.isValid() ? align.toInt() : int(Qt::AlignCenter)) | Qt::TextWordWrap;
    p.drawText(rect.adjusted(3, 1, -3, -1), flags, text);
}

// Plain cells in view with nonzero size come first. Then each merge, clipped to the block, is
// painted over them as one cell whose sides sum its rows' and columns' sizes, using the clipped
// part's top-left cell. Example: a merge over columns 3–5 with column 4 hidden is size(3)+size(5)
// wide.
void paintBlock(QPainter& p, const CXSimGrid& grid, const std::vector<QRect>& merges,
                const Axis& rows, const Axis& cols) {
    if (rows.last < rows.first || cols.last < cols.first)
        return;
    const QRect block(QPoint(cols.first, rows.first), QPoint(cols.last, rows.last));
    auto merged = [&](int row, int col) {
        for (const QRect& m : merges)
            if (m.contains(col, row))
                return true;
        return false;
    };
    for (int r = rows.visFirst; r <= rows.visLast; ++r) {
        const int h = rows.size(r);
        if (h <= 0)
            continue;
        for (int c = cols.visFirst; c <= cols.visLast; ++c) {
            const int w = cols.size(c);
            if (w > 0 && !merged(r, c))
                paintCell(p, grid, QRect(cols.pos(c), rows.pos(r), w, h), r, c);
        }
    }
    for (const QRect& m : merges) {
        const QRect part = m & block;
        if (part.isEmpty())
            continue;
        int w = 0;
        for (int c = part.left(); c <= part.right(); ++c)
            w += cols.size(c);
        int h = 0;
        for (int r = part.top(); r <= part.bottom(); ++r)
            h += rows.size(r);
        if (w > 0 && h > 0)
            paintCell(p, grid, QRect(cols.pos(part.left()), rows.pos(part.top()), w, h), part.top(),
                      part.left());
    }
}

} // namespace

// Sections stay one for one with the grid's rows or columns, so clicking, highlighting and moving
// are off.
CXSimGridHeader::CXSimGridHeader(Qt::Orientation orientation, CXSimGrid* grid)
    : QHeaderView(orientation, grid), m_grid(grid) {
    setSectionsClickable(false);
    setHighlightSections(false);
    setSectionsMovable(false);
}

// The top header is as tall as the shown band rows together, the left header as wide as all band
// column widths.
QSize CXSimGridHeader::sizeHint() const {
    if (orientation() == Qt::Horizontal)
        return {length(), std::accumulate(m_grid->shownBandRowHeights().begin(),
                                          m_grid->shownBandRowHeights().end(), 0)};
    return {std::accumulate(m_grid->m_bandColWidth.begin(), m_grid->m_bandColWidth.end(), 0),
            length()};
}

void CXSimGridHeader::paintEvent(QPaintEvent* event) {
    QPainter p(viewport());
    p.setClipRect(event->rect());
    p.fillRect(event->rect(), palette().color(QPalette::Window));
    if (orientation() == Qt::Horizontal)
        paintBlock(p, *m_grid, m_grid->m_merges, bandAxis(m_grid->shownBandRowHeights()),
                   sectionAxis(*this, m_grid->m_bandCols + 1, viewport()->width()));
    else
        paintBlock(p, *m_grid, m_grid->m_merges,
                   sectionAxis(*this, m_grid->m_bandRows + 1, viewport()->height()),
                   bandAxis(m_grid->m_bandColWidth));
}

CXSimGridCorner::CXSimGridCorner(CXSimGrid* grid) : QWidget(grid), m_grid(grid) {}

void CXSimGridCorner::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.setClipRect(event->rect());
    p.fillRect(rect(), palette().color(QPalette::Window));
    paintBlock(p, *m_grid, m_grid->m_merges, bandAxis(m_grid->shownBandRowHeights()),
               bandAxis(m_grid->m_bandColWidth));
}
