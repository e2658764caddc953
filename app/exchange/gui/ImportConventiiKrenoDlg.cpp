/*
 * Drives the conventions import window. The radio buttons choose between a local file (select,
 * then load) and a download that first needs the PIN. Loading reads the transfer file into plain
 * text and a digest, parses its persons into the grid, and keeps that digest. Saving reads the
 * grid back, checks the CIF and the conventions, drops repeated entries and stores the rest under
 * the digest. Each long step runs under a Busy guard that disables the controls and sets m_bBusy,
 * which reject, closeEvent and CaleDeLucru respect. Advance moves the bar and pumps events so the
 * window keeps painting.
 */
#include "exchange/gui/ImportConventiiKrenoDlg.h"

#include "core/Queries.h"
#include "core/TraceLog.h"
#include "exchange/ConventiiKreno.h"
#include "exchange/FisiereKreno.h"
#include "exchange/Md5Digest.h"
#include "exchange/gui/DescarcareFisier.h"
#include "exchange/gui/VerificaPINDlg.h"
#include "gui/FileDialogs.h"
#include "gui/MessageBox.h"
#include "gui/ModalDialog.h"
#include "widgets/XSimGrid.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <utility>
#include <vector>

namespace {

const char* const MSG_SELECTATI = "Va rugam sa selecati fisierul pentru import!";
const char* const MSG_INCARCATI = "Va rugam incarcati fisierul inainte de salvare!";
const char* const MSG_CIF_DIFERIT = "Fisierul care urmeaza sa fie importat este eronat!\nToate "
                                    "persoanele trebuie sa aiba acelasi CIF.";
const char* const MSG_CIF_NEDEFINIT =
    "CIF-ul pt care doriti sa faceti importul nu este definit!\nVa rugam sa definiti CIF-ul.";

// Between two chances for the window to paint; and how long work runs before its bar shows.
constexpr std::int64_t kPumpMs = 40;
constexpr std::int64_t kShowBarMs = 250;
// Columns are fitted to the captions and the first persons: the texts of a column are alike,
// and measuring every cell of a very large file would hold the window for seconds.
constexpr int kFitRows = 1000;
// No column grows wider than this, whatever a value holds.
constexpr int kMaxColWidth = 400;

} // namespace

