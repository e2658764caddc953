/*
 * Lets the user download this year's legal holidays from the agency's web address, see them in a
 * table and save them into the holiday list. Descarca saves the file into the context's folder,
 * reads it with CitesteSarbatori and fills the table. Actualizeaza saves from the table rows, so
 * it has something to save only after a successful download. Year, month and day stay in hidden
 * columns, so the saved values are the downloaded ones and not the shown date. Saving always ends
 * by reloading the list from the database and closing the dialog.
 */
#include "exchange/gui/ActualizareSarbatoriLegaleDlg.h"

#include "core/Lists.h"
#include "core/TraceLog.h"
#include "exchange/gui/DescarcareFisier.h"
#include "gui/MessageBox.h"
#include "gui/ModalDialog.h"
#include "platform/Clock.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <filesystem>

namespace {

// The enumerators are the table's column indexes in order, and Count is both the column count and
// the size of the row texts in Umple, so the two orders must match.
enum Col { An, Ln, Zi, Data, Denumire, Count };

void Mesaj(const std::string& strText, platform::Icon icon) {
    platform::ShowMessage(strText, "VORTAPL", icon);
}

// A whole number written with digits only (the date parts of a downloaded row).
bool EsteNumar(const std::string& s) {
    // Only the digit count is checked, not a range: "2024" and "05" pass, and so does "99" as a
    // day; "" and "12345" fail.
    if (s.empty() || s.size() > 4)
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace

// iTimeoutMs is only passed on to the download in OnDescarca.
CActualizareSarbatoriLegaleDlg::CActualizareSarbatoriLegaleDlg(ContextSchimb ctx, QWidget* pParent,
                                                               int iTimeoutMs)
    : QDialog(pParent), m_ctx(std::move(ctx)), m_iTimeoutMs(iTimeoutMs) {
    setWindowTitle("Actualizare sarbatori legale");
    m_pLista = new QTableWidget(0, Count, this);
    m_pLista->setObjectName("lista");
    m_pLista->setAccessibleName("Sarbatori legale");
    m_pLista->setHorizontalHeaderLabels({"An", "Ln", "Zi", "Data", "Sarbatoare"});
    m_pLista->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pLista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pLista->setShowGrid(true);
    m_pLista->verticalHeader()->hide();
    // Year, month and day are kept for saving but not shown.
    for (int c : {An, Ln, Zi})
        m_pLista->setColumnHidden(c, true);
    m_pLista->horizontalHeader()->setStretchLastSection(true);

    m_pDescarca = new QPushButton("&Descarca", this);
    m_pActualizeaza = new QPushButton("&Actualizeaza", this);
    m_pRenunt = new QPushButton("&Renunt", this);
    m_pDescarca->setObjectName("descarca");
    m_pActualizeaza->setObjectName("actualizeaza");
    m_pRenunt->setObjectName("renunt");
    // Enter closes the dialog rather than starting a download or a save.
    m_pRenunt->setDefault(true);
    connect(m_pDescarca, &QPushButton::clicked, this, &CActualizareSarbatoriLegaleDlg::OnDescarca);
    connect(m_pActualizeaza, &QPushButton::clicked, this,
            &CActualizareSarbatoriLegaleDlg::OnActualizeaza);
    connect(m_pRenunt, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pLista);
    auto* row = new QHBoxLayout;
    row->addWidget(m_pDescarca);
    row->addWidget(m_pActualizeaza);
    row->addStretch();
    row->addWidget(m_pRenunt);
    layout->addLayout(row);
    resize(480, 360);
}

void CActualizareSarbatoriLegaleDlg::OnDescarca() {
    // The table is emptied first, so a failed download or a bad file leaves no earlier rows to
    // save.
    m_pLista->setRowCount(0);
    const std::string strNume = NumeFisierSarbatori(platform::Now().year);
    const std::string strLocal = (std::filesystem::path(m_ctx.strDirector) / strNume).string();
    CDescarcareFisier download(this, m_iTimeoutMs);
    if (!download.DownloadToFile(m_ctx.strAdresaWeb + strNume, strLocal)) {
        core::WriteLog("[ERR][CActualizareSarbatoriLegaleDlg::OnDescarca()] oo-->> " +
                       download.GetLastError());
        Mesaj("A aparut o eroare la descarcarea sarbatorilor legale!\nVa rugam sa verificati "
              "conexiunea la internet!",
              platform::Icon::Error);
        return;
    }
    QFile f(QString::fromStdString(strLocal));
    std::vector<SarbatoareWeb> rows;
    // Shown as it stands when the downloaded file cannot be opened; otherwise it goes to
    // CitesteSarbatori with the file's contents.
    std::string strError = "Fisierul XML este in format incorect![1]";
    if (!f.open(QIODevice::ReadOnly) ||
        !CitesteSarbatori(f.readAll().toStdString(), rows, strError)) {
        Mesaj(strError, platform::Icon::Error);
        return;
    }
    Umple(rows);
}

void CActualizareSarbatoriLegaleDlg::Umple(const std::vector<SarbatoareWeb>& rows) {
    m_pLista->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const SarbatoareWeb& s = rows[static_cast<std::size_t>(r)];
        // Every cell of the row gets an item, which OnActualizeaza relies on when it reads each
        // item without a null check.
        const std::string texts[Count] = {s.strAn, s.strLuna, s.strZi, s.Data(), s.strDenumire};
        for (int c = 0; c < Count; ++c)
            m_pLista->setItem(r, c, new QTableWidgetItem(QString::fromStdString(texts[c])));
    }
    m_pLista->resizeColumnToContents(Data);
    m_pLista->resizeColumnToContents(Denumire);
}

void CActualizareSarbatoriLegaleDlg::OnActualizeaza() {
    const int iRows = m_pLista->rowCount();
    if (iRows == 0) {
        Mesaj("Nu exista nici o sarbatoare care sa fie salvata!", platform::Icon::Information);
        return;
    }
    // The loop stops at the first row that fails. The rows before it have already been passed to
    // Add, and the rows after it are never tried.
    _NZileNelucratoare& sarbatori = *m_ctx.pSarbatori;
    bool bOk = true;
    for (int r = 0; r < iRows && bOk; ++r) {
        // Reads the hidden year, month and day cells as well as the name.
        auto text = [&](int c) { return m_pLista->item(r, c)->text().toStdString(); };
        const std::string an = text(An), ln = text(Ln), zi = text(Zi), des = text(Denumire);
        std::string strMotiv;
        if (!EsteNumar(an) || !EsteNumar(ln) || !EsteNumar(zi))
            strMotiv = "data nu este formata din numere";
        else if (!sarbatori.Add(m_ctx.db, an, ln, zi, des))
            strMotiv = sarbatori.GetLastError();
        if (!strMotiv.empty()) {
            // The row is named so the error message can be explained from the log.
            core::WriteLog("[ERR][CActualizareSarbatoriLegaleDlg::OnActualizeaza()] oo-->> " + an +
                           "-" + ln + "-" + zi + " " + des + ": " + strMotiv);
            bOk = false;
        }
    }
    if (bOk)
        Mesaj("Datele au fost salvate cu success!", platform::Icon::Information);
    else
        Mesaj("A existat cel putin o eroare la salvarea datelor!", platform::Icon::Error);
    // Runs on success and on failure alike, so the list reflects whatever Add accepted. The dialog
    // is then accepted even after an error.
    sarbatori.Load(m_ctx.db);
    accept();
}

// Called with two arguments, so the dialog uses the constructor's default timeout.
void RunActualizareSarbatori(const ContextSchimb& ctx, QWidget* pParent) {
    CActualizareSarbatoriLegaleDlg dlg(ctx, pParent);
    platform::RunModal(dlg);
}
