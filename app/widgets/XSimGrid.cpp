// The grid's construction, structure, cells and attributes. Sizes and fitting are in
// XSimGridSizes.cpp, merges and the header band in XSimGridBand.cpp, the cursor and the keyboard
// in XSimGridKeys.cpp.
#include "widgets/XSimGrid.h"

#include "gui/MessageBox.h"
#include "widgets/NumarTastat.h"
#include "widgets/XSimGridDelegate.h"
#include "widgets/XSimGridHeader.h"
#include "widgets/XSimGridModel.h"
#include "widgets/XSimTextWidths.h"

#include <QHash>
#include <QLineEdit>

#include <algorithm>

namespace {
// The width, in pixels, of a new column and of each band column that InsertCols adds.
constexpr int kDefaultColWidth = 64;
} // namespace

CXSimGrid::CXSimGrid(QWidget* parent)
    : QTableView(parent), m_model(new CXSimGridModel(this)),
      m_delegate(new CXSimGridDelegate(this)), m_top(new CXSimGridHeader(Qt::Horizontal, this)),
      m_left(new CXSimGridHeader(Qt::Vertical, this)), m_corner(new CXSimGridCorner(this)) {
    setHorizontalHeader(m_top);
    setVerticalHeader(m_left);
    const int rowHeight = fontMetrics().height() + 6;
    m_top->setMinimumSectionSize(4);
    m_top->setDefaultSectionSize(kDefaultColWidth);
    m_left->setMinimumSectionSize(4);
    m_left->setDefaultSectionSize(rowHeight);
    setModel(m_model);
    setItemDelegate(m_delegate);
    setCornerButtonEnabled(false);
    // Only the current cell is marked (a frame drawn by the delegate); nothing is selected.
    setSelectionMode(QAbstractItemView::NoSelection);
    // Only a double click or the edit key opens the editor here; a typed character does not, so
    // keyPressEvent decides what typing does.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    setTabKeyNavigation(true);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);

    connect(m_model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                // A change reaching into a band row or column also repaints both headers and the
                // corner, which draw the band; a change only in the body leaves them alone.
                if (topLeft.row() <= m_bandRows || topLeft.column() <= m_bandCols ||
                    bottomRight.row() <= m_bandRows || bottomRight.column() <= m_bandCols) {
                    m_top->viewport()->update();
                    m_left->viewport()->update();
                    m_corner->update();
                }
            });
    // The model asks the grid for header titles built from the band's texts, and reports each text
    // write back to textChanged so fitted sizes can follow.
    m_model->setHeaderTitles(
        [this](Qt::Orientation o, int section) { return HeaderTitle(o, section); });
    m_model->setTextObserver([this](int row, int col) { textChanged(row, col); });
    // A column made wider or narrower, by the program or by dragging its boundary, changes how
    // the titles above it and the texts in it wrap.
    connect(m_top, &QHeaderView::sectionResized, this, [this] {
        // The flag makes the band's shown row heights be recomputed when next needed.
        m_bandShownDirty = true;
        fitWrappedRows(0, GetRowCount());
    });
    resetBand();
}

CXSimGrid::~CXSimGrid() = default;

void CXSimGrid::InitGrid(int /*iMode*/) {
    updateGeometries();
    viewport()->update();
}

// --- structure ---------------------------------------------------------------------------------

void CXSimGrid::InsertRows(int iAt, int iCount) {
    if (iCount <= 0 || iAt < 1)
        return;
    const Silent silent(*this);
    // An iAt past the end is clamped so the rows are appended: with 10 rows, InsertRows(50, 2)
    // inserts at 11.
    iAt = std::min(iAt, GetRowCount() + 1);
    m_model->insertGridRows(iAt, iCount);
    if (iAt <= m_bandRows) { // rows put inside the band belong to it
        m_bandShownDirty = true;
        // The new band rows get the default height and are hidden in the body like every band row;
        // their heights live in m_bandRowHeight instead.
        m_bandRowHeight.insert(m_bandRowHeight.begin() + iAt, iCount, m_left->defaultSectionSize());
        m_bandRows += iCount;
        for (int r = iAt; r < iAt + iCount; ++r)
            setRowHidden(r, true);
    }
    // Merges starting at or below iAt move down, and a merge straddling iAt grows: rows 3..6 with
    // 2 rows inserted at 5 become 3..8.
    for (QRect& m : m_merges) {
        if (m.top() >= iAt)
            m.translate(0, iCount);
        else if (m.bottom() >= iAt)
            m.setBottom(m.bottom() + iCount);
    }
    applySpans();
}