// Disables the controls while work runs (restoring each control's own state afterwards), so
// that the events the window handles meanwhile cannot start another operation.
class CImportConventiiKrenoDlg::Busy {
public:
    // Each control's enabled state is recorded before it is disabled. This lets the
    // source-dependent state set by OnSursa (Select and Load versus Download) come back as it was,
    // instead of every control being enabled.
    explicit Busy(CImportConventiiKrenoDlg& dlg) : m_dlg(dlg) {
        for (QWidget* w : std::initializer_list<QWidget*>{
                 dlg.m_pLocal, dlg.m_pWeb, dlg.m_pPath, dlg.m_pSelect, dlg.m_pLoad, dlg.m_pDownload,
                 dlg.m_pGrid, dlg.m_pSave, dlg.m_pClose}) {
            m_state.emplace_back(w, w->isEnabled());
            w->setEnabled(false);
        }
        dlg.m_bBusy = true;
        // Restarting the clock and zeroing the last pump time make Advance measure kShowBarMs and
        // kPumpMs from the start of this piece of work.
        dlg.m_busyClock.start();
        dlg.m_iLastPumpMs = 0;
    }
    // Runs on every exit from the guarded work, including the early returns after an error, so the
    // window never stays disabled or keeps a stale bar.
    ~Busy() {
        for (auto& [w, enabled] : m_state)
            w->setEnabled(enabled);
        m_dlg.m_bBusy = false;
        m_dlg.m_pProgress->hide();
        m_dlg.m_pProgress->setValue(0);
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    CImportConventiiKrenoDlg& m_dlg;
    std::vector<std::pair<QWidget*, bool>> m_state;
};

CImportConventiiKrenoDlg::CImportConventiiKrenoDlg(ContextSchimb ctx, QWidget* pParent)
    : QDialog(pParent), m_ctx(std::move(ctx)) {
    setWindowTitle("Import Conventii KRENO");
    m_pLocal = new QRadioButton("Fisierul este salvat local", this);
    m_pPath = new QLineEdit(this);
    m_pPath->setReadOnly(true);
    auto* label = new QLabel("Fisier import:", this);
    label->setBuddy(m_pPath);
    m_pSelect = new QPushButton("S&electeaza fisier", this);
    m_pLoad = new QPushButton("&Incarca", this);
    m_pWeb = new QRadioButton("Descarca fisierul de pe site-ul VORT", this);
    m_pDownload = new QPushButton("&Descarca", this);
    m_pGrid = new CXSimGrid(this);
    m_pProgress = new QProgressBar(this);
    m_pSave = new QPushButton("&Salveaza", this);
    m_pClose = new QPushButton("&Renunt", this);

    m_pLocal->setObjectName("local");
    m_pWeb->setObjectName("web");
    m_pPath->setObjectName("path");
    m_pSelect->setObjectName("select");
    m_pLoad->setObjectName("load");
    m_pDownload->setObjectName("download");
    m_pSave->setObjectName("save");
    m_pClose->setObjectName("close");
    // Making these buttons non-auto-default means Enter never clicks Select, Load, Download or
    // Save just because it has focus; Enter goes to Renunt.
    for (QPushButton* b : {m_pSelect, m_pLoad, m_pDownload, m_pSave})
        b->setAutoDefault(false);
    m_pClose->setDefault(true);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(label);
    fileRow->addWidget(m_pPath, 1);
    fileRow->addWidget(m_pSelect);
    fileRow->addWidget(m_pLoad);
    auto* webRow = new QHBoxLayout;
    webRow->addWidget(m_pWeb);
    webRow->addStretch();
    webRow->addWidget(m_pDownload);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_pSave);
    buttons->addWidget(m_pClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pLocal);
    layout->addLayout(fileRow);
    layout->addWidget(m_pWeb);
    layout->addLayout(webRow);
    layout->addWidget(m_pGrid, 1);
    layout->addWidget(m_pProgress);
    layout->addLayout(buttons);
    resize(900, 560);

    // The two radio buttons are exclusive, so m_pLocal toggles on every change of source and one
    // connection covers both.
    connect(m_pLocal, &QRadioButton::toggled, this, [this] { OnSursa(); });
    connect(m_pSelect, &QPushButton::clicked, this, &CImportConventiiKrenoDlg::OnSelecteazaFisier);
    connect(m_pLoad, &QPushButton::clicked, this, &CImportConventiiKrenoDlg::OnIncarca);
    connect(m_pDownload, &QPushButton::clicked, this, &CImportConventiiKrenoDlg::OnDescarca);
    connect(m_pSave, &QPushButton::clicked, this, &CImportConventiiKrenoDlg::OnSalveaza);
    connect(m_pClose, &QPushButton::clicked, this, &CImportConventiiKrenoDlg::reject);

    // Enter in the path field belongs to the field: it must not press the default button,
    // which closes the window.
    m_pPath->installEventFilter(this);

    m_pGrid->InitGrid(0);
    GolesteTabel();
    m_pProgress->hide();
    // OnSursa is also called directly, because setChecked emits toggled only when the state
    // actually changes.
    m_pLocal->setChecked(true);
    OnSursa();
}

void CImportConventiiKrenoDlg::OnSursa() {
    const bool bLocal = m_pLocal->isChecked();
    m_pSelect->setEnabled(bLocal);
    m_pLoad->setEnabled(bLocal);
    m_pDownload->setEnabled(!bLocal);
}

void CImportConventiiKrenoDlg::ShowError(const std::string& strText) {
    platform::ShowMessage(strText, "VORTAPL", platform::Icon::Error);
}

