/*
 * Shows the installed and published versions with the summary of changes, and runs the version
 * check. RunVerificaVersiune downloads versiune.xml from the site address into ctx.strDirector,
 * reads it back as raw bytes, parses it with CitesteVersiune and compares the published text with
 * ctx.strVersiune through EsteVersiuneNoua. Each failed step shows an error box and returns. A
 * version that is not newer gets an information box. Only a newer one builds CVersiuneNouaDlg and
 * runs it through RunModal, so a test hook can drive it instead of a modal loop. The dialog only
 * displays text and closes through accept.
 */
#include "exchange/gui/VersiuneNouaDlg.h"

#include "core/TraceLog.h"
#include "exchange/DocumenteWeb.h"
#include "exchange/gui/DescarcareFisier.h"
#include "gui/MessageBox.h"
#include "gui/ModalDialog.h"

#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>

CVersiuneNouaDlg::CVersiuneNouaDlg(const std::string& strCurenta, const std::string& strUltima,
                                   const std::string& strDescriere, const std::string& strAdresa,
                                   QWidget* pParent)
    : QDialog(pParent) {
    setWindowTitle("Modificari ale aplicatiei VORTAPL");
    m_pCurenta = new QLabel(QString::fromStdString(strCurenta), this);
    m_pUltima = new QLabel(QString::fromStdString(strUltima), this);
    // The object names let tests find each label with findChild.
    m_pCurenta->setObjectName("curenta");
    m_pUltima->setObjectName("ultima");
    auto* form = new QFormLayout;
    form->addRow("Versiune curenta:", m_pCurenta);
    form->addRow("Ultima versiune:", m_pUltima);

    auto* sumarLabel = new QLabel("Sumar modificari:", this);
    m_pSumar = new QPlainTextEdit(QString::fromStdString(strDescriere), this);
    m_pSumar->setReadOnly(true);
    m_pSumar->setObjectName("sumar");
    sumarLabel->setBuddy(m_pSumar);
    m_pSumar->setAccessibleName("Sumar modificari");

    // The site address is plain text inside the sentence, not a link.
    m_pVizitati = new QLabel(
        QString::fromStdString("Pentru a downloada ultima versiune a aplicatie va rugam sa "
                               "vizitati site-ul: " +
                               strAdresa + " sectiunea download"),
        this);
    m_pVizitati->setWordWrap(true);
    // The text can only be selected with the mouse, so the user can copy the address but cannot
    // click it.
    m_pVizitati->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_pVizitati->setObjectName("vizitati");

    auto* inchide = new QPushButton("Inchide", this);
    inchide->setObjectName("inchide");
    // As the default button, Enter closes the dialog.
    inchide->setDefault(true);
    connect(inchide, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(sumarLabel);
    layout->addWidget(m_pSumar);
    layout->addWidget(m_pVizitati);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(inchide);
    layout->addLayout(row);
    resize(460, 320);
}

namespace {

void Eroare(const std::string& strText) {
    platform::ShowMessage(strText, "VORTAPL", platform::Icon::Error);
}

// Reads the whole file in binary mode. It returns false only when the file cannot be opened, and
// strBytes is then left as it was.
bool CitesteFisier(const std::string& strPath, std::string& strBytes) {
    QFile f(QString::fromStdString(strPath));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = f.readAll();
    strBytes.assign(data.constData(), static_cast<std::size_t>(data.size()));
    return true;
}

} // namespace

void RunVerificaVersiune(const ContextSchimb& ctx, QWidget* pParent, int iTimeoutMs) {
    // The local copy keeps the same name inside the working folder. The URL below is
    // ctx.strAdresaWeb joined directly to "versiune.xml", with no separator added between them.
    const std::string strLocal = (std::filesystem::path(ctx.strDirector) / "versiune.xml").string();
    CDescarcareFisier download(pParent, iTimeoutMs);
    if (!download.DownloadToFile(ctx.strAdresaWeb + "versiune.xml", strLocal)) {
        // The technical reason goes only to the log. The user sees a general message about the
        // connection.
        core::WriteLog("[ERR][RunVerificaVersiune] oo-->> " + download.GetLastError());
        Eroare("A aparut o eroare la verificarea versiunii!\nVa rugam sa verificati conexiunea la "
               "internet!");
        return;
    }
    std::string strBytes, strError;
    VersiunePublicata versiune;
    if (!CitesteFisier(strLocal, strBytes)) {
        // The download succeeded but the saved copy could not be opened.
        Eroare("Eroare la verificarea versiunii![1]");
        return;
    }
    // The parser's own error text is shown to the user unchanged.
    if (!CitesteVersiune(strBytes, versiune, strError)) {
        Eroare(strError);
        return;
    }
    // Any result other than "new" counts as current, including an equal or an older published
    // version.
    if (!EsteVersiuneNoua(versiune.Text(), ctx.strVersiune)) {
        platform::ShowMessage("FELICITARI!\nVersiunea " + ctx.strVersiune +
                                  " a aplicatiei VORTAPL este cea actuala.\nVa rugam sa "
                                  "verificati periodic versiunea aplicatiei.",
                              "VORTAPL", platform::Icon::Information);
        return;
    }
    CVersiuneNouaDlg dlg(ctx.strVersiune, versiune.Text(), versiune.strDescriere, ctx.strAdresaWeb,
                         pParent);
    platform::RunModal(dlg);
}