void CXSimGrid::InsertCols(int iAt, int iCount) {
    if (iCount <= 0 || iAt < 1)
        return;
    const Silent silent(*this);
    iAt = std::min(iAt, GetColCount() + 1);
    m_model->insertGridCols(iAt, iCount);
    // m_fitted covers only the columns fitted so far, so an insert past its end needs no entry;
    // one inside it shifts the later flags right, with the new columns unfitted.
    if (static_cast<size_t>(iAt) < m_fitted.size())
        m_fitted.insert(m_fitted.begin() + iAt, static_cast<size_t>(iCount), 0);
    // Every new column marks the band stale, since it adds a header cell to row 0, which is always
    // in the band.
    m_bandShownDirty = true;
    if (iAt <= m_bandCols) {
        m_bandColWidth.insert(m_bandColWidth.begin() + iAt, iCount, kDefaultColWidth);
        m_bandCols += iCount;
        for (int c = iAt; c < iAt + iCount; ++c)
            setColumnHidden(c, true);
    }
    for (QRect& m : m_merges) {
        if (m.left() >= iAt)
            m.translate(iCount, 0);
        else if (m.right() >= iAt)
            m.setRight(m.right() + iCount);
    }
    applySpans();
}

void CXSimGrid::DeleteRow(int iRow) {
    // Only data rows 1..GetRowCount() can be deleted; the header row stays.
    if (iRow < 1 || iRow > GetRowCount())
        return;
    const Silent silent(*this);
    m_model->removeGridRow(iRow);
    if (iRow <= m_bandRows) {
        m_bandShownDirty = true;
        m_bandRowHeight.erase(m_bandRowHeight.begin() + iRow);
        --m_bandRows;
    }
    std::vector<QRect> kept;
    // Merges below the row move up and merges covering it lose one row. A merge left as one cell
    // or none is dropped: rows 4..5 of one column losing row 5 leave a single cell, which is no
    // longer a merge.
    for (QRect m : m_merges) {
        if (m.top() > iRow)
            m.translate(0, -1);
        else if (m.bottom() >= iRow)
            m.setBottom(m.bottom() - 1);
        if (!m.isEmpty() && (m.width() > 1 || m.height() > 1))
            kept.push_back(m);
    }
    m_merges = std::move(kept);
    applySpans();
}

int CXSimGrid::GetRowCount() const {
    return m_model->lastRow();
}

int CXSimGrid::GetColCount() const {
    return m_model->lastCol();
}

void CXSimGrid::Clear(int /*iWhat*/) {
    const Silent silent(*this);
    m_merges.clear();
    m_model->clearAll(); // also closes an open editor and forgets the current cell
    m_fitted.clear();
    m_pendingGrow.clear();
    m_lastCell = QPersistentModelIndex();
    clearSpans();
    // The spans were cleared directly, so no pending span update is left for SetRedraw(true) to
    // reapply the old merges.
    m_spansDirty = false;
    resetBand();
}

// --- cells -------------------------------------------------------------------------------------

QString CXSimGrid::GetCellText(int iRow, int iCol) const {
    return m_model->text(iRow, iCol);
}

void CXSimGrid::SetCellText(int iRow, int iCol, const QString& strText) {
    m_model->setText(iRow, iCol, strText);
}

namespace {
// The text of a cell as a QString. A page writes thousands of short texts, mostly the same few
// (day codes, hours, row numbers): those are made once and shared, not allocated per cell.
QString CellText(const std::string& strText) {
    // Texts over 4 bytes are not shared, since only 4 bytes fit in the 32-bit key.
    if (strText.size() > 4)
        return QString::fromStdString(strText);
    quint32 key = 0;
    for (char ch : strText) {
        // A byte of 0x80 or more, part of a UTF-8 sequence, sends the text through without
        // sharing.
        if (static_cast<unsigned char>(ch) >= 0x80)
            return QString::fromStdString(strText);
        // Each byte shifts in from the right: "12" builds 0x3132, and the size tag below turns it
        // into 0x20003132.
        key = (key << 8) | static_cast<unsigned char>(ch);
    }
    key |= static_cast<quint32>(strText.size()) << 28; // "" and "\0" apart
    // A function-local static shared by every grid and capped at 4096 entries; once it is full,
    // new texts are still converted but not kept.
    static QHash<quint32, QString> shared;
    if (auto it = shared.constFind(key); it != shared.constEnd())
        return *it;
    QString text = QString::fromStdString(strText);
    if (shared.size() < 4096)
        shared.insert(key, text);
    return text;
}
} // namespace

