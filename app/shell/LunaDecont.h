#pragma once
// The settlement month of the default employer on the main window: the six commands of
// "&Subventii si Scutiri" (add, view, save, finalize, reopen, abandon). The month itself is the
// model the pages show; this object holds the one open, asks the user what the commands need
// to know and tells what they did.
//
// A month is edited by one accountant at a time: opening it takes its lock, held until the
// month closes (saved, abandoned, the window gone). A month another accountant holds may only
// be viewed, as it was last saved.

#include "core/MonthLock.h"
#include "month/Month.h"

#include <QObject>

#include <memory>
#include <string>

class CVORTAPLDlg;

class CLunaDecont : public QObject {
    Q_OBJECT
public:
    // Registers the six commands on the window, which owns this object.
    explicit CLunaDecont(CVORTAPLDlg& dlg);
    ~CLunaDecont() override;

    void OnAdaugareLuna();
    void OnVizualizareLuna();
    // Save (state 0) or finalize (state 1) the month on screen.
    void OnAnexeSalveazamodificarile(bool bFinalizare);
    void OnRedeschideLuna();
    void OnRenuntare();

    // Loads the saved month and shows it: for editing when its lock can be taken, else (the
    // holder named, the user agreeing) only to be viewed.
    void AfiseazaLuna(int iAn, int iLuna);
    bool ValidareSalvare();
    // The month open, or null.
    month::Month* Luna() const { return m_luna.get(); }

    // The month before today's (by the program's clock): December of last year in January.
    static void LunaAnterioara(int& iAn, int& iLuna);

private:
    month::Context Context(const std::string& strCIF) const;
    // The month's lock for this accountant; when it is not taken, whether the user views the
    // month instead (bSalvata: a saved settlement exists to be viewed; the holder is named
    // either way, any other failure shown).
    core::MonthLock Rezerva(int iAn, int iLuna) const;
    static bool VizualizeazaInLoc(const core::MonthLock& lock, bool bSalvata);
    // Loads the saved month and shows it, with the lock taken for it (none: only viewed).
    void Incarca(int iAn, int iLuna, core::MonthLock lock);
    void Deschide(std::unique_ptr<month::Month> luna, core::MonthLock lock);
    void InchideLuna(const std::string& strMesaj = std::string());
    void ShowTab(month::Parte parte);
    void ShowTab(RezultatValidare::Tab tab);

    CVORTAPLDlg& m_dlg;
    std::unique_ptr<month::Month> m_luna;
    core::MonthLock m_lock; // held while m_luna is open for editing
};
