/*
 * Edits the application's options and the database connection in one dialog. The grid is filled
 * from theApp().m_optiuni, and the connection group is filled from the settings read from the
 * working folder into m_setari. On Salveaza, accept first checks the connection fields. It then
 * writes each grid value that differs, ignoring letter case, to the database, stopping at the
 * first failure. Last, it writes the connection settings only when they differ from m_setari.
 * Because CitesteConexiune starts from m_setari, any setting that is not shown on screen keeps the
 * value that was read.
 */
#include "shell/OptiuniDlg.h"

#include "core/Lists.h"
#include "gui/MessageBox.h"
#include "shell/VORTAPLApp.h"
#include "widgets/DialogButtons.h"
#include "widgets/XSimGrid.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

COptiuniDlg::COptiuniDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Optiuni Aplicatie");
    resize(720, 360);
    // The grid must exist before MakeConexiune and SetGrid run, because both the layout and the
    // fill use m_pGrid.
    m_pGrid = new CXSimGrid(this);
    DialogButtons buttons = MakeDialogButtons(this, "&Salveaza", "&Renunt", false);
    connect(buttons.ok, &QPushButton::clicked, this, &COptiuniDlg::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pGrid);
    layout->addWidget(MakeConexiune());
    layout->addLayout(buttons.row);

    m_pGrid->InitGrid(0);
    SetGrid();
    // Widths follow the values as they are typed: refit whenever the cursor leaves a value.
    connect(m_pGrid, &CXSimGrid::CellChanged, this, [this](int, int prevCol, int, int) {
        // Column 2 holds the values, so only leaving a value cell triggers a refit of columns 1 to
        // 3.
        if (prevCol == 2)
            m_pGrid->AutoFitColumns(0, 1, m_pGrid->GetRowCount(), 3);
    });
}

// Writes the header into row 0. Each option then goes one row past the current count, so with two
// options they land in rows 1 and 2, which are the rows accept reads back. Redraw stays off until
// the fill and the column fit are done.
void COptiuniDlg::SetGrid() {
    theApp().WriteLog("CString COptiuniDlg::SetGrid() ooo--->> IN");
    _NOptiuniApp& opt = theApp().m_optiuni;
    m_pGrid->SetRedraw(false);
    m_pGrid->InsertCols(1, 3);
    m_pGrid->SetCellText(0, 1, "Parametru");
    m_pGrid->SetCellText(0, 2, "Valoare");
    m_pGrid->SetCellText(0, 3, "Descriere");
    for (int i = 0; i < opt.GetCount(); ++i) {
        const int row = m_pGrid->GetRowCount() + 1;
        m_pGrid->InsertRows(row, 1);
        m_pGrid->SetCellText(row, 1, opt.GetParametru(i));
        m_pGrid->SetCellText(row, 2, opt.GetValoare(i));
        m_pGrid->SetCellText(row, 3, opt.GetDescriere(i));
    }
    theApp().WriteLog("CString COptiuniDlg::SetGrid() ooo--->> OUT");
    // Locking columns 1 and 3 leaves only column 2, the values, open to editing.
    m_pGrid->SetLocked(CXSimGrid::ScopeColumn, 0, 1, true);
    m_pGrid->SetLocked(CXSimGrid::ScopeColumn, 0, 3, true);
    m_pGrid->SetAlignment(CXSimGrid::ScopeColumn, 0, 0, 1, 3);
    m_pGrid->SetAlignment(CXSimGrid::ScopeColumn, 0, 0, 2, 3);
    m_pGrid->SetAlignment(CXSimGrid::ScopeColumn, 0, 0, 3, 3);
    m_pGrid->AutoFitColumns(0, 1, m_pGrid->GetRowCount(), 3);
    m_pGrid->SetRedraw(true);
    // The cursor goes to the first value only when at least one option was listed.
    if (m_pGrid->GetRowCount() > 0)
        m_pGrid->SetCurrentCell(1, 2);
}