void CXSimGrid::SetCellText(int iRow, int iCol, const std::string& strText) {
    m_model->setText(iRow, iCol, CellText(strText));
}

void CXSimGrid::SetCellText(int iRow, int iCol, const char* szText) {
    m_model->setText(iRow, iCol, QString::fromUtf8(szText ? szText : ""));
}

void CXSimGrid::SetCurrentCell(int iRow, int iCol) {
    if (!m_model->contains(iRow, iCol) || isBand(iRow, iCol))
        return;
    setCurrentIndex(m_model->index(iRow, iCol));
}

void CXSimGrid::GetCurrentRow(int& iRow, bool& bFound) const {
    const QModelIndex current = currentIndex();
    bFound = current.isValid();
    // With no current cell the row reads 0, the header row, which is never current, so 0 also
    // means none.
    iRow = bFound ? current.row() : 0;
}

bool CXSimGrid::CommitEdit() {
    QLineEdit* editor = qobject_cast<QLineEdit*>(activeEditor());
    if (!editor)
        return true;
    // A refused text has already closed the editor and told the user, so only the caller's command
    // is stopped.
    if (!editorTextFits(editor))
        return false;
    // The text reaches the model before the editor closes; NoHint closes it without moving to
    // another cell.
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

bool CXSimGrid::editorTextFits(QLineEdit* editor) {
    const QModelIndex index = m_delegate->currentEditorIndex();
    QString text = editor->text();
    QString message;
    if (!index.isValid() || judgeTyped(index.row(), index.column(), text, message))
        return true;
    // RevertModelCache closes the editor without writing its text, so the cell keeps its old value
    // while the message is shown.
    closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    tellRefused(message);
    return false;
}

bool CXSimGrid::judgeTyped(int row, int col, QString& text, QString& message) const {
    const QString mask = m_model->maskOf(row, col);
    // Only cells whose mask has a digit place are read as numbers, and an accepted number replaces
    // the text with its normalised form: "4050,5" becomes "4050.5".
    if (EsteMasca(mask)) {
        const NumarTastat number = CitesteNumarTastat(text, FormatDinMasca(mask));
        if (!number.bAcceptat) {
            message = number.strMesaj;
            return false;
        }
        text = number.strText;
    }
    // Characters as the database counts them, not UTF-16 units.
    const int length = static_cast<int>(text.toUcs4().size());
    const int limit = m_model->maxLengthOf(row, col);
    // A limit of 0 means no limit. The length is that of the normalised text, so a number is
    // counted after its separator became a point.
    if (limit > 0 && length > limit) {
        // The message names the column by its accessible name, else its header title, else the
        // word Campul.
        QString title = m_model->columnName(col);
        if (title.isEmpty())
            title = HeaderTitle(Qt::Horizontal, col);
        message = QStringLiteral("%1 poate sa aiba doar %2 caractere!\nTextul introdus are %3 "
                                 "caractere si nu a fost preluat.")
                      .arg(title.isEmpty() ? QStringLiteral("Campul") : title)
                      .arg(limit)
                      .arg(length);
        return false;
    }
    return true;
}

void CXSimGrid::tellRefused(const QString& message) const {
    platform::ShowMessage(message.toStdString(), platform::kCaption, platform::Icon::Warning);
}

QWidget* CXSimGrid::activeEditor() const {
    return state() == EditingState ? m_delegate->currentEditor() : nullptr;
}

// --- attributes --------------------------------------------------------------------------------

void CXSimGrid::SetCellBackColor(int iScope, int iRow, int iCol, CXSimColor color) {
    // Each setter passes the model a bit naming the attribute and a lambda that writes it into the
    // attributes of whatever the scope covers.
    m_model->setAttr(iScope, iRow, iCol, CXSimGridModel::AttrBack,
                     [&](CXSimGridModel::Attrs& a) { a.back = color.color(); });
}

void CXSimGrid::SetInputColor(int iScope, int iRow, int iCol, CXSimColor color) {
    m_model->setAttr(iScope, iRow, iCol, CXSimGridModel::AttrInput,
                     [&](CXSimGridModel::Attrs& a) { a.input = color.color(); });
}

void CXSimGrid::SetRangeFont(int iRow1, int iCol1, int iRow2, int iCol2, CXSimColor color,
                             bool bBold) {
    // The corners may come in either order and are clipped to the grid: (5,3)-(2,1) covers rows
    // 2..5 and columns 1..3.
    const int r1 = std::max(0, std::min(iRow1, iRow2));
    const int r2 = std::min(GetRowCount(), std::max(iRow1, iRow2));
    const int c1 = std::max(0, std::min(iCol1, iCol2));
    const int c2 = std::min(GetColCount(), std::max(iCol1, iCol2));
    if (r1 > r2 || c1 > c2)
        return;
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c)
            m_model->setAttr(
                ScopeCell, r, c, CXSimGridModel::AttrFont,
                [&](CXSimGridModel::Attrs& a) {
                    a.fore = color.color();
                    a.bold = bBold;
                },
                false);
    m_model->changedRange(r1, c1, r2, c2);
    // Bold text is wider: the fitted sizes follow.
    if (r1 <= m_bandRows)
        m_bandShownDirty = true;
    // Only columns already fitted grow to the now wider bold texts; columns never fitted keep
    // their width.
    for (int c = c1; c <= c2; ++c)
        if (static_cast<size_t>(c) < m_fitted.size() && m_fitted[c])
            for (int r = r1; r <= r2; ++r)
                growToFit(r, c);
}

