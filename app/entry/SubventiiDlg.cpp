/*
 * Shows the month's subsidies summary as a fixed grid. Rows 1 to RandCount each hold one scheme,
 * with the amount recovered by deduction in column 2 and the amount to refund in column 3, and a
 * zero-height last row holds the cursor. SetGrid builds the layout once in the constructor,
 * ShowMonth and ShowChanges rewrite only the amounts, and ShowEmployer rewords the first five
 * labels for the employer's county. Moving the cursor onto an amount cell shows its stored column
 * name in a label under the grid.
 */
#include "entry/SubventiiDlg.h"

#include "core/ValueFunctions.h"
#include "month/Month.h"
#include "print/Tiparire.h"
#include "shell/TabelPagina.h"
#include "widgets/XSimGrid.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kRanduri = 7; // six amount rows and an empty one that holds the cursor at rest

// Stored columns of rows 1..6: deducted, then refunded.
const char* const kColoane[RandCount][2] = {
    {"SUB80REC", "SUB80RES"},       {"SUB80144REC", "SUB80144RES"}, {"SUB85REC", "SUB85RES"},
    {"SUB85144REC", "SUB85144RES"}, {"SUB116REC", "SUB116RES"},     {"SUB172REC", "SUB172RES"},
};

// Row labels of the county with code "21" carry the numbering of its own settlement form.
const char* const kEticheteNumerotate[5] = {
    "C5.1.Subventii conform Art.80 din Legea nr. 76/2002, cu modificarile si completarile "
    "ulterioare",
    "C5.2.Scutire de la plata contributiei datorate de angajator, conform Art.80 din Legea nr. "
    "76/2002, cu modificarile si completarile ulterioare",
    "C5.3.Subventii conform Art.85 din Legea nr. 76/2002, cu modificarile si completarile "
    "ulterioare",
    "C5.4.Scutire de la plata contributiei datorate de angajator, conform Art.85 alin.(1) din "
    "Legea nr. 76/2002, cu modificarile si completarile ulterioare",
    "C5.6.Subventii in baza Legii nr. 116/2002 sau a art. 93^4 din Legea 76/2002",
};
const char* const kEtichete[5] = {
    "Subventii conform Art.80 din Legea nr. 76/2002, cu modificarile si completarile ulterioare",
    "Scutire de la plata contributiei datorate de angajator, conform Art.80 din Legea nr. "
    "76/2002, cu modificarile si completarile ulterioare",
    "Subventii conform Art.85 din Legea nr. 76/2002, cu modificarile si completarile ulterioare",
    "Scutire de la plata contributiei datorate de angajator, conform Art.85 alin.(1) din Legea "
    "nr. 76/2002, cu modificarile si completarile ulterioare",
    "Subventii in baza Legii nr. 116/2002 si a Normelor metodologice aprobate prin HG nr. "
    "1.149/2002",
};
// Row 6 has this single label, which SetGrid sets and ShowEmployer never replaces.
const char* const kEticheta72 = "C.5.10.Subventii conform art. 1 din Legea nr. 72/2007";

// The help label under the grid shows column names in bold 18-pixel Arial.
QFont TitleFont() {
    QFont f("Arial");
    f.setPixelSize(18);
    f.setBold(true);
    return f;
}

} // namespace

CSubventiiDlg::CSubventiiDlg(QWidget* parent) : CTabPage("Centralizator Subventii ...", "", parent) {
    m_pGrid = new CXSimGrid(this);
    m_pGrid->setObjectName("grid");
    m_pAjutor = new QLabel(this);
    m_pAjutor->setObjectName("ajutor");
    m_pAjutor->setFont(TitleFont());
    m_pAjutor->hide();
    Continut()->addWidget(m_pGrid, 1);
    Continut()->addWidget(m_pAjutor);

    m_pGrid->InitGrid(0);
    // The long legal titles of the rows take the height of their rows.
    m_pGrid->setWordWrap(true);
    SetGrid();
    connect(m_pGrid, &CXSimGrid::CellChanged, this,
            [this](int, int, int iNewRow, int iNewCol) { ShowColumnHelp(iNewCol, iNewRow); });
    // The cursor starts on the hidden row kRanduri, where ColumnName finds no stored column, so
    // the help label stays hidden.
    m_pGrid->SetCurrentCell(kRanduri, 1);
}

const char* CSubventiiDlg::ColumnName(int iRow, int iCol) {
    // Example: row 3, column 3 gives kColoane[2][1], "SUB85RES". The label column 1 and the hidden
    // row 7 give nullptr.
    if (iRow < 1 || iRow > RandCount || iCol < 2 || iCol > 3)
        return nullptr;
    return kColoane[iRow - 1][iCol - 2];
}

