/*
 * Edits the values of every valid system constant for one month and saves them. LoadCS first has
 * SetGrid rebuild one row per definition, with the code, description, integer places and decimals.
 * It then fills the month's stored values, proposes a missing ZILELUC, and keeps each value text
 * in m_incarcate. m_iAnLuna and m_incarcate tie the grid to the month it shows: VerificaFormat and
 * Modificat compare against the texts kept there, and OnOK saves to m_iAnLuna. A typed value is
 * checked when its cell is left; OnOK checks every row before SaveCS replaces the month's rows,
 * and reject asks before changed values are dropped.
 */
#include "entry/CSDlg.h"

#include "core/Database.h"
#include "core/DbOperation.h"
#include "core/Lists.h"
#include "core/PregatireLuna.h"
#include "core/TraceLog.h"
#include "core/ValueFunctions.h"
#include "entry/ValoriCS.h"
#include "gui/MessageBox.h"
#include "gui/ModalDialog.h"
#include "platform/Clock.h"
#include "widgets/DialogButtons.h"
#include "widgets/XSimGrid.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <cstdlib>
#include <stdexcept>

namespace {

// Every message box of the dialog carries the same title and the error icon.
void ShowError(const std::string& text) {
    platform::ShowMessage(text, "VORTAPL", platform::Icon::Error);
}

// One transaction around fn; an error is rolled back, logged under the operation's signature
// and shown, and the result is false.
bool RunInTransaction(core::Database& db, const char* signature, core::TransactionMode mode,
                      const std::function<void(core::Statement&)>& fn) {
    // On failure RunLogged fills err, and that text is what the user sees.
    std::string err;
    if (core::RunLogged(db, signature, fn, mode, core::LockResolution::Wait, &err))
        return true;
    ShowError(err);
    return false;
}

// atoi yields 0 for empty or non-numeric text, so an unreadable places or decimals cell counts as
// 0.
int CellInt(CXSimGrid& g, int row, int col) {
    return std::atoi(GetCellText(g, row, col).c_str());
}

} // namespace

CCSDlg::CCSDlg(core::Database& db, _NConstanteSistem& constante, _NZileNelucratoare& sarbatori,
               QWidget* parent)
    : QDialog(parent), m_db(db), m_constante(constante), m_sarbatori(sarbatori) {
    setWindowTitle("Constante Sistem");
    resize(820, 360);
    const platform::DateTime now = platform::Now();
    // Only year and month matter, since the picker shows MM/yyyy and the dialog keys months as
    // year * 100 + month; day 1 is a fixed placeholder.
    m_pLuna = new QDateEdit(QDate(now.year, now.month, 1), this);
    m_pLuna->setObjectName("luna");
    m_pLuna->setDisplayFormat("MM/yyyy");
    m_pLuna->setCalendarPopup(true);
    // A month is loaded when the user has finished choosing it, not at every digit typed.
    m_pLuna->setKeyboardTracking(false);
    m_pGrid = new CXSimGrid(this);
    m_pGrid->setObjectName("grid");

    auto* form = new QFormLayout;
    form->addRow("Luna:", m_pLuna);
    DialogButtons buttons = MakeDialogButtons(this, "&Salveaza", "&Renunt", false);
    connect(buttons.ok, &QPushButton::clicked, this, &CCSDlg::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_pGrid, 1);
    layout->addLayout(buttons.row);

    m_pGrid->InitGrid(0);
    // The month on the picker is shown with what is stored for it, so values typed for it
    // replace what the user has seen, never values the user did not know about.
    LoadCS(now.year, now.month);
    // Connected after the first load: the date given when the picker was built never reaches
    // OnChangeLuna, so the current month is not loaded twice.
    connect(m_pLuna, &QDateEdit::dateChanged, this, [this] { OnChangeLuna(); });
    // A value that does not fit is told once the cell is left, after the editor has closed.
    connect(m_pGrid, &CXSimGrid::CellEdited, this, [this](int iRow, int iCol) {
        // Row and column are captured by value because the check runs later, from the event loop.
        QMetaObject::invokeMethod(
            this, [this, iRow, iCol] { OnValoareEditata(iRow, iCol); }, Qt::QueuedConnection);
    });
    // Tooltip events of a scroll area's cells arrive at its viewport, not at the grid widget, so
    // the filter is installed there.
    m_pGrid->viewport()->installEventFilter(this);
}

// Row 0 is the header and rows past the last have no definition; both get an empty help text. The
// format comes from the two hidden columns of the row.
std::string CCSDlg::AjutorValoare(int iRow) const {
    if (iRow < 1 || iRow > m_pGrid->GetRowCount())
        return {};
    return "Valoare cu " + FormatPermisCS(CellInt(*m_pGrid, iRow, ColPIntreaga),
                                          CellInt(*m_pGrid, iRow, ColZecimale));
}