// The digest is cleared together with the rows, so a save can never pair persons with another
// file's digest. The captions are written into row 0, with grid column c showing field c-1,
// because data columns start at 1.
void CImportConventiiKrenoDlg::GolesteTabel() {
    m_strDigest.clear();
    m_pGrid->SetRedraw(false);
    m_pGrid->Clear(3);
    m_pGrid->InsertCols(1, kConventiiColCount);
    for (int c = 1; c <= kConventiiColCount; ++c)
        m_pGrid->SetCellText(0, c, kCampuriConventie[static_cast<std::size_t>(c - 1)].szAtribut);
    m_pGrid->SetRedraw(true);
    AjusteazaTabel();
}

void CImportConventiiKrenoDlg::AjusteazaTabel() {
    const int iRows = m_pGrid->GetRowCount();
    const int iCols = m_pGrid->GetColCount();
    // Only the first kFitRows rows take part in the fit; for a 50000-person file, the captions and
    // the first 1000 persons are measured.
    m_pGrid->AutoFitColumns(0, 1, std::min(iRows, kFitRows), iCols);
    for (int c = 1; c <= iCols; ++c)
        if (m_pGrid->GetColWidth(c) > kMaxColWidth)
            m_pGrid->SetColWidth(c, kMaxColWidth);
    m_pGrid->SetLocked(3, 1, 1, true);
}

void CImportConventiiKrenoDlg::Advance(std::int64_t iDone, std::int64_t iTotal, bool bShowNow) {
    // The bar's range is an int: very large totals are shown in thousandths.
    int iMax = static_cast<int>(iTotal), iValue = static_cast<int>(iDone);
    // With iTotal 5000000000 and iDone 2500000000, the range becomes 0..1000 and the value 500.
    // Totals that fit in an int are used unchanged.
    if (iTotal > std::numeric_limits<int>::max()) {
        iMax = 1000;
        iValue = static_cast<int>(iDone * 1000 / iTotal);
    }
    if (m_pProgress->maximum() != iMax || m_pProgress->minimum() != 0)
        m_pProgress->setRange(0, iMax);
    m_pProgress->setValue(iValue);
    // An invalid clock, before any Busy has started it, counts as time 0, so the bar stays hidden
    // unless bShowNow.
    const std::int64_t iNow = m_busyClock.isValid() ? m_busyClock.elapsed() : 0;
    if (m_pProgress->isHidden() && (bShowNow || iNow >= kShowBarMs))
        m_pProgress->show();
    // Events are pumped at most once per kPumpMs unless bShowNow, so a per-row call costs little.
    // For calls at 10, 30 and 45 ms after the start, only the one at 45 pumps.
    if (!bShowNow && iNow - m_iLastPumpMs < kPumpMs)
        return;
    m_iLastPumpMs = iNow;
    // processEvents lets the window paint; the disabled controls and m_bBusy keep input handled
    // meanwhile from starting another operation.
    QCoreApplication::processEvents();
}

void CImportConventiiKrenoDlg::OnSelecteazaFisier() {
    std::optional<std::string> chosen =
        platform::GetOpenFileName("Selecteaza fisier", m_ctx.strDirector, "CRYPT Files (*.crypt)");
    if (chosen) {
        // A name typed without its extension means the ".crypt" file of that name.
        std::error_code ec;
        const std::filesystem::path p(*chosen);
        // Typing conv, when conv does not exist but conv.crypt does, gives conv.crypt. A name that
        // exists as typed, or that already has an extension, is kept.
        if (!std::filesystem::exists(p, ec) && !p.has_extension() &&
            std::filesystem::exists(p.string() + ".crypt", ec))
            chosen = p.string() + ".crypt";
        m_pPath->setText(QString::fromStdString(*chosen));
    }
    // The table is cleared even when the file dialog is cancelled, so Incarca must be pressed
    // again before anything can be saved.
    GolesteTabel();
}

std::string CImportConventiiKrenoDlg::CaleDeLucru() {
    // Returning empty while busy makes Load and Save ignore clicks handled during processEvents,
    // without showing the choose-a-file message.
    if (m_bBusy)
        return {};
    const std::string strPath = m_pPath->text().toStdString();
    if (strPath.empty())
        ShowError(MSG_SELECTATI);
    return strPath;
}

