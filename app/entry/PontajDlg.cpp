/*
 * Shows the working month's timesheet in a grid, one row per timesheet row from kPrimulRand down,
 * with a column per day followed by the norm and totals. Each edit is sent at once to the month's
 * setters, and the buttons call month operations. The month reports back through ShowChanges,
 * which redraws either the listed rows or, after a change of structure, everything. Foaie builds
 * the printable sheet from the month's values.
 */
#include "entry/PontajDlg.h"

#include "entry/PontajGrid.h"
#include "entry/RandPersoana.h"
#include "gui/MessageBox.h"
#include "month/Month.h"
#include "shell/TabelPagina.h"
#include "widgets/PanouAjutor.h"
#include "widgets/XSimGrid.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace pontaj;

CPontajDlg::CPontajDlg(QWidget* parent)
    : CTabPage("Pontaj ...", "color: blue; background: transparent;", parent) {
    m_pGrid = new CXSimGrid(this);
    m_pGrid->setObjectName("grid");
    m_pGrid->SetEnterMovesRight(true); // a month is typed day after day along the row
    m_pHelp = CreeazaPanouAjutor(this);
    Continut()->addWidget(m_pGrid, 1);
    Continut()->addWidget(m_pHelp);
    connect(AddButton("Adauga linie la tabel", "adaugaLinie"), &QPushButton::clicked, this,
            &CPontajDlg::OnAdaugaLinie);
    connect(AddButton("Elimina linie din tabel", "eliminaLinie"), &QPushButton::clicked, this,
            &CPontajDlg::OnEliminaLinie);
    connect(AddButton("Aplica norma 8", "aplicaNorma8"), &QPushButton::clicked, this,
            &CPontajDlg::OnAplicaNorma8);
    connect(AddButton("Marcheaza prezent", "marcheazaPrezent"), &QPushButton::clicked, this,
            &CPontajDlg::OnMarcheazaPrezent);
    // An edit is taken into the month at once, so its row's totals show while the user types on.
    connect(m_pGrid, &CXSimGrid::CellEdited, this, &CPontajDlg::OnCellEdited);
    // The help pane follows the column the cursor moves into.
    connect(m_pGrid, &CXSimGrid::CellChanged, this,
            [this](int, int, int, int iNewCol) { ShowColumnHelp(iNewCol); });
}

// The grid is cleared even without a month, so none leaves an empty grid.
void CPontajDlg::ShowMonth() {
    m_pGrid->Clear(3);
    ArataAjutor(m_pHelp, QString());
    const month::Month* m = Month();
    if (!m)
        return;
    const month::Pontaj& p = m->Timesheet();
    BuildHeader(*m_pGrid, p.Luna());
    m_pGrid->SetRedraw(false);
    m_pGrid->InsertRows(kPrimulRand, p.Count());
    for (int i = 0; i < p.Count(); ++i)
        ShowRow(i);
    m_pGrid->SetRedraw(true);
    MarkDays(*m_pGrid, p);
    FormatGrid(*m_pGrid, p.Luna().iZile);
}

// The columns after the days move with the day count D; for example ColMax(D) is the first column
// after day D.
void CPontajDlg::ShowRow(int i) {
    const month::RandPontaj& r = Month()->Timesheet().Rand(i);
    const int D = static_cast<int>(r.zile.size());
    const int row = i + kPrimulRand;
    CXSimGrid& g = *m_pGrid;
    g.SetCellText(row, 0, std::to_string(i + 1));
    g.SetCellText(row, ColCnpLung, r.strCnpLung);
    g.SetCellText(row, ColCnp, r.strCnp);
    g.SetCellText(row, ColNume, r.strNume);
    for (int d = 1; d <= D; ++d)
        g.SetCellText(row, ColZi(d), r.Zi(d));
    g.SetCellText(row, ColMax(D), month::Text(r.max));
    g.SetCellText(row, ColNorma(D), r.strNorma);
    g.SetCellText(row, ColLucrate(D), month::Text(r.lucrate));
    g.SetCellText(row, ColCbfs(D), month::Text(r.cbfs));
    g.SetCellText(row, ColCass(D), month::Text(r.cass));
    g.SetCellText(row, ColNol(D), month::Text(r.nol));
}

// Without a change of structure only the rows listed in s.pontaj are redrawn; an empty list
// redraws nothing.
void CPontajDlg::ShowChanges(const month::Schimbari& s) {
    if (s.bStructura) {
        ShowMonth();
        return;
    }
    if (s.pontaj.empty())
        return;
    m_pGrid->SetRedraw(false);
    for (int i : s.pontaj)
        ShowRow(i);
    m_pGrid->SetRedraw(true);
}

void CPontajDlg::Lock(bool bLocked) {
    if (bLocked)
        m_pGrid->SetLocked(CXSimGrid::ScopeGrid, 0, 0, true);
}

