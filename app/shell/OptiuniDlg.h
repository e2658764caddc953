#pragma once
// "Optiuni Aplicatie": the application options in a grid, where only the values can be edited,
// and, under it, where the database is (this working folder's file or a Firebird server, with
// the user name to remember), kept in the working folder's conexiune.ini for the next start.

#include "core/SetariConexiune.h"

#include <QDialog>

class CXSimGrid;
class QLineEdit;
class QRadioButton;
class QSpinBox;

class COptiuniDlg : public QDialog {
    Q_OBJECT
public:
    explicit COptiuniDlg(QWidget* parent = nullptr);
    CXSimGrid* Grid() const { return m_pGrid; }
    QRadioButton* Server() const { return m_pServer; }
    QLineEdit* BazaDeDate() const { return m_pBazaDeDate; }
    QLineEdit* Utilizator() const { return m_pUtilizator; }
    QSpinBox* TimpAsteptare() const { return m_pTimp; }

public slots:
    void accept() override; // "&Salveaza": writes the changed values

private:
    void SetGrid();
    QWidget* MakeConexiune();
    // The connection settings as the fields show them; false (after a box) when they are wrong.
    bool CitesteConexiune(core::SetariConexiune& setari);
    CXSimGrid* m_pGrid;
    core::SetariConexiune m_setari; // as read when the dialog opened
    QRadioButton* m_pFisier;
    QRadioButton* m_pServer;
    QLineEdit* m_pBazaDeDate;
    QLineEdit* m_pUtilizator;
    QSpinBox* m_pTimp;
};
