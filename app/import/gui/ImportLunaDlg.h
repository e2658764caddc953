#pragma once
// "Import pontaj si stat de plata din fisiere": the timesheet and the payroll (CSV or XLSX) and
// the monthly declaration (D112) that the employer's payroll program exported, read into a
// preview of what they would change in the month open: every person with the values to be
// written beside the month's current ones, the rows that cannot be taken with their reasons,
// the persons no file names, the declaration's hours beside the timesheet's, and the totals.
// The columns of each file and the letter codes are chosen here; an employer's choices are kept
// for its next files. "Aplica" writes the month (importuri::Aplica), whose pages then show it;
// nothing reaches the database before the user saves the month.

#include "import/ImportLuna.h"

#include <QDialog>

#include <array>
#include <optional>
#include <string>
#include <vector>

class CAlegereColoane;
class CVORTAPLDlg;
class CXSimGrid;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace core {
class Database;
}
namespace month {
class Month;
}

class CImportLunaDlg : public QDialog {
    Q_OBJECT
public:
    enum Sursa { SursaPontaj, SursaStat, SursaD112, SursaCount };

    // strDosar: where the file dialogs start.
    CImportLunaDlg(month::Month& luna, core::Database& db, const std::string& strDosar,
                   QWidget* pParent = nullptr);
    ~CImportLunaDlg() override;

    // Asks for the source's file and reads it.
    void AlegeFisier(Sursa sursa);
    // Reads the file as the source (a workbook on the sheet chosen, its columns as kept for the
    // employer or found by their headers) and previews the import again. False, the source then
    // empty, when the file cannot be read; the user is told why.
    bool IncarcaFisier(Sursa sursa, const std::string& strCale);
    // Writes the preview into the month and closes; asks first when rows were rejected.
    void OnAplica();

    const importuri::Plan& Plan() const { return m_plan; }
    QLineEdit* Cale(Sursa s) const { return m_cale[s]; }
    QPushButton* Alege(Sursa s) const { return m_alege[s]; }
    QComboBox* Foaie(Sursa s) const { return m_foaie[s]; }
    CAlegereColoane* AlegerePontaj() const { return m_pColoanePontaj; }
    CAlegereColoane* AlegereStat() const { return m_pColoaneStat; }
    QTableWidget* Coduri() const { return m_pCoduri; }
    CXSimGrid* Persoane() const { return m_pPersoane; }
    QListWidget* Respinse() const { return m_pRespinse; }
    QListWidget* FaraRand() const { return m_pFaraRand; }
    QListWidget* Diferente() const { return m_pDiferente; }
    QLabel* Totaluri() const { return m_pTotaluri; }
    QTabWidget* Pagini() const { return m_pPagini; }
    QPushButton* AplicaButton() const { return m_pAplica; }

private:
    struct Tabelar; // a timesheet or payroll file read
    class Progres;

    void ConstruiesteCoduri();
    CoduriPontaj CoduriAlese(QString* pProbleme = nullptr) const;
    // Reads the source's table (on the sheet named, or the workbook's first visible one); false,
    // with the message shown, when the file cannot be read.
    bool CitesteTabel(Sursa sursa, const std::string& strFoaie, Progres& progres);
    // The columns kept for the employer when they fit the file, else those its headers name.
    void AlegeColoane(Sursa sursa, bool bDupaAntete);
    // The rows of the source from its table and the columns chosen.
    void Extrage(Sursa sursa);
    void Planifica(Progres* pProgres = nullptr);
    void Afiseaza(Progres* pProgres);
    void Goleste(Sursa sursa);
    void PastreazaAlegerile();

    month::Month& m_luna;
    core::Database& m_db;
    std::string m_strDosar;
    std::array<QLineEdit*, SursaCount> m_cale{};
    std::array<QPushButton*, SursaCount> m_alege{};
    std::array<QComboBox*, SursaCount> m_foaie{};
    QTabWidget* m_pPagini;
    CXSimGrid* m_pPersoane;
    QListWidget* m_pRespinse;
    QListWidget* m_pFaraRand;
    QListWidget* m_pDiferente;
    CAlegereColoane* m_pColoanePontaj;
    CAlegereColoane* m_pColoaneStat;
    QTableWidget* m_pCoduri;
    QLabel* m_pNotaCoduri;
    QLabel* m_pTotaluri;
    QPushButton* m_pAplica;
    QPushButton* m_pRenunt;

    std::array<std::unique_ptr<Tabelar>, 2> m_tabele; // SursaPontaj, SursaStat
    std::optional<DeclaratieD112> m_d112;
    std::string m_strAlesePontaj, m_strAleseStat; // the employer's columns kept
    importuri::Plan m_plan;
};

// The menu command: the dialog on the month of the main window; once applied, the timesheet
// page shows what the files wrote and the user is reminded to save. The files are chosen from
// the working folder strDosar.
void RunImportLuna(CVORTAPLDlg& dlg, core::Database& db, const std::string& strDosar);
