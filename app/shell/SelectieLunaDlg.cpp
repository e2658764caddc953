/*
 * Proposes the month before the current one and returns the user's choice in m_iAnul and m_iLuna.
 * UpdateData moves values between these fields and the two edits, checking their ranges in both
 * directions. The edits are filled only after the first show, and accept closes the dialog only
 * when the check passes.
 */
#include "shell/SelectieLunaDlg.h"

#include "platform/Clock.h"
#include "gui/MessageBox.h"
#include "widgets/DialogButtons.h"
#include "widgets/SelectieLaIntrare.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

// The current year on the platform clock is the upper bound for the year field.
int CSelectieLunaDlg::LastYear() {
    return platform::Now().year;
}

CSelectieLunaDlg::CSelectieLunaDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Selecteaza Luna si Anul");
    const platform::DateTime now = platform::Now();
    // In January, the proposal is December of the year before. In May, for example, it is April of
    // the same year.
    m_iAnul = now.month == 1 ? now.year - 1 : now.year;
    m_iLuna = now.month == 1 ? 12 : now.month - 1;

    m_pAn = new QLineEdit(this);
    m_pLuna = new QLineEdit(this);
    m_pAn->setObjectName("an");
    m_pLuna->setObjectName("luna");
    // The validators only keep typing to digits within a wide span. The real ranges are checked in
    // UpdateData.
    m_pAn->setValidator(new QIntValidator(0, 9999, m_pAn));
    m_pLuna->setValidator(new QIntValidator(0, 99, m_pLuna));
    SelecteazaLaIntrare(*m_pAn);
    SelecteazaLaIntrare(*m_pLuna);
    auto* form = new QFormLayout;
    form->addRow("Anul", m_pAn);
    form->addRow("Luna", m_pLuna);

    DialogButtons buttons = MakeDialogButtons(this, "Selecteaza", "Renunt", true);
    connect(buttons.ok, &QPushButton::clicked, this, &CSelectieLunaDlg::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons.row);
}

namespace {
bool inRange(int v, int lo, int hi, QLineEdit* edit) {
    if (v >= lo && v <= hi)
        return true;
    // The message shows the bounds, for example "[1,12]" for the month field.
    char buf[128];
    std::snprintf(buf, sizeof buf, "Va rugam sa introduceti o valoare in intervalul [%d,%d]!", lo,
                  hi);
    platform::ShowMessage(buf, "VORTAPL", platform::Icon::Error);
    edit->setFocus();
    edit->selectAll();
    return false;
}
} // namespace

bool CSelectieLunaDlg::UpdateData(bool bSaveAndValidate) {
    if (bSaveAndValidate) {
        bool okAn = false, okLuna = false;
        int an = m_pAn->text().trimmed().toInt(&okAn);
        int luna = m_pLuna->text().trimmed().toInt(&okLuna);
        // Text that is empty or not a number becomes -1, which falls outside every range. The year
        // is checked before the month, so at most one message appears.
        if (!inRange(okAn ? an : -1, kFirstYear, LastYear(), m_pAn))
            return false;
        if (!inRange(okLuna ? luna : -1, 1, 12, m_pLuna))
            return false;
        // The fields change only after both values pass the check.
        m_iAnul = an;
        m_iLuna = luna;
        return true;
    }
    m_pAn->setText(QString::number(m_iAnul));
    m_pLuna->setText(QString::number(m_iLuna));
    // A proposed value outside its range also gets the message, just as typed input does.
    return inRange(m_iAnul, kFirstYear, LastYear(), m_pAn) && inRange(m_iLuna, 1, 12, m_pLuna);
}

void CSelectieLunaDlg::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Filling only on the first show keeps a later reshow from overwriting what the user typed.
    if (!m_bShownOnce) {
        m_bShownOnce = true;
        // Fill the controls once the window is up, so a range message has a window to sit on.
        QTimer::singleShot(0, this, [this] { UpdateData(false); });
    }
}

void CSelectieLunaDlg::accept() {
    if (UpdateData(true))
        QDialog::accept();
}
