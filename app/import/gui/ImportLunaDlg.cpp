/*
 * Reads the timesheet, payroll and D112 files of one month into a preview of the import, then
 * writes it into the month. A file reaches the dialog through AlegeFisier or Enter in its path
 * field and goes to IncarcaFisier. For a table, the path is CitesteTabel, then AlegeColoane, then
 * Extrage, then Planifica, then Afiseaza; a D112 goes straight to Planifica. m_tabele, m_d112 and
 * the letter-code table are shared state, and every Planifica rebuilds m_plan from all of them.
 * One Progres object is passed down each chain, so its percentages rise from step to step. On
 * apply, the column choices and codes are saved for the employer's next import.
 */
#include "import/gui/ImportLunaDlg.h"

#include "core/ValueFunctions.h"
#include "gui/FileDialogs.h"
#include "gui/MessageBox.h"
#include "gui/ModalDialog.h"
#include "import/AlegeriImport.h"
#include "import/gui/AfisarePlan.h"
#include "import/gui/AlegereColoane.h"
#include "month/Month.h"
#include "shell/TabPage.h"
#include "shell/VORTAPLDlg.h"
#include "tabular/CititorXlsx.h"
#include "widgets/TabStrip.h"
#include "widgets/XSimGrid.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

namespace {

// A file this large takes a moment to read: its progress shows at once.
constexpr std::uintmax_t kFisierMare = 512 * 1024;
// Empty rows of the letter codes, for codes of the user's own.
constexpr int kCoduriNoi = 3;

// The labels are indexed by Sursa; "&" marks the keyboard mnemonic and is stripped for the
// accessible names and the file dialog's title.
const char* const kSurse[CImportLunaDlg::SursaCount] = {
    "&Pontaj (CSV sau XLSX):", "&Stat de plata (CSV sau XLSX):", "Declaratia D&112 (XML):"};
const char* const kFiltre[CImportLunaDlg::SursaCount] = {
    "Tabele (*.csv *.xlsx *.txt);;Toate fisierele (*)",
    "Tabele (*.csv *.xlsx *.txt);;Toate fisierele (*)",
    "Declaratii D112 (*.xml);;Toate fisierele (*)"};

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// Only the file name, without its folders, is used in the progress text and the plan's messages.
std::string NumeFisier(const std::string& strCale) {
    return std::filesystem::path(strCale).filename().string();
}

// The extension is compared in lower case, so "a.XLSX" gives ".xlsx" and true; a path with no
// extension gives an empty string and false. Only such files get the sheet list.
bool EsteXlsx(const std::string& strCale) {
    std::string ext = std::filesystem::path(strCale).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".xlsx";
}

// Gives 4 person fields followed by 31 days, 35 labels in all; this order must match Vector and
// DinVector for ColoanePontaj.
std::vector<std::string> CampuriPontaj() {
    std::vector<std::string> campuri = {"CNP", "Nume", "Prenume", "Norma"};
    for (int d = 1; d <= 31; ++d)
        campuri.push_back("Ziua " + std::to_string(d));
    return campuri;
}

// Flattens the columns in the same order as CampuriPontaj's labels, so entry i is the choice shown
// in combo box i.
std::vector<int> Vector(const ColoanePontaj& c) {
    std::vector<int> v = {c.iCnp, c.iNume, c.iPrenume, c.iNorma};
    v.insert(v.end(), c.zile.begin(), c.zile.end());
    return v;
}

std::vector<int> Vector(const ColoaneStat& c) {
    return {c.iCnp, c.iNume, c.iPrenume, c.iVenit, c.iCbfs};
}

// v must hold at least 35 entries: 0..3 are the person columns and 4..34 are days 1..31.
void DinVector(const std::vector<int>& v, ColoanePontaj& c) {
    c.iCnp = v[0];
    c.iNume = v[1];
    c.iPrenume = v[2];
    c.iNorma = v[3];
    std::copy(v.begin() + 4, v.begin() + 4 + 31, c.zile.begin());
}

// Expects at least 5 entries in the order of the payroll labels given in the constructor.
void DinVector(const std::vector<int>& v, ColoaneStat& c) {
    c.iCnp = v[0];
    c.iNume = v[1];
    c.iPrenume = v[2];
    c.iVenit = v[3];
    c.iCbfs = v[4];
}

// Whether kept columns can be taken for a file: a CNP column, every column within the file's
// width and the header's line within the file.
bool Incape(const ColoanePersoana& c, const std::vector<int>& coloane, const Tabel& t) {
    // The width is the cell count of the widest row, and iUltima is the largest line number of any
    // row. With rows of 10 and 12 cells, column 11 fits and column 12 does not; -1 (no column)
    // always passes the width test. An empty table gives a width of 0, so any chosen column fails.
    int iLatime = 0, iUltima = 0;
    for (const RandTabel& r : t.randuri) {
        iLatime = std::max(iLatime, static_cast<int>(r.celule.size()));
        iUltima = std::max(iUltima, r.iLinie);
    }
    return c.iCnp >= 0 && c.iLinieAntet <= iUltima &&
           std::all_of(coloane.begin(), coloane.end(), [&](int i) { return i < iLatime; });
}

void Eroare(const std::string& strText) {
    platform::ShowMessage(strText, "VORTAPL", platform::Icon::Error);
}

} // namespace