bool CCSDlg::eventFilter(QObject* pObject, QEvent* pEvent) {
    // Every tooltip over the grid is handled here and consumed. A value cell shows its format, and
    // anywhere else any tooltip is hidden, so the grid's own tooltips never show.
    if (pObject == m_pGrid->viewport() && pEvent->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(pEvent);
        const QModelIndex index = m_pGrid->indexAt(help->pos());
        // Row 0 is the header, so it shows no format help.
        if (index.isValid() && index.column() == ColValoare && index.row() >= 1) {
            QToolTip::showText(help->globalPos(),
                               QString::fromStdString(AjutorValoare(index.row())),
                               m_pGrid->viewport());
            return true;
        }
        QToolTip::hideText();
        return true;
    }
    return QDialog::eventFilter(pObject, pEvent);
}

// A row whose text equals the one kept at load passes unchecked. A stored value that would not fit
// today's decimals therefore raises no message until the user changes it.
std::string CCSDlg::VerificaFormat(int iRow) const {
    CXSimGrid& g = *m_pGrid;
    const std::string text = GetCellText(g, iRow, ColValoare);
    // m_incarcate is empty between LoadCS's clear and its final assign, so during a load every
    // non-empty text is judged as new.
    if (text.empty() || (iRow < int(m_incarcate.size()) && text == m_incarcate[iRow]))
        return {};
    const int p = CellInt(g, iRow, ColPIntreaga);
    const int d = CellInt(g, iRow, ColZecimale);
    double v = 0;
    // A text that is no number at all is refused by the save itself.
    if (!CitesteValoareCS(text, v) || IncapeInFormatCS(text, p, d))
        return {};
    return "Valoarea " + text + " a proprietatii " + GetCellText(g, iRow, ColCS) +
           " nu se incadreaza in formatul permis (" + FormatPermisCS(p, d) + ")!";
}

// Only the value column is checked. A refused text stays in the cell, the focus goes back to it
// for correction, and OnOK refuses it again if it is left so.
void CCSDlg::OnValoareEditata(int iRow, int iCol) {
    if (iCol != ColValoare)
        return;
    const std::string mesaj = VerificaFormat(iRow);
    if (mesaj.empty())
        return;
    ShowError(mesaj);
    m_pGrid->setFocus();
    m_pGrid->SetCurrentCell(iRow, ColValoare);
}

// A row past the kept texts is compared with "", so after a load that stopped before its snapshot
// any non-empty value counts as changed.
bool CCSDlg::Modificat() const {
    for (int row = 1; row <= m_pGrid->GetRowCount(); ++row) {
        const std::string loaded = row < int(m_incarcate.size()) ? m_incarcate[row] : "";
        if (GetCellText(*m_pGrid, row, ColValoare) != loaded)
            return true;
    }
    return false;
}

