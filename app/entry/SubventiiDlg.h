#pragma once
// "Subventii Centralizator": for each scheme, the part of the month's subsidies and exemptions
// the employer recovers by deducting it from the contribution it owes, and the part to be
// refunded, as the month splits them.

#include "shell/TabPage.h"

#include <string>

class CXSimGrid;
class QLabel;

class CSubventiiDlg : public CTabPage {
    Q_OBJECT
public:
    explicit CSubventiiDlg(QWidget* parent = nullptr);

    // The rows are labelled as the employer's county words them: county "21" numbers them.
    void ShowEmployer(const std::string& strCodJudet) override;
    // The stored column of an amount cell in the help pane; empty for any other cell.
    void ShowColumnHelp(int iCol, int iRow);
    // The column of ATO_RAPORTARE that stores an amount cell (rows 1..6, columns 2 and 3);
    // nullptr for any other cell.
    static const char* ColumnName(int iRow, int iCol);

    CXSimGrid* Grid() const { return m_pGrid; }
    QLabel* Ajutor() const { return m_pAjutor; }

    bool Foaie(FoaieScrisa& foaie) const override;

protected:
    void ShowMonth() override;
    void ShowChanges(const month::Schimbari& s) override;
    void Lock(bool) override {}

private:
    void SetGrid();

    CXSimGrid* m_pGrid;
    QLabel* m_pAjutor;
    std::string m_strCodJudet;
};
