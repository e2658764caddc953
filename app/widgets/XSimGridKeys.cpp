// The grid's cursor and keyboard: moves, CellChanged, and starting an edit by typing.
#include "widgets/XSimGrid.h"

#include "widgets/NumarTastat.h"
#include "widgets/XSimGridDelegate.h"
#include "widgets/XSimGridModel.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace {

bool isTypingKey(const QKeyEvent* event) {
    const QString text = event->text();
    if (text.isEmpty() || !text.at(0).isPrint())
        return false;
    const Qt::KeyboardModifiers mods = event->modifiers();
    // Ctrl+Alt is AltGr on some keyboards and brings diacritics; Ctrl, Alt or Meta alone
    // belong to shortcuts.
    if ((mods & Qt::ControlModifier) && (mods & Qt::AltModifier))
        return true;
    return !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

} // namespace

void CXSimGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous); // commits an open editor first
    const int prevRow = m_lastCell.isValid() ? m_lastCell.row() : 0;
    const int prevCol = m_lastCell.isValid() ? m_lastCell.column() : 0;
    m_lastCell = current;
    if (m_silent > 0 || !m_redraw)
        return;
    const int newRow = current.isValid() ? current.row() : 0;
    const int newCol = current.isValid() ? current.column() : 0;
    if (prevRow != newRow || prevCol != newCol)
        emit CellChanged(prevRow, prevCol, newRow, newCol);
}

void CXSimGrid::editCommitted(int row, int col) {
    emit CellEdited(row, col);
}

QModelIndex CXSimGrid::nextInputCell(const QModelIndex& from, bool bForward) const {
    // Tab runs along the rows through the cells the user types into, passing over read-only
    // (locked) ones, hidden ones, the header band and the cells a merge covers; it stops at
    // the last such cell instead of starting over at the top.
    const int rows = m_model->rowCount(), cols = m_model->columnCount();
    int r = from.row(), c = from.column();
    for (;;) {
        if (bForward && ++c >= cols) {
            c = 0;
            ++r;
        } else if (!bForward && --c < 0) {
            c = cols - 1;
            --r;
        }
        if (r < 0 || r >= rows)
            return {};
        if (isBand(r, c) || isRowHidden(r) || isColumnHidden(c))
            continue;
        const bool covered = std::any_of(m_merges.begin(), m_merges.end(), [&](const QRect& m) {
            return m.contains(c, r) && !(m.x() == c && m.y() == r);
        });
        const QModelIndex index = m_model->index(r, c);
        if (!covered && (m_model->flags(index) & Qt::ItemIsEditable))
            return index;
    }
}

bool CXSimGrid::stepCursor(CursorAction action) {
    const QModelIndex current = currentIndex();
    if (current.isValid() && (action == MoveNext || action == MovePrevious)) {
        const QModelIndex next = nextInputCell(current, action == MoveNext);
        if (!next.isValid())
            return false;
        setCurrentIndex(next);
        return true;
    }
    const QModelIndex next = moveCursor(action, Qt::NoModifier);
    if (!next.isValid() || next == current)
        return false;
    // Tab runs along the rows and stops at the last cell instead of starting over at the top.
    if (current.isValid() && action == MoveNext &&
        (next.row() < current.row() ||
         (next.row() == current.row() && next.column() < current.column())))
        return false;
    if (current.isValid() && action == MovePrevious &&
        (next.row() > current.row() ||
         (next.row() == current.row() && next.column() > current.column())))
        return false;
    setCurrentIndex(next);
    return true;
}

void CXSimGrid::startTyping(const QString& text) {
    const QModelIndex current = currentIndex();
    if (!current.isValid() || !(m_model->flags(current) & Qt::ItemIsEditable))
        return;
    // Whatever is typed goes into the editor, to be judged whole at the commit.
    if (!edit(current, AllEditTriggers, nullptr))
        return;
    if (QLineEdit* editor = m_delegate->currentEditor())
        editor->setText(text);
}

void CXSimGrid::keyPressEvent(QKeyEvent* event) {
    if (state() == EditingState) {
        QTableView::keyPressEvent(event);
        return;
    }
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const QModelIndex current = currentIndex();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (mods == Qt::NoModifier) {
            stepCursor(m_enterRight ? MoveRight : MoveDown);
            event->accept();
            return;
        }
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // At the last (first) cell the focus goes on to the next (previous) control.
        if (stepCursor(event->key() == Qt::Key_Tab ? MoveNext : MovePrevious))
            event->accept();
        else
            event->ignore();
        return;
    case Qt::Key_F2:
        // The editor opens with its text selected: a number stays so, for typing to replace
        // it; a text is continued at its end.
        if (current.isValid() && edit(current, AllEditTriggers, nullptr) &&
            !EsteMasca(m_model->maskOf(current.row(), current.column())))
            if (QLineEdit* editor = m_delegate->currentEditor())
                editor->end(false);
        event->accept();
        return;
    case Qt::Key_Delete:
        if (current.isValid() && (m_model->flags(current) & Qt::ItemIsEditable) &&
            !m_model->text(current.row(), current.column()).isEmpty()) {
            m_model->setText(current.row(), current.column(), QString());
            emit CellEdited(current.row(), current.column());
        }
        event->accept();
        return;
    case Qt::Key_Backspace:
        startTyping(QString());
        event->accept();
        return;
    default:
        break;
    }
    if (isTypingKey(event)) {
        startTyping(event->text());
        event->accept(); // a refused key must not move the cursor by keyboard search either
        return;
    }
    QTableView::keyPressEvent(event);
}

void CXSimGrid::inputMethodEvent(QInputMethodEvent* event) {
    // Composed characters (dead keys, input methods) arrive here instead of as key presses.
    if (state() != EditingState) {
        if (!event->commitString().isEmpty() && event->preeditString().isEmpty()) {
            startTyping(event->commitString());
            event->accept();
            return;
        }
        if (!event->preeditString().isEmpty()) {
            startTyping(QString());
            if (QWidget* editor = activeEditor())
                QCoreApplication::sendEvent(editor, event);
            event->accept();
            return;
        }
    }
    QTableView::inputMethodEvent(event);
}