void CImportConventiiKrenoDlg::OnIncarca() {
    const std::string strPath = CaleDeLucru();
    if (strPath.empty())
        return;
    // The table never shows persons of another file than the one in the path, even when this
    // file turns out unreadable.
    GolesteTabel();

    Busy busy(*this);
    // One callback serves reading, parsing and filling the grid; Advance resets the bar's range to
    // each stage's own total.
    const auto progress = [this](std::int64_t d, std::int64_t t) { Advance(d, t); };
    std::string strPlain, strDigest, strError;
    if (!ReadTransferFile(strPath, strPlain, strDigest, strError, progress)) {
        ShowError(strError);
        return;
    }
    std::vector<ConventieRow> rows;
    const ParseResult result = ParseConventii(strPlain, rows, strError, progress);
    // The plain text is released before the grid is filled, so a large file's decoded copy is not
    // kept alongside the grid.
    strPlain.clear();
    strPlain.shrink_to_fit();
    switch (result) {
    case ParseResult::ReaderError:
        // A reader error carries its own text and is shown without an icon, unlike the structural
        // failures below.
        platform::ShowMessage(strError, "VORTAPL", platform::Icon::None);
        return;
    case ParseResult::NoChildren:
        ShowError("Fisierul XML nu are fii!");
        return;
    case ParseResult::WrongRoot:
        ShowError("Fisierul XML nu contine tagul 'exportKRENO'!");
        return;
    case ParseResult::NoPersons:
        ShowError("Fisierul XML nu contine nicio persoana (tagul 'asigurat')!");
        return;
    case ParseResult::Ok:
        break;
    }

    const int iRows = static_cast<int>(rows.size());
    m_pGrid->SetRedraw(false);
    // Rows are inserted in one call and drawn once at the end. Grid row r holds rows[r-1], since
    // row 0 holds the captions.
    m_pGrid->InsertRows(1, iRows);
    for (int r = 1; r <= iRows; ++r) {
        const ConventieRow& row = rows[static_cast<std::size_t>(r - 1)];
        for (int c = 1; c <= kConventiiColCount; ++c)
            m_pGrid->SetCellText(r, c, row[static_cast<std::size_t>(c - 1)]);
        Advance(r, iRows);
    }
    m_pGrid->SetRedraw(true);
    AjusteazaTabel();
    // The digest is stored only once every row is in the grid, so an error return above leaves it
    // empty, as GolesteTabel set it.
    m_strDigest = strDigest;
}

void CImportConventiiKrenoDlg::OnDescarca() {
    // Download does not go through CaleDeLucru, so it checks m_bBusy itself.
    if (m_bBusy)
        return;
    std::string strCIF, strDEN, strCodJudet;
    {
        // The Busy scope ends before OnIncarca runs. OnIncarca builds its own Busy, and while
        // m_bBusy is still set, CaleDeLucru would make it return at once.
        Busy busy(*this);
        if (!VerifyEmployerPin(m_ctx, this))
            return;
        GetDateAgentImplicit(m_ctx.db, strCIF, strDEN, strCodJudet);
        std::string strLocal;
        if (!DescarcaFisierKreno(
                m_ctx, this, NumeFisierConventii(strCodJudet, strCIF),
                "A aparut o eroare la descarcarea datelor de pe internet!\nVa rugam sa contactati "
                "KRENO pe raza caruia apartine agentul economic\npentru care doriti actualizarea "
                "datelor(" +
                    strDEN + ").",
                strLocal))
            return;
        // Putting the downloaded path into the field is what lets OnIncarca, and a later save, use
        // the fetched file.
        m_pPath->setText(QString::fromStdString(strLocal));
    }
    OnIncarca();
}