// Rebuilds the grid from the definitions only: five columns matching the Col enum, header row 0,
// and then one row per valid definition, appended in the query's order. Every value cell starts
// empty.
bool CCSDlg::SetGrid() {
    core::WriteLog("CString CCSDlg::SetGrid() ooo--->> IN");
    CXSimGrid& g = *m_pGrid;
    // Redraw stays off for the whole rebuild and is switched back on even when the query fails,
    // because the formatting after the transaction runs in both cases.
    g.SetRedraw(false);
    g.Clear(3);
    g.InsertCols(1, 5);
    g.InsertRows(0, 1);
    g.SetCellText(0, ColCS, "Proprietate");
    g.SetCellText(0, ColValoare, "Valoare");
    g.SetCellText(0, ColDescriere, "Descriere");
    g.SetCellText(0, ColPIntreaga, "PIntreaga");
    g.SetCellText(0, ColZecimale, "Zecimala");
    g.AutoFitColumns(0, 1, 0, 2);
    const bool ok = RunInTransaction(
        m_db, "CCSDlg::SetGrid()", core::TransactionMode::ReadOnly, [&](core::Statement& st) {
            st.Execute("    SELECT pcs.cs AS CS, PCS.PINTREAGA AS PINTREAGA, pcs.zecimale as "
                       "ZECIMALE, pcs.descriere AS DESCRIERE, 0 AS VALOARE \t\tFROM "
                       "atn_proprietati_cs pcs \t\tWHERE PCS.VALID = 1 ");
            while (st.Fetch()) {
                const int row = g.GetRowCount() + 1;
                const int p = st.GetInt("PINTREAGA");
                const int d = st.GetInt("ZECIMALE");
                g.InsertRows(row, 1);
                SetCellText(g, row, ColCS, st.GetText("CS"));
                // Input colour and edit mask are set cell by cell, only on the value cells of data
                // rows.
                g.SetInputColor(CXSimGrid::ScopeCell, row, ColValoare, QColor(55, 205, 0));
                g.SetNumberFormat(CXSimGrid::ScopeCell, row, ColValoare,
                                  QString::fromStdString(MascaEditareCS()));
                SetCellText(g, row, ColDescriere, st.GetText("DESCRIERE"));
                SetCellText(g, row, ColPIntreaga, std::to_string(p));
                SetCellText(g, row, ColZecimale, std::to_string(d));
            }
        });
    g.SetAlignment(CXSimGrid::ScopeColumn, 0, 0, ColCS, 3);
    g.SetAlignment(CXSimGrid::ScopeColumn, 0, 0, ColValoare, 2);
    g.AutoFitColumns(0, 1, g.GetRowCount(), 3);
    // The value column gets 75 beyond its fitted width, so there is room to type a longer value
    // than the widest shown.
    g.SetColWidth(ColValoare, g.GetColWidth(ColValoare) + 75);
    // The places and decimals columns are hidden by zero width only, so CellInt can still read
    // them.
    g.SetColWidth(ColPIntreaga, 0);
    g.SetColWidth(ColZecimale, 0);
    // Code and description are locked; the value column stays editable.
    g.SetLocked(CXSimGrid::ScopeColumn, 0, ColCS, true);
    g.SetLocked(CXSimGrid::ScopeColumn, 0, ColDescriere, true);
    g.SetRedraw(true);
    // Only success writes the closing log line; a failure is logged by RunLogged under the
    // signature.
    if (ok)
        core::WriteLog("CString CCSDlg::SetGrid() ooo--->> OUT");
    return ok;
}

// Returns false without filling the values or keeping any texts when the definitions cannot be
// read.
bool CCSDlg::LoadCS(int iAnul, int iLuna) {
    // From here on the grid belongs to this month, whatever the load brings.
    m_iAnLuna = iAnul * 100 + iLuna;
    m_incarcate.clear();
    if (!SetGrid())
        return false;
    CXSimGrid& g = *m_pGrid;
    const bool ok = RunInTransaction(
        m_db, "CCSDlg::LoadCS()", core::TransactionMode::ReadOnly, [&](core::Statement& st) {
            // For month 7 of year Y the parameter is Y*100 + 7, the same key the query builds from
            // AN*100 + LN.
            st.Execute("SELECT * \tFROM ATN_CS    WHERE (AN*100 + LN) = ? ",
                       {std::int64_t(iAnul * 100 + iLuna)});
            while (st.Fetch()) {
                const std::string cs = st.GetText("CS");
                const bool empty = st.IsNull("VALOARE");
                const double v = empty ? 0.0 : st.GetDouble("VALOARE");
                for (int row = 1; row <= g.GetRowCount(); ++row)
                    if (core::EqualsNoCase(GetCellText(g, row, ColCS), cs))
                        SetCellText(g, row, ColValoare,
                                    empty ? std::string()
                                          : FormatValoareCS(v, CellInt(g, row, ColZecimale)));
            }
        });
    // The proposal comes after the stored values, so only a ZILELUC the month lacks is proposed.
    // It comes before the snapshot, so a proposed value counts as loaded and closing without
    // saving asks nothing.
    ProposeZileLucratoare(iAnul, iLuna);
    // One slot more than the rows, so a slot's index equals its grid row; slot 0 belongs to the
    // header.
    m_incarcate.assign(std::size_t(g.GetRowCount() + 1), std::string());
    for (int row = 1; row <= g.GetRowCount(); ++row)
        m_incarcate[std::size_t(row)] = GetCellText(g, row, ColValoare);
    return ok;
}

// The ZILELUC row is found by code, ignoring case. A value already present, stored or typed, is
// never replaced.
void CCSDlg::ProposeZileLucratoare(int iAnul, int iLuna) {
    CXSimGrid& g = *m_pGrid;
    for (int row = 1; row <= g.GetRowCount(); ++row) {
        if (!core::EqualsNoCase(GetCellText(g, row, ColCS), "ZILELUC") ||
            !GetCellText(g, row, ColValoare).empty())
            continue;
        // Only from a calendar that knows the year's holidays: a count without them would be
        // too high, and is better left for the user to type.
        if (!PregatesteSarbatori(m_db, &m_sarbatori, iAnul).empty())
            return;
        // The range runs from day 1 through the month's last day, both included.
        const int n = m_sarbatori.GetZileLucratoare(
            {iAnul, iLuna, 1}, {iAnul, iLuna, core::DaysInMonth(iAnul, iLuna)});
        SetCellText(g, row, ColValoare, FormatValoareCS(n, CellInt(g, row, ColZecimale)));
    }
}