// One tabular file read: its path, its table, both column sets (only the one of its own source is
// used), and the rows extracted with them, which Planifica passes by pointer.
struct CImportLunaDlg::Tabelar {
    std::string strCale;
    Tabel tabel;
    ColoanePontaj colPontaj;
    ColoaneStat colStat;
    std::vector<RandPontaj> pontaj;
    std::vector<RandStat> stat;
};

// The progress of reading a file and previewing it: shown at once for a large file (its read
// holds the window for a moment), otherwise only should the work last.
class CImportLunaDlg::Progres {
public:
    // The range is 0..100 with no cancel button. setMinimumDuration(400) shows the dialog only
    // once the work takes about that long. With autoClose and autoReset off, reaching 100 neither
    // hides nor resets it; it closes when the object goes out of its caller's scope.
    Progres(QWidget* pParent, const std::string& strCale)
        : m_dlg(Q("Se citeste " + NumeFisier(strCale) + "..."), QString(), 0, 100, pParent) {
        m_dlg.setWindowTitle("VORTAPL");
        m_dlg.setCancelButton(nullptr);
        m_dlg.setWindowModality(Qt::WindowModal);
        m_dlg.setMinimumDuration(400);
        m_dlg.setAutoClose(false);
        m_dlg.setAutoReset(false);
        std::error_code ec;
        // If the size cannot be read, ec is set and the dialog is not forced up; otherwise
        // processEvents lets it paint before the blocking read starts.
        if (std::filesystem::file_size(strCale, ec) >= kFisierMare && !ec) {
            m_dlg.show();
            QCoreApplication::processEvents();
        }
    }
    // The label changes only when a text is given. For a window-modal dialog,
    // QProgressDialog::setValue also processes events, so the window stays painted during the
    // steps.
    void Pas(int iProcent, const char* szText = nullptr) {
        if (szText)
            m_dlg.setLabelText(QString::fromUtf8(szText));
        m_dlg.setValue(iProcent);
    }

private:
    QProgressDialog m_dlg;
};

