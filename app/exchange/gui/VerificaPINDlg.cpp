/*
 * Checks the default employer's PIN. VerifyEmployerPin downloads the employer's PIN file from the
 * agency, reads the accepted PINs from it, and then asks for one in CVerificaPINDlg, which accepts
 * only a typed value equal to one of them. A failed step returns false after telling the user why,
 * except when the user stopped the download.
 */
#include "exchange/gui/VerificaPINDlg.h"

#include "core/Queries.h"
#include "exchange/FisierPIN.h"
#include "exchange/FisiereKreno.h"
#include "exchange/gui/DescarcareFisier.h"
#include "gui/MessageBox.h"
#include "gui/ModalDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>

namespace {
void ShowError(const std::string& strText) {
    platform::ShowMessage(strText, "VORTAPL", platform::Icon::Error);
}
} // namespace

CVerificaPINDlg::CVerificaPINDlg(std::vector<std::string> pinuri, QWidget* pParent)
    : QDialog(pParent), m_pinuri(std::move(pinuri)) {
    setWindowTitle("Verificare cod pin");
    auto* label = new QLabel("Introduceti codul PIN:", this);
    m_pEdit = new QLineEdit(this);
    m_pEdit->setObjectName("pin");
    m_pEdit->setEchoMode(QLineEdit::Password);
    // The maximum length and the validator together allow at most four digits; the empty string
    // also matches, so the field can be cleared.
    m_pEdit->setMaxLength(4);
    m_pEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9]{0,4}"), m_pEdit));
    m_pEdit->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhHiddenText | Qt::ImhSensitiveData);
    label->setBuddy(m_pEdit);

    m_pValidez = new QPushButton("&Validez", this);
    m_pRenunt = new QPushButton("&Renunt", this);
    m_pValidez->setObjectName("validez");
    m_pRenunt->setObjectName("renunt");
    m_pValidez->setDefault(true);
    m_pRenunt->setAutoDefault(false);
    connect(m_pValidez, &QPushButton::clicked, this, &CVerificaPINDlg::OnValidez);
    connect(m_pRenunt, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_pValidez);
    buttons->addWidget(m_pRenunt);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_pEdit);
    layout->addLayout(buttons);
    m_pEdit->setFocus();
}

void CVerificaPINDlg::OnValidez() {
    const std::string strPin = m_pEdit->text().toStdString();
    if (strPin.empty()) {
        ShowError("Va rugam sa introduceti codul PIN!");
        m_pEdit->setFocus();
        return;
    }
    // An empty list means no input can match; the dialog stays open so the user can leave with
    // Renunt.
    if (m_pinuri.empty()) {
        ShowError("Codul PIN lipsa!");
        return;
    }
    // The comparison is exact string equality, so leading zeros count: 0123 does not match 123.
    if (std::find(m_pinuri.begin(), m_pinuri.end(), strPin) != m_pinuri.end()) {
        accept();
        return;
    }
    ShowError("PIN incorect!");
    // A wrong PIN is cleared, so the next attempt starts from an empty field.
    m_pEdit->clear();
    m_pEdit->setFocus();
}

bool VerifyEmployerPin(const ContextSchimb& ctx, QWidget* pParent) {
    std::string strCIF, strDEN, strCodJudet;
    GetDateAgentImplicit(ctx.db, strCIF, strDEN, strCodJudet);
    std::string strLocal;
    if (!DescarcaFisierKreno(
            ctx, pParent, NumeFisierPIN(strCodJudet, strCIF),
            "A aparut o eroare la verificarea codului PIN!\nVa rugam sa verificati "
            "conexiunea la internet!",
            strLocal))
        return false;

    std::vector<std::string> pinuri;
    std::string strError;
    if (!CitestePinuri(strLocal, pinuri, strError)) {
        ShowError(strError);
        return false;
    }
    CVerificaPINDlg dlg(std::move(pinuri), pParent);
    // Only Validez with a matching PIN accepts the dialog; Renunt or closing the window gives
    // false.
    return platform::RunModal(dlg) == QDialog::Accepted;
}
