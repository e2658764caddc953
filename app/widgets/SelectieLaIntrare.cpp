#include "widgets/SelectieLaIntrare.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>

namespace {

class SelectieLaIntrare : public QObject {
public:
    explicit SelectieLaIntrare(QLineEdit& edit) : QObject(&edit), m_edit(edit) {}

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (object != &m_edit)
            return false;
        switch (event->type()) {
        case QEvent::FocusIn:
            // Tab, Backtab and shortcuts select by themselves; a return to the window or from a
            // menu keeps where the user was.
            switch (static_cast<QFocusEvent*>(event)->reason()) {
            case Qt::MouseFocusReason:
                m_clicked = true; // the press that follows places the caret: select after it
                break;
            case Qt::OtherFocusReason:
                QTimer::singleShot(0, &m_edit, [this] { m_edit.selectAll(); });
                break;
            default:
                break;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (m_clicked && !m_edit.hasSelectedText())
                m_edit.selectAll();
            m_clicked = false;
            break;
        case QEvent::FocusOut:
            m_clicked = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    QLineEdit& m_edit;
    bool m_clicked = false;
};

} // namespace

void SelecteazaLaIntrare(QLineEdit& edit) {
    edit.installEventFilter(new SelectieLaIntrare(edit));
}