// Builds the three source rows, the pages and the buttons, and wires them. It then loads the
// employer's kept choices and codes. The closing Planifica shows the empty preview with its prompt
// to choose files.
CImportLunaDlg::CImportLunaDlg(month::Month& luna, core::Database& db, const std::string& strDosar,
                               QWidget* pParent)
    : QDialog(pParent), m_luna(luna), m_db(db), m_strDosar(strDosar) {
    setWindowTitle(Q("Import pontaj si stat de plata din fisiere - luna " + luna.Key().Text()));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);

    auto* surse = new QGridLayout;
    // These suffixes form the object names, such as "cale_pontaj" and "foaie_d112", by which the
    // widgets can be found.
    const char* const nume[SursaCount] = {"pontaj", "stat", "d112"};
    for (int s = 0; s < SursaCount; ++s) {
        auto* eticheta = new QLabel(kSurse[s], this);
        m_cale[s] = new QLineEdit(this);
        m_cale[s]->setObjectName(QString("cale_") + nume[s]);
        m_cale[s]->setPlaceholderText("Alegeti fisierul sau scrieti calea lui si apasati Enter");
        eticheta->setBuddy(m_cale[s]);
        m_alege[s] = new QPushButton("Alege fisierul...", this);
        m_alege[s]->setObjectName(QString("alege_") + nume[s]);
        m_alege[s]->setAutoDefault(false);
        m_alege[s]->setAccessibleName(QString("Alege fisierul: ") + QString(kSurse[s]).remove('&'));
        m_foaie[s] = new QComboBox(this);
        m_foaie[s]->setObjectName(QString("foaie_") + nume[s]);
        m_foaie[s]->setAccessibleName("Foaia registrului");
        m_foaie[s]->setEnabled(false);
        m_foaie[s]->hide(); // shown for a workbook
        surse->addWidget(eticheta, s, 0);
        surse->addWidget(m_cale[s], s, 1);
        surse->addWidget(m_alege[s], s, 2);
        surse->addWidget(m_foaie[s], s, 3);
        // Captured by value, so each lambda keeps the source of its own row.
        const Sursa sursa = static_cast<Sursa>(s);
        connect(m_alege[s], &QPushButton::clicked, this, [this, sursa] { AlegeFisier(sursa); });
        // Enter on an emptied path clears the source and previews again without it; any other text
        // is loaded as a path.
        connect(m_cale[s], &QLineEdit::returnPressed, this, [this, sursa] {
            const std::string cale = m_cale[sursa]->text().trimmed().toStdString();
            if (cale.empty()) {
                Goleste(sursa);
                Planifica();
            } else {
                IncarcaFisier(sursa, cale);
            }
        });
        // Choosing a sheet re-reads the same file on that sheet. The columns are chosen again,
        // kept ones first, since the new sheet may be laid out differently. A failed read clears
        // the source; either way the preview is rebuilt.
        connect(m_foaie[s], &QComboBox::activated, this, [this, sursa] {
            if (!m_tabele[sursa])
                return;
            Progres progres(this, m_tabele[sursa]->strCale);
            if (!CitesteTabel(sursa, m_foaie[sursa]->currentText().toStdString(), progres)) {
                Goleste(sursa);
            } else {
                AlegeColoane(sursa, false);
                Extrage(sursa);
            }
            Planifica(&progres);
        });
    }
    // Only the path column stretches when the dialog widens.
    surse->setColumnStretch(1, 1);

    m_pPagini = new QTabWidget(this);
    m_pPagini->setObjectName("pagini");
    m_pPersoane = new CXSimGrid(this);
    m_pPersoane->setObjectName("persoane");
    m_pPersoane->InitGrid(0);
    m_pRespinse = new QListWidget(this);
    m_pRespinse->setObjectName("respinse");
    m_pFaraRand = new QListWidget(this);
    m_pFaraRand->setObjectName("faraRand");
    m_pDiferente = new QListWidget(this);
    m_pDiferente->setObjectName("diferente");
    // 35 labels for the timesheet; the payroll's 5 below follow the order of Vector(ColoaneStat).
    m_pColoanePontaj = new CAlegereColoane(CampuriPontaj(), this);
    m_pColoanePontaj->setObjectName("coloanePontaj");
    m_pColoaneStat =
        new CAlegereColoane({"CNP", "Nume", "Prenume", "Venit brut", "Venit brut CBFS"}, this);
    m_pColoaneStat->setObjectName("coloaneStat");
    auto* coduri = new QWidget(this);
    // Two columns: the letters found in the file and the timesheet code they are read as.
    m_pCoduri = new QTableWidget(0, 2, coduri);
    m_pCoduri->setObjectName("coduri");
    m_pCoduri->setHorizontalHeaderLabels({"Cod in fisier", "Cod in pontaj"});
    m_pCoduri->horizontalHeader()->setStretchLastSection(true);
    m_pNotaCoduri = new QLabel(coduri);
    m_pNotaCoduri->setWordWrap(true);
    auto* layoutCoduri = new QVBoxLayout(coduri);
    layoutCoduri->addWidget(new QLabel(
        "Codurile de litere ale programului de salarizare si codul pontajului in care se "
        "citesc: ore 1..24, 0 absent nemotivat sau concediu fara plata, -1 concediu de odihna, "
        "-2 concediu medical din fondul de salarii (CBFS), -3 concediu medical din CASS, -4 zile "
        "libere in compensatie, X zi nelucratoare.",
        coduri));
    // itemAt(0) is the explanation label just added; wrapping keeps its long text within the
    // page's width.
    layoutCoduri->itemAt(0)->widget()->setProperty("wordWrap", true);
    layoutCoduri->addWidget(m_pCoduri, 1);
    layoutCoduri->addWidget(m_pNotaCoduri);
    // Afiseaza later rewrites the first four titles with counts, finding each tab by its widget.
    m_pPagini->addTab(m_pPersoane, "Persoane");
    m_pPagini->addTab(m_pRespinse, "Respinse");
    m_pPagini->addTab(m_pFaraRand, "Fara rand in fisiere");
    m_pPagini->addTab(m_pDiferente, "Diferente D112");
    m_pPagini->addTab(m_pColoanePontaj, "Coloane pontaj");
    m_pPagini->addTab(m_pColoaneStat, "Coloane stat de plata");
    m_pPagini->addTab(coduri, "Coduri pontaj");

    m_pTotaluri = new QLabel(this);
    m_pTotaluri->setObjectName("totaluri");
    m_pTotaluri->setWordWrap(true);
    m_pAplica = new QPushButton("&Aplica", this);
    m_pAplica->setObjectName("aplica");
    m_pRenunt = new QPushButton("&Renunt", this);
    m_pRenunt->setObjectName("renunt");
    // With auto-default off, Enter in a path field loads that file and does not press Aplica or
    // Renunt.
    for (QPushButton* b : {m_pAplica, m_pRenunt})
        b->setAutoDefault(false);
    auto* jos = new QHBoxLayout;
    jos->addWidget(m_pTotaluri, 1);
    jos->addWidget(m_pAplica);
    jos->addWidget(m_pRenunt);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(surse);
    layout->addWidget(m_pPagini, 1);
    layout->addLayout(jos);
    resize(1200, 700);

    connect(m_pAplica, &QPushButton::clicked, this, &CImportLunaDlg::OnAplica);
    connect(m_pRenunt, &QPushButton::clicked, this, &CImportLunaDlg::reject);
    // Both tabular sources get the same handling; the D112 has no columns to choose.
    for (Sursa s : {SursaPontaj, SursaStat}) {
        CAlegereColoane* w = s == SursaPontaj ? m_pColoanePontaj : m_pColoaneStat;
        // A user edit in the columns page: the header line and choices are read from the widget
        // and written into the file's columns. The note then says they are the user's own, and the
        // rows are extracted and previewed again.
        connect(w, &CAlegereColoane::Schimbat, this, [this, s, w] {
            Tabelar* t = m_tabele[s].get();
            if (!t)
                return;
            const int iAntet = w->LinieAntet();
            const std::vector<int> alese = w->Alegeri();
            // Both column types derive from ColoanePersoana; the cast reaches the shared
            // iLinieAntet of the right one.
            ColoanePersoana& c = s == SursaPontaj ? static_cast<ColoanePersoana&>(t->colPontaj)
                                                  : static_cast<ColoanePersoana&>(t->colStat);
            if (c.iLinieAntet != iAntet) {
                // The columns are offered under the headers of the new line.
                w->SetTabel(t->tabel, iAntet);
                w->SetAlegeri(iAntet, alese);
            }
            // Set only after the comparison above, so a changed line is still detected.
            c.iLinieAntet = iAntet;
            if (s == SursaPontaj)
                DinVector(alese, t->colPontaj);
            else
                DinVector(alese, t->colStat);
            w->SetNota("Coloanele alese de dumneavoastra; se pastreaza pentru importul urmator "
                       "al acestui angajator.");
            Extrage(s);
            Planifica();
        });
        // Ignores the employer's kept columns and looks for them again by the file's headers.
        connect(w, &CAlegereColoane::CereDupaAntete, this, [this, s] {
            if (!m_tabele[s])
                return;
            AlegeColoane(s, true);
            Extrage(s);
            Planifica();
        });
    }

    // The employer's choices of its last import; without them the files' headers decide.
    std::string strEroare, strCoduri;
    // The kept texts for this employer's CIF: the two column texts go into members read by
    // AlegeColoane, and the codes into a local used only to fill the table. The results of these
    // reads are not checked.
    importuri::CitesteAlegeri(db, luna.Key().strCIF, importuri::FisierImport::Pontaj,
                              m_strAlesePontaj, strEroare);
    importuri::CitesteAlegeri(db, luna.Key().strCIF, importuri::FisierImport::Stat, m_strAleseStat,
                              strEroare);
    importuri::CitesteAlegeri(db, luna.Key().strCIF, importuri::FisierImport::Coduri, strCoduri,
                              strEroare);
    // The kept codes text is applied over the defaults only when one exists.
    CoduriPontaj cod = CoduriPontajImplicite();
    if (!strCoduri.empty())
        importuri::CoduriDinText(strCoduri, cod);
    // Three empty rows are added after the codes; 10 codes give 13 rows.
    m_pCoduri->setRowCount(static_cast<int>(cod.size()) + kCoduriNoi);
    int r = 0;
    for (const auto& [litere, valoare] : cod) {
        m_pCoduri->setItem(r, 0, new QTableWidgetItem(Q(litere)));
        m_pCoduri->setItem(r, 1, new QTableWidgetItem(Q(valoare)));
        ++r;
    }
    // Connected after the table is filled, so filling it does not fire this. Any cell edit
    // re-checks every row, shows the problems, and re-extracts a loaded timesheet with the new
    // codes.
    connect(m_pCoduri, &QTableWidget::itemChanged, this, [this] {
        QString probleme;
        CoduriAlese(&probleme);
        m_pNotaCoduri->setText(probleme);
        if (m_tabele[SursaPontaj]) {
            Extrage(SursaPontaj);
            Planifica();
        }
    });
    Planifica();
}

