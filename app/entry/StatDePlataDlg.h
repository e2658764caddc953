#pragma once
// "Stat de Plata": the payroll page. For each person under convention it shows the month's
// normal hours (NOL) and the hours of the convention period, both from the timesheet, takes the
// month's gross income and that of the CBFS sick leave, and shows the income of the period.
//
// Rows come only from the conventions: a row added by hand could never be given a personal
// code or a name here, so none is offered.

#include "shell/TabPage.h"

class CXSimGrid;
class QPlainTextEdit;

class CStatDePlataDlg : public CTabPage {
    Q_OBJECT
public:
    explicit CStatDePlataDlg(QWidget* parent = nullptr);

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
