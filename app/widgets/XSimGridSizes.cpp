// The grid's row heights and column widths, and fitting the columns to their texts.
#include "widgets/XSimGrid.h"

#include "widgets/XSimGridHeader.h"
#include "widgets/XSimGridModel.h"

#include <QFontMetrics>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace {
constexpr int kMaxSize = 32767; // sizes are 16-bit for the pages
constexpr int kDataPadding = 10;
constexpr int kHeaderPadding = 8;
} // namespace

void CXSimGrid::SetRowHeight(int iRow, int iHeight) {
    if (iRow < 0 || iRow > GetRowCount())
        return;
    iHeight = std::clamp(iHeight, 0, kMaxSize);
    if (iRow <= m_bandRows) {
        m_bandRowHeight[iRow] = iHeight;
        updateBand();
    } else if (iHeight == 0) {
        setRowHidden(iRow, true);
    } else {
        setRowHidden(iRow, false);
        setRowHeight(iRow, iHeight);
    }
}

int CXSimGrid::GetRowHeight(int iRow) const {
    if (iRow < 0 || iRow > GetRowCount())
        return 0;
    if (iRow <= m_bandRows)
        return m_bandRowHeight[iRow];
    return isRowHidden(iRow) ? 0 : rowHeight(iRow);
}

void CXSimGrid::SetColWidth(int iCol, int iWidth) {
    if (iCol < 0 || iCol > GetColCount())
        return;
    iWidth = std::clamp(iWidth, 0, kMaxSize);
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

int CXSimGrid::fitWidth(int row, int col, const QString& text, const QFontMetrics& normal,
                        const QFontMetrics& bold) const {
    const CXSimGridModel::Attrs* font = m_model->effective(row, col, CXSimGridModel::AttrFont);
    const QFontMetrics& fm = font && font->bold ? bold : normal;
    int full = 0;
    if (text.contains(u'\n')) {
        for (const QString& line : text.split(u'\n'))
            full = std::max(full, fm.horizontalAdvance(line));
    } else {
        full = fm.horizontalAdvance(text);
    }
    if (!isBand(row, col))
        return full + kDataPadding;

    // A header cell of several lines' height wraps its words (see the header's painting), so it
    // needs no more width than the narrowest that still fits its height.
    int height = GetRowHeight(row);
    for (const QRect& m : m_merges)
        if (m.contains(col, row)) {
            height = 0;
            for (int r = m.top(); r <= m.bottom(); ++r)
                height += GetRowHeight(r);
        }
    height -= 2;
    if (height < 2 * fm.lineSpacing())
        return full + kHeaderPadding;
    int narrow = 0;
    for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+"))))
        narrow = std::max(narrow, fm.horizontalAdvance(word));
    auto fits = [&](int width) {
        return fm.boundingRect(QRect(0, 0, width, kMaxSize), Qt::TextWordWrap, text).height() <=
               height;
    };
    if (!fits(full))
        return full + kHeaderPadding;
    int lo = narrow, hi = full; // fits(hi) holds
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (fits(mid))
            hi = mid;
        else
            lo = mid + 1;
    }
    return hi + kHeaderPadding;
}

void CXSimGrid::AutoFitColumns(int iRow1, int iCol1, int iRow2, int iCol2) {
    const int r1 = std::max(0, std::min(iRow1, iRow2));
    const int r2 = std::min(GetRowCount(), std::max(iRow1, iRow2));
    const int c1 = std::max(0, std::min(iCol1, iCol2));
    const int c2 = std::min(GetColCount(), std::max(iCol1, iCol2));
    QFont boldFont = font();
    boldFont.setBold(true);
    const QFontMetrics normal(font()), bold(boldFont);
    // Columns repeat their texts (day codes, hours, flags); measure each text once per font.
    QHash<QString, int> measured[2];
    for (int c = c1; c <= c2; ++c) {
        if (GetColWidth(c) == 0)
            continue;
        int width = 0;
        for (int r = r1; r <= r2; ++r) {
            const QString& text = m_model->text(r, c);
            if (text.isEmpty())
                continue;
            const bool wide = std::any_of(m_merges.begin(), m_merges.end(), [&](const QRect& m) {
                return m.contains(c, r) && m.width() > 1;
            });
            if (wide) // a text spread over several columns says nothing of one of them
                continue;
            if (isBand(r, c)) {
                width = std::max(width, fitWidth(r, c, text, normal, bold));
                continue;
            }
            const auto* f = m_model->effective(r, c, CXSimGridModel::AttrFont);
            QHash<QString, int>& cache = measured[f && f->bold ? 1 : 0];
            auto it = cache.constFind(text);
            if (it == cache.constEnd())
                it = cache.insert(text, fitWidth(r, c, text, normal, bold));
            width = std::max(width, *it);
        }
        if (width > 0)
            SetColWidth(c, width);
    }
}