CImportLunaDlg::~CImportLunaDlg() = default;

// Each cell is trimmed, upper-cased and stripped of spaces, so " c o " becomes "CO". Rows empty in
// both cells are skipped. An invalid row is reported with its 1-based number and left out, and
// when letters repeat, the later row wins.
CoduriPontaj CImportLunaDlg::CoduriAlese(QString* pProbleme) const {
    CoduriPontaj coduri;
    for (int r = 0; r < m_pCoduri->rowCount(); ++r) {
        const auto text = [&](int c) {
            const QTableWidgetItem* item = m_pCoduri->item(r, c);
            return item ? item->text().trimmed().toUpper().remove(' ').toStdString()
                        : std::string();
        };
        const std::string litere = text(0), cod = text(1);
        if (litere.empty() && cod.empty())
            continue;
        if (!importuri::CodLiteraValid(litere, cod)) {
            if (pProbleme)
                *pProbleme += Q(core::Format("Randul %d nu se foloseste: \"%s\" -> \"%s\" nu "
                                             "este un cod de litere urmat de un cod al "
                                             "pontajului.\n",
                                             r + 1, litere.c_str(), cod.c_str()));
            continue;
        }
        coduri[litere] = cod;
    }
    return coduri;
}

// The file dialog starts from the current path, or from the working folder when the field is
// empty. Cancelling or an empty result changes nothing.
void CImportLunaDlg::AlegeFisier(Sursa sursa) {
    const std::string start =
        m_cale[sursa]->text().isEmpty() ? m_strDosar : m_cale[sursa]->text().toStdString();
    const std::optional<std::string> cale = platform::GetOpenFileName(
        QString(kSurse[sursa]).remove('&').remove(':').toStdString(), start, kFiltre[sursa]);
    if (cale && !cale->empty())
        IncarcaFisier(sursa, *cale);
}

