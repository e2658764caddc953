#pragma once
// "Pontaj": the timesheet page. One row per person under convention and one column per day of
// the working month, in which the user types the hours worked or an absence code, the norm,
// and the totals the month computes from them. Rows of the user's own can be added.

#include "shell/TabPage.h"

class CXSimGrid;
class QPlainTextEdit;
class QPushButton;

class CPontajDlg : public CTabPage {
    Q_OBJECT
public:
    explicit CPontajDlg(QWidget* parent = nullptr);

    void OnAplicaNorma8();
    void OnMarcheazaPrezent();
    void OnAdaugaLinie();
    void OnEliminaLinie();
    void ShowColumnHelp(int iCol);

    CXSimGrid* Grid() const { return m_pGrid; }
    QPlainTextEdit* HelpPane() const { return m_pHelp; }

    bool Foaie(FoaieScrisa& foaie) const override;

protected:
    void ShowMonth() override;
    void ShowChanges(const month::Schimbari& s) override;
    void Lock(bool bLocked) override;

private:
    void ShowRow(int iRand);
    void OnCellEdited(int iRow, int iCol);

    CXSimGrid* m_pGrid;
    QPlainTextEdit* m_pHelp;
};
