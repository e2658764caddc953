/*
 * Builds the server login dialog and checks it on accept. The user name is trimmed and must not be
 * empty. The password is copied into m_strParola and the field is cleared. The remember choice is
 * copied out before the dialog closes, so callers read only the public members.
 */
#include "shell/ConectareDlg.h"

#include "gui/MessageBox.h"
#include "widgets/DialogButtons.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CConectareDlg::CConectareDlg(const std::string& strServer, const std::string& strUtilizator,
                             bool bTineMinte, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle("Conectare la server");
    auto* server = new QLabel(QString::fromStdString("Baza de date: " + strServer), this);
    m_pUtilizator = new QLineEdit(QString::fromStdString(strUtilizator), this);
    m_pParola = new QLineEdit(this);
    m_pParola->setEchoMode(QLineEdit::Password);
    m_pTineMinte = new QCheckBox("&Tine minte utilizatorul pe acest calculator", this);
    // The checkbox starts at the caller's remembered choice; CopieSiguranta's administrator login
    // hides it.
    m_pTineMinte->setChecked(bTineMinte);
    auto* form = new QFormLayout;
    form->addRow("&Utilizator:", m_pUtilizator);
    form->addRow("&Parola:", m_pParola);
    DialogButtons buttons = MakeDialogButtons(this, "&Conectare", "&Renunt", true);
    connect(buttons.ok, &QPushButton::clicked, this, &CConectareDlg::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(server);
    layout->addLayout(form);
    layout->addWidget(m_pTineMinte);
    layout->addLayout(buttons.row);
    (strUtilizator.empty() ? m_pUtilizator : m_pParola)->setFocus();
}

void CConectareDlg::accept() {
    // Only the user name is trimmed; the password is kept exactly as typed.
    m_strUtilizator = m_pUtilizator->text().trimmed().toStdString();
    // An empty name keeps the dialog open, and nothing else is copied out.
    if (m_strUtilizator.empty()) {
        platform::ShowMessage("Scrieti numele de utilizator primit de la administratorul "
                              "serverului.",
                              "VORTAPL", platform::Icon::Error);
        m_pUtilizator->setFocus();
        return;
    }
    m_strParola = m_pParola->text().toStdString();
    // The field forgets the password as soon as it has been handed over.
    m_pParola->clear();
    m_bTineMinte = m_pTineMinte->isChecked();
    QDialog::accept();
}