// The path is shown first; on failure Goleste clears it again.
bool CImportLunaDlg::IncarcaFisier(Sursa sursa, const std::string& strCale) {
    m_cale[sursa]->setText(Q(strCale));
    Progres progres(this, strCale);
    if (sursa == SursaD112) {
        DeclaratieD112 decl;
        EroareTabel eroare;
        std::string strEroare;
        // Reset before reading, so a failed read or a declaration of another month leaves no D112
        // behind.
        m_d112.reset();
        if (!CitesteD112(strCale, decl, eroare)) {
            strEroare = eroare.Text();
        } else if (importuri::VerificaLunaD112(decl, m_luna.Key(), NumeFisier(strCale),
                                               strEroare)) {
            m_d112 = std::move(decl);
        }
        if (!strEroare.empty()) {
            Goleste(sursa);
            Planifica();
            Eroare(strEroare);
            return false;
        }
        Planifica(&progres);
        return true;
    }
    // A new Tabelar replaces the source's previous one; its sheet list is rebuilt from scratch.
    m_tabele[sursa] = std::make_unique<Tabelar>();
    m_tabele[sursa]->strCale = strCale;
    QComboBox* foaie = m_foaie[sursa];
    foaie->clear();
    foaie->setEnabled(false);
    foaie->hide();
    if (EsteXlsx(strCale)) {
        std::vector<std::string> foi;
        EroareTabel eroare;
        // A failed sheet listing leaves the combo empty, and the table is still read below without
        // a sheet name.
        if (ListeazaFoiXlsx(strCale, foi, eroare))
            for (const std::string& f : foi)
                foaie->addItem(Q(f));
    }
    if (!CitesteTabel(sursa, std::string(), progres)) {
        Goleste(sursa);
        Planifica();
        return false;
    }
    // The combo selects the sheet actually read. It is shown for any workbook that listed sheets,
    // but enabled only when there is more than one.
    if (foaie->count() > 0) {
        foaie->setCurrentText(Q(m_tabele[sursa]->tabel.strFoaie));
        foaie->setEnabled(foaie->count() > 1);
        foaie->show();
    }
    AlegeColoane(sursa, false);
    // Progress steps across the chain: 5 and 40 in CitesteTabel, 50 here, 60 and 70 in Planifica
    // and Afiseaza, then up to 100 across the persons.
    progres.Pas(50, "Se citesc randurile persoanelor...");
    Extrage(sursa);
    Planifica(&progres);
    return true;
}

