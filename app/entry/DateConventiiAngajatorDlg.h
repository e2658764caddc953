#pragma once
// "Date Conventii-Date Angajator": the conventions of the employer running in the working
// month, read-only, and the employer's wage fund (FS) with the contribution owed on it (TCAD).
// The wage fund is taken when the user leaves its field: checked once, with one message.

#include "shell/TabPage.h"

class CXSimGrid;
class QLabel;
class QLineEdit;

class CDateConventiiAngajatorDlg : public CTabPage {
    Q_OBJECT
public:
    explicit CDateConventiiAngajatorDlg(QWidget* parent = nullptr);

    // The FS field was left: read, checked and given to the month (TCAD follows); false when
    // refused, with the message shown.
    bool OnChangeFS();
    bool CommitEdits() override;

    CXSimGrid* Grid() const { return m_pGrid; }
    QLineEdit* FS() const { return m_pFS; }
    QLineEdit* TCAD() const { return m_pTCAD; }
    QLabel* Rata() const { return m_pRata; }
    QLabel* Ajutor() const { return m_pAjutor; }

protected:
    void ShowMonth() override;
    void ShowChanges(const month::Schimbari& s) override;
    void Lock(bool bLocked) override;

private:
    void ShowFields();

    CXSimGrid* m_pGrid;
    QLabel* m_pAjutor;
    QLineEdit* m_pFS;
    QLabel* m_pRata;
    QLineEdit* m_pTCAD;
    QString m_strFSLuat; // the text of FS the month holds: leaving the field unchanged is quiet
};