void CSubventiiDlg::ShowEmployer(const std::string& strCodJudet) {
    // A repeated county changes nothing, so the labels are not rewritten on every call.
    if (strCodJudet == m_strCodJudet)
        return;
    m_strCodJudet = strCodJudet;
    const char* const* pEtichete =
        tiparire::EsteJudet21(strCodJudet) ? kEticheteNumerotate : kEtichete;
    // Only rows 1 to 5 differ between the two label sets, so row 6 keeps its label.
    for (int r = 1; r <= 5; ++r)
        m_pGrid->SetCellText(r, 1, pEtichete[r - 1]);
}

void CSubventiiDlg::SetGrid() {
    CXSimGrid& g = *m_pGrid;
    g.SetRedraw(false);
    g.Clear(3);
    g.InsertCols(1, 3);
    g.InsertRows(1, kRanduri);
    g.SetCellText(0, 1, "Subventii si scutiri");
    g.SetCellText(0, 2, "Recuperata prin deducere din contributia datorata");
    g.SetCellText(0, 3, "De restituit de la Bugetul Asigurarilor pentru Somaj");
    for (int r = 1; r <= 5; ++r)
        g.SetCellText(r, 1, kEtichete[r - 1]);
    g.SetCellText(6, 1, kEticheta72);
    // Every amount cell starts at "0", the hidden row included, until a month is shown.
    for (int r = 1; r <= kRanduri; ++r) {
        g.SetCellText(r, 2, "0");
        g.SetCellText(r, 3, "0");
    }

    g.SetRowHeight(0, 70);
    for (int r = 1; r <= RandCount; ++r)
        g.SetRowHeight(r, 60);
    // A height of 0 hides the cursor's resting row.
    g.SetRowHeight(kRanduri, 0);
    g.SetColWidth(1, 250);
    g.SetColWidth(2, 100);
    g.SetColWidth(3, 100);
    g.SetAlignment(CXSimGrid::ScopeColumn, 0, 0, 2, 1);
    g.SetAlignment(CXSimGrid::ScopeColumn, 0, 0, 3, 1);
    // Rows 1 and 2 share one colour and rows 3 and 4 another, then rows 5 and 6 have one colour
    // each.
    const QColor fundaluri[RandCount] = {QColor(255, 155, 0),   QColor(255, 155, 0),
                                         QColor(255, 255, 55),  QColor(255, 255, 55),
                                         QColor(255, 255, 105), QColor(255, 255, 205)};
    for (int r = 1; r <= RandCount; ++r)
        for (int c = 1; c <= 3; ++c)
            g.SetCellBackColor(CXSimGrid::ScopeCell, r, c, fundaluri[r - 1]);
    g.SetRangeFont(1, 1, RandCount, 3, QColor(128, 0, 0), true);
    // The whole grid is locked, since the amounts come only from the month, and Lock here never
    // opens it.
    g.SetLocked(CXSimGrid::ScopeGrid, 0, 0, true);
    g.SetRedraw(true);
}

void CSubventiiDlg::ShowMonth() {
    const month::Month* m = Month();
    for (int r = 1; r <= RandCount; ++r) {
        // Without a month, each row shows the amounts of a default SumeRand.
        const SumeRand s = m ? m->Summary().randuri[static_cast<size_t>(r - 1)] : SumeRand{};
        m_pGrid->SetCellText(r, 2, TextSuma(s.fRecuperat));
        m_pGrid->SetCellText(r, 3, TextSuma(s.fRestituit));
    }
    // With no month, the help label is emptied and hidden and the cursor returns to the last row.
    if (!m) {
        m_pAjutor->clear();
        m_pAjutor->hide();
        m_pGrid->SetCurrentCell(m_pGrid->GetRowCount(), 1);
    }
}

bool CSubventiiDlg::Foaie(FoaieScrisa& foaie) const {
    const month::Month* m = Month();
    if (!m)
        return false;
    // The rows' labels are the page's own (worded for the employer's county); the amounts are
    // the month's, as the page shows them.
    foaie = tabelpagina::Foaie(*m_pGrid, 1, {1, 2, 3}, RandCount, [&](int i, int c) {
        const SumeRand& s = m->Summary().randuri[static_cast<size_t>(i)];
        return c == 1 ? Celula::FromText(GetCellText(*m_pGrid, i + 1, 1))
                      : tabelpagina::Valoare(TextSuma(c == 2 ? s.fRecuperat : s.fRestituit));
    });
    foaie.strNume = "Centralizator";
    return true;
}

void CSubventiiDlg::ShowChanges(const month::Schimbari& s) {
    // Only a change to the summary or to the month's structure rewrites the amounts, and the
    // labels are left alone.
    if (s.bCentralizator || s.bStructura)
        ShowMonth();
}

void CSubventiiDlg::ShowColumnHelp(int iCol, int iRow) {
    const char* szColoana = ColumnName(iRow, iCol);
    m_pAjutor->setText(szColoana ? QString::fromLatin1(szColoana) : QString());
    // The label is visible only while the cursor is on an amount cell.
    m_pAjutor->setVisible(szColoana != nullptr);
}