// Requires m_tabele[sursa] to exist. The table is emptied first, so a failed read keeps no rows of
// an earlier sheet.
bool CImportLunaDlg::CitesteTabel(Sursa sursa, const std::string& strFoaie, Progres& progres) {
    Tabelar& t = *m_tabele[sursa];
    progres.Pas(5);
    EroareTabel eroare;
    t.tabel = Tabel{};
    if (!importuri::CitesteTabel(t.strCale, t.tabel, eroare, strFoaie)) {
        Eroare(eroare.Text());
        return false;
    }
    progres.Pas(40, "Se cauta coloanele...");
    return true;
}

// Kept columns are tried first unless bDupaAntete is set. They must parse and pass Incape, or the
// file's headers are searched; if both fail, every column is reset to none. The widget, its note
// and, on failure, a warning naming the columns page follow.
void CImportLunaDlg::AlegeColoane(Sursa sursa, bool bDupaAntete) {
    Tabelar& t = *m_tabele[sursa];
    CAlegereColoane* w = sursa == SursaPontaj ? m_pColoanePontaj : m_pColoaneStat;
    const std::string& strPastrate = sursa == SursaPontaj ? m_strAlesePontaj : m_strAleseStat;
    const LunaLucru& luna = m_luna.Luna();
    QString nota;
    std::string strProblema;
    bool bAlese = false;
    if (!bDupaAntete && !strPastrate.empty()) {
        if (sursa == SursaPontaj) {
            ColoanePontaj c;
            // For example, kept columns reaching column 40 in a file only 35 cells wide fail
            // Incape, and the headers decide instead.
            bAlese = ColoaneDinText(strPastrate, c) && Incape(c, Vector(c), t.tabel);
            if (bAlese)
                t.colPontaj = c;
        } else {
            ColoaneStat c;
            bAlese = ColoaneDinText(strPastrate, c) && Incape(c, Vector(c), t.tabel);
            if (bAlese)
                t.colStat = c;
        }
        if (bAlese)
            nota = "Coloanele alese la importul anterior al acestui angajator.";
    }
    if (!bAlese) {
        EroareTabel eroare;
        const bool bGasite =
            sursa == SursaPontaj
                ? GasesteColoanePontaj(t.tabel, luna.iAn, luna.iLuna, t.colPontaj, eroare)
                : GasesteColoaneStat(t.tabel, t.colStat, eroare);
        if (bGasite) {
            nota = "Coloanele gasite dupa antetele fisierului.";
        } else {
            // Nothing is guessed: the user chooses the columns, the first line taken as the
            // header.
            strProblema = eroare.Text();
            nota = Q(strProblema) + " Alegeti coloanele mai jos.";
            if (sursa == SursaPontaj)
                t.colPontaj = ColoanePontaj{};
            else
                t.colStat = ColoaneStat{};
            ColoanePersoana& c = sursa == SursaPontaj ? static_cast<ColoanePersoana&>(t.colPontaj)
                                                      : static_cast<ColoanePersoana&>(t.colStat);
            c.iLinieAntet = 1;
        }
    }
    // The header line of whichever path above set the columns.
    const int iAntet = sursa == SursaPontaj ? t.colPontaj.iLinieAntet : t.colStat.iLinieAntet;
    w->SetTabel(t.tabel, iAntet);
    w->SetAlegeri(iAntet, sursa == SursaPontaj ? Vector(t.colPontaj) : Vector(t.colStat));
    w->SetNota(nota);
    if (!strProblema.empty()) {
        m_pPagini->setCurrentWidget(w);
        platform::ShowMessage(strProblema + "\n\nAlegeti coloanele fisierului in pagina \"" +
                                  m_pPagini->tabText(m_pPagini->indexOf(w)).toStdString() + "\".",
                              "VORTAPL", platform::Icon::Warning);
    }
}

