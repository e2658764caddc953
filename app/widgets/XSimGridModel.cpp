/*
 * Stores the grid's cells as rows of text with optional attributes, plus attribute sets per row,
 * per column and for the whole grid, and serves them to Qt views through the table model roles.
 * effective resolves each kind of attribute to whichever level set it most recently, by sequence
 * number. Row 0 and column 0 always exist and are never editable, and rows and columns are only
 * inserted or removed past them. Changes go out as dataChanged, or while quiet are folded into one
 * whole-table dataChanged when quiet ends.
 */
#include "widgets/XSimGridModel.h"

#include <QFont>

namespace {

// Text is always vertically centred; any value other than 1 or 2 aligns left.
Qt::Alignment alignmentFor(int value) {
    switch (value) {
    case 1:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case 2:
        return Qt::AlignRight | Qt::AlignVCenter;
    default: // 0 general and 3 left: texts read from the left edge
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// text returns by reference, so a cell outside the table gets this lasting empty string.
const QString kEmpty;

} // namespace

// Starts with just the fixed row 0 and column 0.
CXSimGridModel::CXSimGridModel(QObject* parent) : QAbstractTableModel(parent) {
    m_cols.resize(1);
    m_rows.push_back(makeRow());
}

CXSimGridModel::~CXSimGridModel() = default;

int CXSimGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int CXSimGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_cols.size());
}

QVariant CXSimGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !contains(index.row(), index.column()))
        return {};
    const int r = index.row();
    const int c = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return text(r, c);
    case Qt::BackgroundRole: {
        // A set background wins; otherwise the input colour, when set, fills the cell.
        if (const Attrs* a = effective(r, c, AttrBack); a && a->back.isValid())
            return a->back;
        if (const Attrs* a = effective(r, c, AttrInput); a && a->input.isValid())
            return a->input;
        return {};
    }
    case Qt::ForegroundRole:
        if (const Attrs* a = effective(r, c, AttrFont); a && a->fore.isValid())
            return a->fore;
        return {};
    case Qt::FontRole:
        if (const Attrs* a = effective(r, c, AttrFont); a && a->bold) {
            QFont font; // only the weight is set, the rest comes from the grid's font
            font.setBold(true);
            return font;
        }
        return {};
    case Qt::TextAlignmentRole:
        if (const Attrs* a = effective(r, c, AttrAlign))
            return static_cast<int>(alignmentFor(a->align));
        return {};
    case AlignValueRole:
        if (const Attrs* a = effective(r, c, AttrAlign))
            return a->align;
        return {};
    case LockedRole:
        return isLocked(r, c);
    case MaskRole:
        return maskOf(r, c);
    default:
        return {};
    }
}

bool CXSimGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || !contains(index.row(), index.column()))
        return false;
    setText(index.row(), index.column(), value.toString());
    return true;
}