QWidget* COptiuniDlg::MakeConexiune() {
    // If the settings cannot be read, m_setari keeps its default-constructed values.
    if (const auto setari = core::CitesteSetariConexiune(theApp().m_strDirector))
        m_setari = *setari;
    auto* box = new QGroupBox("Baza de date (de la urmatoarea pornire a programului)", this);
    m_pFisier = new QRadioButton("&Fisierul VORTAPL.DAT din dosarul de lucru", box);
    m_pServer = new QRadioButton("Pe un &server Firebird al biroului", box);
    m_pBazaDeDate = new QLineEdit(QString::fromStdString(m_setari.strBazaDeDate), box);
    m_pBazaDeDate->setPlaceholderText("server/3050:vortapl");
    m_pUtilizator = new QLineEdit(QString::fromStdString(m_setari.strUtilizator), box);
    m_pUtilizator->setPlaceholderText("(nu se retine)");
    m_pTimp = new QSpinBox(box);
    // QSpinBox clamps values to its range, so a stored timeout outside 1 to 300 shows as the
    // nearest bound. Saving would then write that clamped value.
    m_pTimp->setRange(1, 300);
    m_pTimp->setValue(m_setari.iTimpAsteptare);
    (m_setari.strBazaDeDate.empty() ? m_pFisier : m_pServer)->setChecked(true);
    auto* form = new QFormLayout(box);
    form->addRow(m_pFisier);
    form->addRow(m_pServer);
    form->addRow("Server si baza de date (server/port:cale sau alias):", m_pBazaDeDate);
    form->addRow("Utilizator retinut (parola nu se retine niciodata):", m_pUtilizator);
    form->addRow("Timp de asteptare a serverului (secunde):", m_pTimp);
    // Both radio buttons share the box as their parent, so they are exclusive, and watching
    // m_pServer alone covers both choices. The direct call below matches the fields to the initial
    // choice.
    auto sync = [this] {
        m_pBazaDeDate->setEnabled(m_pServer->isChecked());
        m_pUtilizator->setEnabled(m_pServer->isChecked());
        m_pTimp->setEnabled(m_pServer->isChecked());
    };
    connect(m_pServer, &QRadioButton::toggled, this, sync);
    sync();
    return box;
}

bool COptiuniDlg::CitesteConexiune(core::SetariConexiune& setari) {
    setari = m_setari;
    if (!m_pServer->isChecked()) {
        setari.strBazaDeDate.clear();
        return true;
    }
    std::string err;
    const auto loc = core::ParseDatabaseLocation(m_pBazaDeDate->text().toStdString(), &err);
    // When parsing fails, the parser's own message is shown. When the text parses but is not a
    // server location, the expected form is shown instead. Either way, nothing is saved and the
    // focus goes back to the location field.
    if (!loc || !loc->IsServer()) {
        platform::ShowMessage(loc ? "Scrieti serverul si baza de date in forma "
                                    "server/port:cale sau server:alias (de exemplu "
                                    "birou/3050:vortapl)."
                                  : err,
                              "VORTAPL", platform::Icon::Error);
        m_pBazaDeDate->setFocus();
        return false;
    }
    // The location is stored as ConnectionString renders it, not as it was typed.
    setari.strBazaDeDate = loc->ConnectionString();
    setari.strUtilizator = m_pUtilizator->text().trimmed().toStdString();
    setari.iTimpAsteptare = m_pTimp->value();
    return true;
}

void COptiuniDlg::accept() {
    core::SetariConexiune setari;
    // The connection is checked first, so a wrong location leaves both the options and the
    // settings file untouched.
    if (!CitesteConexiune(setari))
        return;
    // Commits any value still in the cell editor, so that it is read below.
    m_pGrid->CommitEdit();
    _NOptiuniApp& opt = theApp().m_optiuni;
    for (int row = 1; row <= m_pGrid->GetRowCount(); ++row) {
        const std::string name = GetCellText(*m_pGrid, row, 1);
        const std::string value = GetCellText(*m_pGrid, row, 2);
        // A change of letter case only is not a change.
        if (core::EqualsNoCase(value, opt.GetValoare(name)))
            continue;
        // A failed update stops the save and keeps the dialog open. Rows before the failure are
        // already written.
        if (!opt.Update(theApp().m_db, name, value)) {
            platform::ShowMessage("Eroare la actualizarea parametrului: " + name, "VORTAPL",
                                  platform::Icon::Error);
            return;
        }
    }
    // When the settings are unchanged, nothing is written and no message is shown.
    if (!(setari == m_setari)) {
        std::string err;
        if (!core::ScrieSetariConexiune(theApp().m_strDirector, setari, &err)) {
            platform::ShowMessage(err, "VORTAPL", platform::Icon::Error);
            return;
        }
        // Updating m_setari makes a later comparison start from what is now on disk.
        m_setari = setari;
        platform::ShowMessage("Noua legatura la baza de date se foloseste de la urmatoarea "
                              "pornire a programului.",
                              "VORTAPL", platform::Icon::Information);
    }
    // The dialog closes only after every write has succeeded.
    QDialog::accept();
}