// With no CNP column the source gives no rows at all. CoduriAlese is read on each call, so edits
// to the codes take effect at once.
void CImportLunaDlg::Extrage(Sursa sursa) {
    Tabelar& t = *m_tabele[sursa];
    const LunaLucru& luna = m_luna.Luna();
    if (sursa == SursaPontaj)
        t.pontaj = t.colPontaj.iCnp < 0
                       ? std::vector<RandPontaj>()
                       : ExtragePontaj(t.tabel, t.colPontaj, CoduriAlese(), luna.iAn, luna.iLuna);
    else
        t.stat = t.colStat.iCnp < 0 ? std::vector<RandStat>() : ExtrageStat(t.tabel, t.colStat);
}

void CImportLunaDlg::Goleste(Sursa sursa) {
    m_cale[sursa]->clear();
    if (sursa == SursaD112) {
        m_d112.reset();
        return;
    }
    m_tabele[sursa].reset();
    m_foaie[sursa]->clear();
    m_foaie[sursa]->setEnabled(false);
    m_foaie[sursa]->hide();
    CAlegereColoane* w = sursa == SursaPontaj ? m_pColoanePontaj : m_pColoaneStat;
    w->SetTabel(Tabel{}, 1);
    w->SetNota(QString());
}

// Only the loaded sources are passed, as pointers to their rows with their file names. The plan is
// computed again from the month and those files each time.
void CImportLunaDlg::Planifica(Progres* pProgres) {
    if (pProgres)
        pProgres->Pas(60, "Se potrivesc persoanele lunii...");
    importuri::Fisiere f;
    if (const Tabelar* t = m_tabele[SursaPontaj].get()) {
        f.pontaj = &t->pontaj;
        f.strFisierPontaj = NumeFisier(t->strCale);
    }
    if (const Tabelar* t = m_tabele[SursaStat].get()) {
        f.stat = &t->stat;
        f.strFisierStat = NumeFisier(t->strCale);
    }
    if (m_d112) {
        f.d112 = &*m_d112;
        // The declaration keeps no path of its own, so its name comes from the path field.
        f.strFisierD112 = NumeFisier(m_cale[SursaD112]->text().toStdString());
    }
    m_plan = importuri::Planifica(m_luna, f);
    Afiseaza(pProgres);
}

void CImportLunaDlg::Afiseaza(Progres* pProgres) {
    if (pProgres)
        pProgres->Pas(70, "Se arata persoanele...");
    // Persons fill the range 70..100: person 5 of 10 gives 70 + 30 * 5 / 10 = 85; max(n, 1) avoids
    // dividing by zero when there are no persons.
    afisareplan::AfiseazaPersoane(*m_pPersoane, m_luna, m_plan, [&](int i, int n) {
        if (pProgres)
            pProgres->Pas(70 + 30 * i / std::max(n, 1));
    });
    const auto umple = [](QListWidget* lista, const std::vector<std::string>& texte) {
        lista->clear();
        for (const std::string& t : texte)
            lista->addItem(Q(t));
    };
    std::vector<std::string> respinse;
    for (const importuri::Respins& r : m_plan.respinse)
        respinse.push_back(r.Text());
    umple(m_pRespinse, respinse);
    umple(m_pFaraRand, m_plan.faraRand);
    umple(m_pDiferente, m_plan.diferente);
    // Titles take the form "Respinse (3)".
    const auto titlu = [this](QWidget* w, const char* szText, std::size_t n) {
        m_pPagini->setTabText(m_pPagini->indexOf(w),
                              QString("%1 (%2)").arg(QString::fromUtf8(szText)).arg(n));
    };
    titlu(m_pPersoane, "Persoane", m_plan.persoane.size());
    titlu(m_pRespinse, "Respinse", m_plan.respinse.size());
    titlu(m_pFaraRand, "Fara rand in fisiere", m_plan.faraRand.size());
    titlu(m_pDiferente, "Diferente D112", m_plan.diferente.size());
    // Without any source the totals line asks for the files instead. Aplica is enabled only while
    // the plan is not empty.
    const bool bFisiere = m_tabele[SursaPontaj] || m_tabele[SursaStat] || m_d112;
    m_pTotaluri->setText(bFisiere ? afisareplan::TextTotaluri(m_plan)
                                  : QString("Alegeti fisierele exportate de programul de "
                                            "salarizare: pontajul, statul de plata sau "
                                            "declaratia D112 a lunii."));
    m_pAplica->setEnabled(!m_plan.Gol());
}