// Grid row iRow stands for timesheet row iRow - kPrimulRand; rows outside the timesheet are
// ignored. A day column maps to its day number: ColZi(1) gives day 1.
void CPontajDlg::OnCellEdited(int iRow, int iCol) {
    month::Month* m = Month();
    const int i = iRow - kPrimulRand;
    if (!m || i < 0 || i >= m->Timesheet().Count())
        return;
    const int D = m->Luna().iZile;
    const std::string text = GetCellText(*m_pGrid, iRow, iCol);
    bool bLuat = false;
    std::string strEroare;
    if (iCol >= ColZi(1) && iCol <= ColZi(D))
        bLuat = m->SetDayCode(i, iCol - ColZi(1) + 1, text);
    else if (iCol == ColNorma(D))
        bLuat = m->SetNorm(i, text);
    else if (iCol == ColCnp || iCol == ColNume)
        bLuat = m->SetIdentity(i, GetCellText(*m_pGrid, iRow, ColCnp),
                               GetCellText(*m_pGrid, iRow, ColNume), strEroare);
    // Any edit of another column leaves bLuat false, so the long code, the running number and the
    // totals are redrawn from the month, undoing the text typed there.
    if (!strEroare.empty())
        platform::ShowMessage(strEroare, "VORTAPL", platform::Icon::Error);
    // A refused edit is replaced by what the month holds.
    if (!bLuat)
        ShowRow(i); // the cell shows again what the month holds
}

void CPontajDlg::OnAplicaNorma8() {
    if (month::Month* m = Month())
        m->ApplyNorm8();
}

void CPontajDlg::OnMarcheazaPrezent() {
    if (month::Month* m = Month())
        m->MarkPresent();
}

// A negative index means no row was added; otherwise the cursor goes to the new row's code cell.
void CPontajDlg::OnAdaugaLinie() {
    month::Month* m = Month();
    if (!m)
        return;
    const int i = m->AddTimesheetRow();
    if (i >= 0)
        m_pGrid->SetCurrentCell(i + kPrimulRand, ColCnp);
}

void CPontajDlg::OnEliminaLinie() {
    month::Month* m = Month();
    if (!m)
        return;
    const int i = RandCurentDeEliminat(*m_pGrid, kPrimulRand, ColCnpLung, ColNume);
    // A grid row above kPrimulRand is taken to mean no row chosen, and nothing is removed.
    if (i >= kPrimulRand)
        m->RemoveTimesheetRow(i - kPrimulRand);
}

// Returns false without a month. The sheet has the running number plus the visible columns up to
// the last total, and it takes every value from the month, not from the grid's text.
bool CPontajDlg::Foaie(FoaieScrisa& foaie) const {
    const month::Month* m = Month();
    if (!m)
        return false;
    const month::Pontaj& p = m->Timesheet();
    const int D = p.Luna().iZile;
    std::vector<int> coloane = {0}; // the running number
    for (int c : tabelpagina::ColoaneVizibile(*m_pGrid, 1, ColNol(D)))
        coloane.push_back(c);
    // The person's code and name stay text, whatever their digits; the codes and totals are
    // numbers but for the day marked X.
    foaie = tabelpagina::Foaie(*m_pGrid, kPrimulRand, coloane, p.Count(), [&](int i, int c) {
        const month::RandPontaj& r = p.Rand(i);
        if (c == 0)
            return Celula::FromNumar(i + 1);
        if (c == ColCnpLung)
            return Celula::FromText(r.strCnpLung);
        if (c == ColCnp)
            return Celula::FromText(r.strCnp);
        if (c == ColNume)
            return Celula::FromText(r.strNume);
        if (c >= ColZi(1) && c <= ColZi(D))
            return tabelpagina::Valoare(r.Zi(c - ColZi(1) + 1));
        // Any other column that reaches this point is given the row's norm text.
        const std::optional<int>* total = c == ColMax(D)       ? &r.max
                                          : c == ColLucrate(D) ? &r.lucrate
                                          : c == ColCbfs(D)    ? &r.cbfs
                                          : c == ColCass(D)    ? &r.cass
                                          : c == ColNol(D)     ? &r.nol
                                                               : nullptr;
        return tabelpagina::Valoare(total ? month::Text(*total) : r.strNorma);
    });
    // The running number column is titled "Nr." in the sheet.
    foaie.antet.front() = "Nr.";
    foaie.strNume = "Pontaj";
    return true;
}

// Without a month the help pane is emptied.
void CPontajDlg::ShowColumnHelp(int iCol) {
    ArataAjutor(m_pHelp,
                QString::fromStdString(Month() ? ColumnHelp(iCol, Month()->Luna().iZile) : ""));
}