Qt::ItemFlags CXSimGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Row 0, column 0 and cells whose effective lock is set are never editable.
    if (index.row() > 0 && index.column() > 0 && !isLocked(index.row(), index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant CXSimGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // A column's own name comes first for accessible text. Otherwise the title callback, when set
    // and non-empty, serves display and accessible text, and failing that the base class's
    // numbering.
    if (orientation == Qt::Horizontal && role == Qt::AccessibleTextRole && section >= 0 &&
        section <= lastCol() && !m_cols[section].name.isEmpty())
        return m_cols[section].name;
    if ((role == Qt::DisplayRole || role == Qt::AccessibleTextRole) && m_headerTitles) {
        const QString title = m_headerTitles(orientation, section);
        if (!title.isEmpty())
            return title;
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

void CXSimGridModel::setColumnName(int col, const QString& name) {
    if (col < 0 || col > lastCol() || m_cols[col].name == name)
        return;
    m_cols[col].name = name;
    emit headerDataChanged(Qt::Horizontal, col, col);
}

QString CXSimGridModel::columnName(int col) const {
    return col >= 0 && col <= lastCol() ? m_cols[col].name : QString();
}

// Rows are sized to the current column count, keeping every row's cells aligned with m_cols.
CXSimGridModel::Row CXSimGridModel::makeRow() const {
    Row row;
    row.cells.resize(m_cols.size());
    return row;
}

void CXSimGridModel::insertGridRows(int at, int count) {
    // at runs from 1 to lastRow()+1, the latter appending: with lastRow() 4, at 5 and count 2 add
    // rows 5 and 6. Rows change only between beginInsertRows and endInsertRows, as Qt views
    // require.
    if (count <= 0 || at < 1 || at > lastRow() + 1)
        return;
    beginInsertRows({}, at, at + count - 1);
    std::vector<Row> fresh;
    fresh.reserve(count);
    for (int i = 0; i < count; ++i)
        fresh.push_back(makeRow());
    m_rows.insert(m_rows.begin() + at, std::make_move_iterator(fresh.begin()),
                  std::make_move_iterator(fresh.end()));
    endInsertRows();
}

void CXSimGridModel::insertGridCols(int at, int count) {
    if (count <= 0 || at < 1 || at > lastCol() + 1)
        return;
    beginInsertColumns({}, at, at + count - 1);
    // Every row and m_cols grow by count at the same place, so cells stay aligned with column
    // attributes.
    for (Row& row : m_rows) {
        std::vector<Cell> fresh(count);
        row.cells.insert(row.cells.begin() + at, std::make_move_iterator(fresh.begin()),
                         std::make_move_iterator(fresh.end()));
    }
    m_cols.insert(m_cols.begin() + at, count, Attrs{});
    endInsertColumns();
}

void CXSimGridModel::removeGridRow(int row) {
    if (row < 1 || row > lastRow())
        return;
    beginRemoveRows({}, row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
}

// Views are told everything by the reset, so any change pending from quiet mode is dropped.
void CXSimGridModel::clearAll() {
    beginResetModel();
    m_rows.clear();
    m_cols.assign(1, Attrs{});
    m_grid = Attrs{};
    m_rows.push_back(makeRow());
    m_dirty = false;
    endResetModel();
}

const QString& CXSimGridModel::text(int row, int col) const {
    if (!contains(row, col))
        return kEmpty;
    return m_rows[row].cells[col].text;
}

void CXSimGridModel::setText(int row, int col, const QString& text) {
    if (!contains(row, col))
        return;
    QString& cell = m_rows[row].cells[col].text;
    // An unchanged text sends nothing: no dataChanged and no observer call.
    if (cell == text)
        return;
    cell = text;
    changedRange(row, col, row, col);
    if (m_textObserver)
        m_textObserver(row, col);
}

// Cell and row sets are allocated on first request, so asking for one creates it; column and grid
// sets always exist. Out-of-range positions give nullptr.
CXSimGridModel::Attrs* CXSimGridModel::levelFor(int scope, int row, int col) {
    switch (scope) {
    case ScopeCell: {
        if (!contains(row, col))
            return nullptr;
        auto& attrs = m_rows[row].cells[col].attrs;
        if (!attrs)
            attrs = std::make_unique<Attrs>();
        return attrs.get();
    }
    case ScopeColumn:
        return col >= 0 && col <= lastCol() ? &m_cols[col] : nullptr;
    case ScopeRow: {
        if (row < 0 || row > lastRow())
            return nullptr;
        auto& attrs = m_rows[row].attrs;
        if (!attrs)
            attrs = std::make_unique<Attrs>();
        return attrs.get();
    }
    case ScopeGrid:
        return &m_grid;
    default:
        return nullptr;
    }
}

// The level with the highest seq for this attribute wins, whatever its scope. Row sets skip column
// 0, column sets skip row 0, grid sets apply only past both. A seq of 0 never wins, and on a tie
// the earlier of cell, row, column and grid stays. Example: a column colour set at seq 7 beats a
// cell colour set at seq 4.
const CXSimGridModel::Attrs* CXSimGridModel::effective(int row, int col, Attr attr) const {
    if (!contains(row, col))
        return nullptr;
    const Attrs* best = nullptr;
    quint64 bestSeq = 0;
    auto consider = [&](const Attrs* level) {
        if (level && level->seq[attr] > bestSeq) {
            bestSeq = level->seq[attr];
            best = level;
        }
    };
    const Row& r = m_rows[row];
    consider(r.cells[col].attrs.get());
    if (col >= 1)
        consider(r.attrs.get());
    if (row >= 1)
        consider(&m_cols[col]);
    if (row >= 1 && col >= 1)
        consider(&m_grid);
    return best;
}

bool CXSimGridModel::isLocked(int row, int col) const {
    // When no level has set the attribute, the cell is unlocked; likewise maskOf gives an empty
    // mask and maxLengthOf 0.
    const Attrs* a = effective(row, col, AttrLock);
    return a && a->locked;
}

QString CXSimGridModel::maskOf(int row, int col) const {
    const Attrs* a = effective(row, col, AttrMask);
    return a ? a->mask : QString();
}

int CXSimGridModel::maxLengthOf(int row, int col) const {
    const Attrs* a = effective(row, col, AttrLength);
    return a ? a->maxLength : 0;
}

void CXSimGridModel::changed(int scope, int row, int col) {
    // A cell covers itself, a column or row its full line, and any other scope the whole table.
    switch (scope) {
    case ScopeCell:
        changedRange(row, col, row, col);
        break;
    case ScopeColumn:
        changedRange(0, col, lastRow(), col);
        break;
    case ScopeRow:
        changedRange(row, 0, row, lastCol());
        break;
    default:
        changedRange(0, 0, lastRow(), lastCol());
        break;
    }
}

void CXSimGridModel::changedRange(int r1, int c1, int r2, int c2) {
    // While quiet, a change is only noted in m_dirty.
    if (m_quiet) {
        m_dirty = true;
        return;
    }
    emit dataChanged(index(r1, c1), index(r2, c2));
}

void CXSimGridModel::setQuiet(bool quiet) {
    if (m_quiet == quiet)
        return;
    m_quiet = quiet;
    // Leaving quiet mode with pending changes sends one dataChanged over the whole table.
    if (!quiet && m_dirty) {
        m_dirty = false;
        emit dataChanged(index(0, 0), index(lastRow(), lastCol()));
    }
}