// Checked again because Aplica can also be reached while the plan is empty.
void CImportLunaDlg::OnAplica() {
    if (m_plan.Gol()) {
        platform::ShowMessage("Fisierele alese nu dau nicio persoana a lunii de preluat.",
                              "VORTAPL", platform::Icon::Information);
        return;
    }
    // Any answer but Yes stops the import, and the dialog stays open.
    if (!m_plan.respinse.empty() &&
        platform::ShowMessage(
            core::Format("%d randuri din fisiere sunt respinse si nu vor fi preluate (pagina "
                         "\"Respinse\" spune de ce).\nPreluati celelalte persoane?",
                         static_cast<int>(m_plan.respinse.size())),
            "VORTAPL", platform::Icon::Question, platform::Buttons::YesNo) != platform::Answer::Yes)
        return;
    std::string strEroare;
    // On failure the dialog stays open, and the choices are not saved.
    if (!importuri::Aplica(m_luna, m_plan, strEroare)) {
        Eroare(strEroare);
        return;
    }
    PastreazaAlegerile();
    accept();
}

// Saves only the sources loaded. For the timesheet the codes are saved only if its columns were
// saved (&&), and the payroll is saved only if everything before it succeeded. The member texts
// are updated either way.
void CImportLunaDlg::PastreazaAlegerile() {
    const std::string& strCIF = m_luna.Key().strCIF;
    std::string strEroare;
    bool bOk = true;
    if (const Tabelar* t = m_tabele[SursaPontaj].get()) {
        m_strAlesePontaj = TextColoane(t->colPontaj);
        bOk = importuri::SalveazaAlegeri(m_db, strCIF, importuri::FisierImport::Pontaj,
                                         m_strAlesePontaj, strEroare) &&
              importuri::SalveazaAlegeri(m_db, strCIF, importuri::FisierImport::Coduri,
                                         importuri::TextCoduri(CoduriAlese()), strEroare);
    }
    if (const Tabelar* t = m_tabele[SursaStat].get(); t && bOk) {
        m_strAleseStat = TextColoane(t->colStat);
        bOk = importuri::SalveazaAlegeri(m_db, strCIF, importuri::FisierImport::Stat,
                                         m_strAleseStat, strEroare);
    }
    // The month has its data; only the next import would have to choose the columns again.
    if (!bOk)
        platform::ShowMessage("Coloanele alese nu au putut fi pastrate pentru importul "
                              "urmator:\n" +
                                  strEroare,
                              "VORTAPL", platform::Icon::Warning);
}

// Does nothing without an open month, and refuses a finalized one.
void RunImportLuna(CVORTAPLDlg& dlg, core::Database& db, const std::string& strDosar) {
    month::Month* m = dlg.Month();
    if (!m)
        return;
    if (m->Finalizata()) {
        platform::ShowMessage("Luna este finalizata: nu se mai poate importa in ea.", "VORTAPL",
                              platform::Icon::Information);
        return;
    }
    // A cell still being typed is the month's before the files change it.
    if (!dlg.Page(dlg.TabStrip()->Current())->CommitEdits())
        return;
    // The dialog edits the month in memory; the database is written only when the user saves the
    // month.
    CImportLunaDlg imp(*m, db, strDosar, &dlg);
    if (platform::RunModal(imp) != QDialog::Accepted)
        return;
    const importuri::Plan& plan = imp.Plan();
    // The timesheet page is shown if any imported person came from the timesheet, otherwise the
    // payroll page.
    const bool bPontaj = std::any_of(plan.persoane.begin(), plan.persoane.end(),
                                     [](const importuri::PersoanaImport& p) { return p.bPontaj; });
    dlg.ShowTab(bPontaj ? CVORTAPLDlg::TabPontaj : CVORTAPLDlg::TabStatPlata);
    platform::ShowMessage(core::Format("Datele din fisiere au fost preluate in luna %s: %d "
                                       "persoane.\nVerificati paginile lunii si salvati luna "
                                       "[CTRL + S]; pana atunci nimic nu este scris in baza de "
                                       "date.",
                                       m->Key().Text().c_str(),
                                       static_cast<int>(plan.persoane.size())),
                          "VORTAPL", platform::Icon::Information);
}
