/*
 * Shows one month's law table in the grid. ShowMonth rebuilds everything from the month's
 * TabelLege: headers, person rows, total rows, totals and formatting. ShowChanges redraws only the
 * rows or totals the month reports as changed, unless the structure changed. Cell edits go back
 * through Month::SetLawCell, and a rejected value is replaced by the month's own. The help pane
 * joins the selected column's help with the table's reasons, and Foaie exports the same rows and
 * totals as a sheet.
 */
#include "lawtables/LawTablePage.h"

#include "month/Month.h"
#include "shell/TabelPagina.h"
#include "widgets/PanouAjutor.h"
#include "widgets/XSimGrid.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariant>

#include <algorithm>

// m_def is a reference member, so the definition passed in must outlive the page.
CLawTablePage::CLawTablePage(const lawtable::Definitie& def, QWidget* parent)
    : CTabPage(QString::fromUtf8(def.szTitlu), "color: rgb(28, 0, 255); background: transparent;",
               parent),
      m_def(def) {
    QFont font("Arial");
    font.setPixelSize(18);
    font.setWeight(QFont::ExtraBold);
    Title()->setFont(font);
    m_pHelp = CreeazaPanouAjutor(this, 110);
    m_pHelp->setFont(font);
    m_pGrid = new CXSimGrid(this);
    m_pGrid->setObjectName("grid");
    Continut()->addWidget(m_pHelp);
    Continut()->addWidget(m_pGrid, 1);
    // Rows come from the conventions or the saved month, never from the user: the template's
    // two row buttons stay hidden.
    AddButton("Adauga la linie la tabel", "adaugaLinie")->hide();
    AddButton("Elimina linie din tabel", "eliminaLinie")->hide();

    m_pGrid->InitGrid(0);
    connect(m_pGrid, &CXSimGrid::CellEdited, this, &CLawTablePage::OnCellEdited);
    // The last argument of CellChanged is the newly selected column, which chooses the help text.
    connect(m_pGrid, &CXSimGrid::CellChanged, this,
            [this](int, int, int, int iNewCol) { ShowColumnHelp(iNewCol); });
}

// Gives the table's position in month::kTabele, used to index the change sets; a table missing
// from the list yields kTabele.size().
int CLawTablePage::IndexTabel() const {
    return static_cast<int>(std::find(month::kTabele.begin(), month::kTabele.end(), m_def.tabel) -
                            month::kTabele.begin());
}

// Null while no month is loaded. ShowRow and ShowTotals dereference the result unchecked, so they
// are called only after a month is present.
const month::TabelLege* CLawTablePage::Tabel() const {
    return Month() ? &Month()->LawTable(m_def.tabel) : nullptr;
}

// Clamped at 0, so a grid that holds fewer rows than m_iTotalRows reports no persons.
int CLawTablePage::PersonCount() const {
    return std::max(0, m_pGrid->GetRowCount() - m_iTotalRows);
}

// The order matters. Person rows go in first so that PersonCount is right, AddTotalRows must
// precede ShowTotals, and FormatGrid runs last so the autofit sees all the text. Without a month,
// only the headers remain.
void CLawTablePage::ShowMonth() {
    m_strHelp.clear();
    SetHeaders();
    const month::TabelLege* t = Tabel();
    if (t) {
        m_pGrid->SetRedraw(false);
        m_pGrid->InsertRows(1, t->Count());
        for (int i = 0; i < t->Count(); ++i)
            ShowRow(i);
        m_pGrid->SetRedraw(true);
        AddTotalRows();
        ShowTotals();
        FormatGrid();
    }
    UpdateHelpPane();
}