void CXSimGrid::SetAlignment(int iScope, int iKind, int iRow, int iCol, int iValue) {
    if (iKind != 0)
        return;
    m_model->setAttr(iScope, iRow, iCol, CXSimGridModel::AttrAlign,
                     [&](CXSimGridModel::Attrs& a) { a.align = std::clamp(iValue, 0, 3); });
}

void CXSimGrid::SetLocked(int iScope, int iRow, int iCol, bool bLocked) {
    m_model->setAttr(iScope, iRow, iCol, CXSimGridModel::AttrLock,
                     [&](CXSimGridModel::Attrs& a) { a.locked = bLocked; });
}

bool CXSimGrid::IsLocked(int iRow, int iCol) const {
    // A cell is locked when the model does not report it editable, so header cells count as locked
    // too.
    return !(m_model->flags(m_model->index(iRow, iCol)) & Qt::ItemIsEditable);
}

void CXSimGrid::SetNumberFormat(int iScope, int iRow, int iCol, const QString& strMask) {
    m_model->setAttr(iScope, iRow, iCol, CXSimGridModel::AttrMask,
                     [&](CXSimGridModel::Attrs& a) { a.mask = strMask; });
}

void CXSimGrid::SetMaxLength(int iScope, int iRow, int iCol, int iMaxLength) {
    m_model->setAttr(iScope, iRow, iCol, CXSimGridModel::AttrLength,
                     [&](CXSimGridModel::Attrs& a) { a.maxLength = std::max(0, iMaxLength); });
}

void CXSimGrid::SetColumnName(int iCol, const QString& strName) {
    m_model->setColumnName(iCol, strName);
}

QString CXSimGrid::GetColumnName(int iCol) const {
    return m_model->columnName(iCol);
}

// --- redraw ------------------------------------------------------------------------------------

void CXSimGrid::SetRedraw(bool bRedraw) {
    // Calls are not counted: one SetRedraw(true) ends any number of SetRedraw(false) calls.
    if (bRedraw == m_redraw)
        return;
    if (!bRedraw) {
        m_redraw = false;
        setUpdatesEnabled(false);
        m_model->setQuiet(true);
        return;
    }
    // The model comes back first, then the columns written meanwhile grow, the spans or band are
    // refreshed and every row is refitted, all before one repaint.
    m_model->setQuiet(false);
    m_redraw = true;
    growPending();
    setUpdatesEnabled(true);
    if (m_spansDirty)
        applySpans();
    else
        updateBand();
    fitWrappedRows(0, GetRowCount());
    viewport()->update();
}

// --- free helpers ------------------------------------------------------------------------------

std::string GetCellText(CXSimGrid& grid, int iRow, int iCol) {
    // Converts through UTF-8, the same encoding SetCellText reads a std::string in.
    return grid.GetCellText(iRow, iCol).toStdString();
}

void SetCellText(CXSimGrid& grid, int iRow, int iCol, const std::string& strText) {
    grid.SetCellText(iRow, iCol, strText);
}
