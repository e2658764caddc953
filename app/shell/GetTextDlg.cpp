/*
 * Builds a single-field text prompt whose accept refuses an empty text and keeps the dialog open
 * until the user types something or cancels.
 */
#include "shell/GetTextDlg.h"

#include "gui/MessageBox.h"
#include "widgets/DialogButtons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CGetTextDlg::CGetTextDlg(const std::string& strLabel, const std::string& strCaption,
                         QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QString::fromStdString(strCaption));
    auto* label = new QLabel(QString::fromStdString(strLabel), this);
    m_pEdit = new QLineEdit(this);
    // The buddy lets a mnemonic in the caller's label text move focus to the field.
    label->setBuddy(m_pEdit);
    DialogButtons buttons = MakeDialogButtons(this, "&Accept", "&Renunt", true);
    connect(buttons.ok, &QPushButton::clicked, this, &CGetTextDlg::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_pEdit);
    layout->addLayout(buttons.row);
    m_pEdit->setFocus();
}

void CGetTextDlg::accept() {
    m_strText = m_pEdit->text().toStdString();
    // Only a completely empty text is refused; a text of spaces alone is accepted and returned as
    // typed.
    if (m_strText.empty()) {
        platform::ShowMessage("Va rugam sa completati o valoare!", "VORTAPL",
                              platform::Icon::Error);
        m_pEdit->setFocus();
        return;
    }
    QDialog::accept();
}