// Export index i below Count is person i; from Count on it is total row i - Count. With 5 persons
// and 3 totals, i = 6 reads total 1.
bool CLawTablePage::Foaie(FoaieScrisa& foaie) const {
    const month::TabelLege* t = Tabel();
    if (!t)
        return false;
    // Codes and numbers of a person's identity or convention stay text; amounts, hours and days
    // are numbers. The total rows follow the persons, as on the page.
    foaie = tabelpagina::Foaie(
        *m_pGrid, 1,
        tabelpagina::ColoaneVizibile(*m_pGrid, 1, static_cast<int>(m_def.coloane.size())),
        t->Count() + t->RanduriTotal(), [&](int i, int c) {
            const std::string text =
                i < t->Count() ? t->Celula(i, c) : t->TextTotal(i - t->Count(), c);
            // Export columns are 1-based, hence c - 1 into the definition.
            switch (m_def.coloane[static_cast<size_t>(c - 1)].rol) {
            case lawtable::Rol::CnpLung:
            case lawtable::Rol::Cnp:
            case lawtable::Rol::IdMa:
            case lawtable::Rol::DocNr:
                return Celula::FromText(text);
            default:
                return tabelpagina::Valoare(text);
            }
        });
    foaie.strNume = m_def.szTitlu;
    return true;
}

// Month row i is shown in grid row i + 1, because row 0 holds the headers.
void CLawTablePage::ShowRow(int i) {
    const month::TabelLege& t = *Tabel();
    for (size_t c = 0; c < m_def.coloane.size(); ++c)
        SetCellText(*m_pGrid, i + 1, static_cast<int>(c) + 1, t.Celula(i, static_cast<int>(c) + 1));
}

// Totals start at column 3. An empty total text leaves the cell untouched, so labels and merged
// cells keep what AddTotalRows put there.
void CLawTablePage::ShowTotals() {
    const month::TabelLege& t = *Tabel();
    const int first = PersonCount() + 1;
    for (int k = 0; k < m_iTotalRows; ++k)
        for (int c = 3; c <= static_cast<int>(m_def.coloane.size()); ++c)
            if (const std::string text = t.TextTotal(k, c); !text.empty())
                SetCellText(*m_pGrid, first + k, c, text);
}

// A structural change rebuilds the page; otherwise only the changes listed for this table's index
// are redrawn.
void CLawTablePage::ShowChanges(const month::Schimbari& s) {
    if (s.bStructura) {
        ShowMonth();
        return;
    }
    const size_t t = static_cast<size_t>(IndexTabel());
    if (s.lege[t].empty() && !s.totaluriLege[t])
        return;
    m_pGrid->SetRedraw(false);
    for (int i : s.lege[t])
        ShowRow(i);
    if (s.totaluriLege[t])
        ShowTotals();
    m_pGrid->SetRedraw(true);
    UpdateHelpPane();
}

// Header cells, total rows and columns outside the definition are ignored. If SetLawCell rejects
// the text, ShowRow puts back the month's value.
void CLawTablePage::OnCellEdited(int iRow, int iCol) {
    month::Month* m = Month();
    const int i = iRow - 1;
    if (!m || i < 0 || i >= PersonCount() || iCol < 1 ||
        iCol > static_cast<int>(m_def.coloane.size()))
        return;
    const lawtable::Rol rol = m_def.coloane[static_cast<size_t>(iCol - 1)].rol;
    if (!m->SetLawCell(m_def.tabel, i, rol, GetCellText(*m_pGrid, iRow, iCol)))
        ShowRow(i);
}

void CLawTablePage::ShowColumnHelp(int iCol) {
    m_strHelp = iCol >= 1 && iCol <= static_cast<int>(m_def.coloane.size())
                    ? m_def.coloane[static_cast<size_t>(iCol) - 1].strHelp
                    : std::string();
    UpdateHelpPane();
}

// The table's reasons follow the column help, each separated by CRLF.
void CLawTablePage::UpdateHelpPane() {
    std::string text = m_strHelp;
    if (const month::TabelLege* t = Tabel())
        for (const std::string& motiv : t->Motive()) {
            if (!text.empty())
                text += "\r\n";
            text += motiv;
        }
    ArataAjutor(m_pHelp, QString::fromStdString(text));
}