// Deletes every row of the month, then inserts one per grid row. A text that is no number throws
// inside the transaction, so the delete is rolled back with it and the month keeps its stored
// values.
bool CCSDlg::SaveCS(int iAnul, int iLuna) {
    CXSimGrid& g = *m_pGrid;
    const bool ok = RunInTransaction(
        m_db, "CCSDlg::SaveCS()", core::TransactionMode::ReadWrite, [&](core::Statement& st) {
            st.Execute("DELETE FROM ATN_CS    WHERE (AN*100 + LN) = ? ",
                       {std::int64_t(iAnul * 100 + iLuna)});
            for (int row = 1; row <= g.GetRowCount(); ++row) {
                const std::string cs = GetCellText(g, row, ColCS);
                const std::string text = GetCellText(g, row, ColValoare);
                double v = 0;
                // An empty text fails here as well; OnOK refuses empty values before a save is
                // tried.
                if (!CitesteValoareCS(text, v))
                    throw std::runtime_error("Valoarea proprietatii " + cs +
                                             " nu este un numar: " + text);
                st.Execute("INSERT INTO ATN_CS (AN,LN,CS,VALOARE) VALUES( ?, ?, ?, ?)",
                           {std::int64_t(iAnul), std::int64_t(iLuna), cs, v});
            }
        });
    // The pages read the constants from the list: refresh it so they see the new values now.
    if (ok)
        m_constante.Load(m_db);
    return ok;
}

// Loads the picker's month only when it differs from m_iAnLuna. Values typed for the previous
// month are dropped without a question.
void CCSDlg::OnChangeLuna() {
    const QDate d = m_pLuna->date();
    // The picker reports the month it already shows again when it loses the focus after a
    // save was refused: the values typed since then stay.
    if (d.year() * 100 + d.month() == m_iAnLuna)
        return;
    LoadCS(d.year(), d.month());
    // The value column is unlocked after each month change, whatever the load returned.
    m_pGrid->SetLocked(CXSimGrid::ScopeColumn, 0, ColValoare, false);
}

// The picker is read first, and OnChangeLuna may load another month, discarding typed values. The
// open editor is committed next, so its text is part of the checks. The rows are then checked top
// to bottom, stopping at the first empty or ill-fitting value.
void CCSDlg::OnOK() {
    // A month typed into the picker is taken only when the picker gives up the focus, which a
    // keyboard shortcut never makes it do: take it now, so the grid shows the month saved.
    m_pLuna->interpretText();
    OnChangeLuna();
    // Without this, a value still in its editor would be neither checked nor saved.
    m_pGrid->CommitEdit();
    CXSimGrid& g = *m_pGrid;
    for (int row = 1; row <= g.GetRowCount(); ++row) {
        std::string mesaj;
        if (GetCellText(g, row, ColValoare).empty())
            mesaj = "Va rugam sa completati proprietatea: " + GetCellText(g, row, ColCS);
        else
            mesaj = VerificaFormat(row);
        if (!mesaj.empty()) {
            ShowError(mesaj);
            g.setFocus();
            g.SetCurrentCell(row, ColValoare);
            return;
        }
    }
    // The month saved is the one the grid holds, not the picker's text: Y*100 + 7 splits back into
    // Y and 7.
    if (SaveCS(m_iAnLuna / 100, m_iAnLuna % 100))
        QDialog::accept();
}

// Every accept, the save button and Enter alike, goes through the checks; the dialog closes only
// after a successful save.
void CCSDlg::accept() {
    OnOK();
}

// The open editor is committed first, so a value still being typed counts as changed.
void CCSDlg::reject() {
    m_pGrid->CommitEdit();
    // Any answer but Yes keeps the dialog open with its values.
    if (Modificat() &&
        platform::ShowMessage("Valorile modificate nu au fost salvate.\nDoriti sa inchideti "
                              "fereastra fara sa le salvati?",
                              "VORTAPL", platform::Icon::Question,
                              platform::Buttons::YesNo) != platform::Answer::Yes)
        return;
    QDialog::reject();
}

// The dialog lives on the stack for the modal run; only OnOK's successful save makes it Accepted.
bool RunCSDlg(core::Database& db, _NConstanteSistem& constante, _NZileNelucratoare& sarbatori,
              QWidget* parent) {
    CCSDlg dlg(db, constante, sarbatori, parent);
    return platform::RunModal(dlg) == QDialog::Accepted;
}
