/*
 * Shows the month's payroll in a grid with one header row, with person i of the payroll on grid
 * row i + 1. ShowMonth rebuilds the whole grid from the month, and ShowChanges redraws only the
 * rows the month reports as changed. OnCellEdited hands the three editable columns back to the
 * month and redraws the row from the month when a value is refused. Foaie builds the exported
 * sheet from the month's rows rather than from the grid's text.
 */
#include "entry/StatDePlataDlg.h"

#include "entry/RandPersoana.h"
#include "entry/StatDePlataGrid.h"
#include "gui/MessageBox.h"
#include "month/Month.h"
#include "shell/TabelPagina.h"
#include "widgets/PanouAjutor.h"
#include "widgets/XSimGrid.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace statplata;

CStatDePlataDlg::CStatDePlataDlg(QWidget* parent) : CTabPage("Stat de plata ...", "", parent) {
    m_pGrid = new CXSimGrid(this);
    m_pGrid->setObjectName("grid");
    m_pHelp = CreeazaPanouAjutor(this);
    Continut()->addWidget(m_pGrid, 1);
    Continut()->addWidget(m_pHelp);
    connect(AddButton("Elimina linie din tabel", "eliminaLinie"), &QPushButton::clicked, this,
            &CStatDePlataDlg::OnEliminaLinie);
    connect(m_pGrid, &CXSimGrid::CellEdited, this, &CStatDePlataDlg::OnCellEdited);
    connect(m_pGrid, &CXSimGrid::CellChanged, this,
            [this](int, int, int, int iNewCol) { ShowColumnHelp(iNewCol); });
}

void CStatDePlataDlg::ShowMonth() {
    // The grid is emptied and the help pane cleared before the month check, so a page with no
    // month shows nothing.
    m_pGrid->Clear(3);
    ArataAjutor(m_pHelp, QString());
    const month::Month* m = Month();
    if (!m)
        return;
    BuildHeader(*m_pGrid);
    m_pGrid->SetRedraw(false);
    // One grid row is added per payroll row, below header row 0.
    m_pGrid->InsertRows(1, m->Payroll().Count());
    for (int i = 0; i < m->Payroll().Count(); ++i)
        ShowRow(i);
    m_pGrid->SetRedraw(true);
    FormatGrid(*m_pGrid);
}

void CStatDePlataDlg::ShowRow(int i) {
    const month::RandStat& r = Month()->Payroll().Rand(i);
    CXSimGrid& g = *m_pGrid;
    const int row = i + 1;
    g.SetCellText(row, ColCnpLung, r.strCnpLung);
    g.SetCellText(row, ColCnp, r.strCnp);
    g.SetCellText(row, ColNume, r.strNume);
    // NOL and the hours are numbers, turned into text by month::Text, while the income columns are
    // shown as stored.
    g.SetCellText(row, ColNol, month::Text(r.nol));
    g.SetCellText(row, ColOre, month::Text(r.ore));
    g.SetCellText(row, ColVenit, r.strVenit);
    g.SetCellText(row, ColVenitConv, r.strVenitConventie);
    g.SetCellText(row, ColVenitCbfs, r.strVenitCbfs);
    g.SetCellText(row, ColSemnatura, r.strSemnatura);
}

void CStatDePlataDlg::ShowChanges(const month::Schimbari& s) {
    // A change of structure rebuilds the whole page; otherwise only the payroll rows listed in
    // s.stat are redrawn.
    if (s.bStructura) {
        ShowMonth();
        return;
    }
    if (s.stat.empty())
        return;
    m_pGrid->SetRedraw(false);
    for (int i : s.stat)
        ShowRow(i);
    m_pGrid->SetRedraw(true);
}

void CStatDePlataDlg::Lock(bool bLocked) {
    // Only locking is done here, so Lock(false) leaves the grid's locks as they are.
    if (bLocked)
        m_pGrid->SetLocked(CXSimGrid::ScopeGrid, 0, 0, true);
}

void CStatDePlataDlg::OnCellEdited(int iRow, int iCol) {
    month::Month* m = Month();
    // Grid row 1 is payroll row 0, and the header row and any row past the payroll are ignored.
    const int i = iRow - 1;
    if (!m || i < 0 || i >= m->Payroll().Count())
        return;
    const std::string text = GetCellText(*m_pGrid, iRow, iCol);
    std::string strEroare;
    bool bLuat = false;
    // Only the income, the CBFS income and the signature column are taken. An edit anywhere else
    // leaves bLuat false, so the row is redrawn from the month and the typed text is undone.
    if (iCol == ColVenit)
        bLuat = m->SetIncome(i, text, strEroare);
    else if (iCol == ColVenitCbfs)
        bLuat = m->SetIncomeCbfs(i, text, strEroare);
    else if (iCol == ColSemnatura)
        bLuat = m->SetPayrollNote(i, text);
    // An error text is shown whether or not the value was taken.
    if (!strEroare.empty())
        platform::ShowMessage(strEroare, "VORTAPL", platform::Icon::Error);
    // A refused value is replaced by what the month still holds.
    if (!bLuat)
        ShowRow(i);
}

// The returned row is not used, so nothing is removed here.
void CStatDePlataDlg::OnEliminaLinie() {
    // Every row of the payroll is a person of a convention: the user is told so.
    RandCurentDeEliminat(*m_pGrid, 1, ColCnpLung, ColNume);
}

bool CStatDePlataDlg::Foaie(FoaieScrisa& foaie) const {
    const month::Month* m = Month();
    if (!m)
        return false;
    const month::StatDePlata& p = m->Payroll();
    // Only the grid's visible columns are exported, and each cell takes its value from the payroll
    // row, not from the grid's text. The default branch serves the signature column.
    foaie = tabelpagina::Foaie(*m_pGrid, 1, tabelpagina::ColoaneVizibile(*m_pGrid, 1, ColCount),
                               p.Count(), [&](int i, int c) {
                                   const month::RandStat& r = p.Rand(i);
                                   switch (c) {
                                   case ColCnpLung:
                                       return Celula::FromText(r.strCnpLung);
                                   case ColCnp:
                                       return Celula::FromText(r.strCnp);
                                   case ColNume:
                                       return Celula::FromText(r.strNume);
                                   case ColNol:
                                       return tabelpagina::Valoare(month::Text(r.nol));
                                   case ColOre:
                                       return tabelpagina::Valoare(month::Text(r.ore));
                                   case ColVenit:
                                       return tabelpagina::Valoare(r.strVenit);
                                   case ColVenitConv:
                                       return tabelpagina::Valoare(r.strVenitConventie);
                                   case ColVenitCbfs:
                                       return tabelpagina::Valoare(r.strVenitCbfs);
                                   default:
                                       return Celula::FromText(r.strSemnatura);
                                   }
                               });
    foaie.strNume = "Stat de plata";
    return true;
}

void CStatDePlataDlg::ShowColumnHelp(int iCol) {
    ArataAjutor(m_pHelp, QString::fromStdString(ColumnHelp(iCol)));
}