void CImportConventiiKrenoDlg::OnSalveaza() {
    const std::string strPath = CaleDeLucru();
    if (strPath.empty())
        return;
    // What gets saved is taken from the grid, not re-read from the file; a row count of 0 means no
    // persons are loaded.
    const int iRows = m_pGrid->GetRowCount();
    if (iRows == 0) {
        ShowError(MSG_INCARCATI);
        return;
    }

    Busy busy(*this);
    const auto progress = [this](std::int64_t d, std::int64_t t) { Advance(d, t); };
    std::vector<ConventieRow> rows(static_cast<std::size_t>(iRows));
    for (int r = 1; r <= iRows; ++r) {
        for (int c = 1; c <= kConventiiColCount; ++c)
            rows[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)] =
                GetCellText(*m_pGrid, r, c);
        Advance(r, iRows);
    }

    // Every row must share one CIF, because the whole set is saved under the first row's CIF,
    // which must also be a defined agent.
    if (!AuAcelasiCIF(rows)) {
        ShowError(MSG_CIF_DIFERIT);
        return;
    }
    const std::string strCIF = rows.front()[camp::CIF];
    if (!IsAgentDefined(m_ctx.db, strCIF)) {
        ShowError(MSG_CIF_NEDEFINIT);
        return;
    }
    std::string strError;
    if (!VerificaConventii(rows, strError, progress)) {
        ShowError(strError);
        return;
    }
    // The same person's convention listed twice would be saved twice: the first one counts.
    const std::vector<std::size_t> repetate = ConventiiRepetate(rows);
    if (!repetate.empty()) {
        platform::ShowMessage(MesajConventiiRepetate(rows, repetate), "VORTAPL",
                              platform::Icon::Warning);
        // Marked rows are removed in place while the order is kept. With repeats at indexes 2 and
        // 4 of six rows, rows 0, 1, 3 and 5 remain as 0 to 3.
        std::vector<bool> drop(rows.size(), false);
        for (std::size_t r : repetate)
            drop[r] = true;
        std::size_t kept = 0;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (drop[r])
                continue;
            if (kept != r)
                rows[kept] = std::move(rows[r]);
            ++kept;
        }
        rows.resize(kept);
    }
    // The digest taken at load time is used when present; otherwise the file on disk is hashed
    // again, which fails if it can no longer be opened.
    std::string strDigest = m_strDigest;
    if (strDigest.empty() && !Md5Digest(strPath, strDigest)) {
        ShowError("Fisierul " + strPath + " nu a putut fi deschis pentru citire!");
        return;
    }

    // bShowNow shows the bar and pumps events at once, before the database work begins.
    Advance(0, iRows, true);
    try {
        SaveConventii(m_ctx.db, strCIF, strDigest, rows, progress);
    } catch (const core::DbError& e) {
        core::WriteLog(std::string("[ERR][CImportConventiiKrenoDlg::OnOK ()] oo-->> ") + e.what());
        m_pProgress->hide();
        ShowError(e.what());
        return;
    }
    // After a save, the path is cleared along with the table, so pressing Salveaza again asks for
    // a file instead of saving the same persons twice.
    m_pPath->clear();
    GolesteTabel();
    m_pProgress->setValue(0);
    m_pProgress->hide();
    platform::ShowMessage("Import efectuat cu succes!", "VORTAPL", platform::Icon::Information);
}

bool CImportConventiiKrenoDlg::eventFilter(QObject* pObject, QEvent* pEvent) {
    if (pObject == m_pPath && pEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(pEvent)->key();
        // Only Return and Enter in the path field are swallowed; every other event continues
        // through the normal filter.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QDialog::eventFilter(pObject, pEvent);
}

void CImportConventiiKrenoDlg::reject() {
    // Escape and Renunt do nothing while work runs inside a processEvents call, so the dialog does
    // not end beneath that work.
    if (m_bBusy)
        return;
    QDialog::reject();
}

void CImportConventiiKrenoDlg::closeEvent(QCloseEvent* e) {
    // A close request from the window frame is refused the same way while busy.
    if (m_bBusy) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void RunImportConventii(const ContextSchimb& ctx, QWidget* pParent) {
    CImportConventiiKrenoDlg dlg(ctx, pParent);
    platform::RunModal(dlg);
}
