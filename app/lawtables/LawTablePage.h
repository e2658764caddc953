#pragma once
// The page every law table is: a title, a help pane that explains the column last selected (and
// why an amount could not be computed), and the grid of the table's persons with its total
// rows, as the month computes them. The user types only the observations (and, in Law 72, the
// validity); everything else follows the timesheet and the payroll.

#include "month/LawTableDef.h"
#include "shell/TabPage.h"

#include <string>

class CXSimGrid;
class QPlainTextEdit;

namespace month {
class TabelLege;
}

class CLawTablePage : public CTabPage {
    Q_OBJECT
public:
    CLawTablePage(const lawtable::Definitie& def, QWidget* parent);

    void ShowColumnHelp(int iCol);

    CXSimGrid* Grid() const { return m_pGrid; }
    QPlainTextEdit* HelpPane() const { return m_pHelp; }
    const lawtable::Definitie& Def() const { return m_def; }
    // Person rows: every row but the total rows.
    int PersonCount() const;

    bool Foaie(FoaieScrisa& foaie) const override;

protected:
    void ShowMonth() override;
    void ShowChanges(const month::Schimbari& s) override;
    void Lock(bool bLocked) override;

private:
    const month::TabelLege* Tabel() const;
    int IndexTabel() const;
    void SetHeaders();
    void AddTotalRows();
    void ShowRow(int iRand);
    void ShowTotals();
    void FormatGrid();
    void UpdateHelpPane();
    void OnCellEdited(int iRow, int iCol);

    const lawtable::Definitie& m_def;
    QPlainTextEdit* m_pHelp;
    CXSimGrid* m_pGrid;
    int m_iTotalRows = 0; // total rows at the end of the grid (0 until added)
    std::string m_strHelp;
};
