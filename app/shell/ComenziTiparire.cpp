/*
 * Implements the print commands. Each takes the main window's open month and returns true without
 * printing when none is open. Otherwise it reads the month's employer again from the database,
 * composes the printout with the current time, and returns Afiseaza's result, which is false only
 * when no printer is usable.
 */
#include "shell/ComenziTiparire.h"

#include "core/Queries.h"
#include "gui/MessageBox.h"
#include "month/Month.h"
#include "print/Anexe.h"
#include "print/Extrase.h"
#include "shell/Previzualizare.h"
#include "shell/VORTAPLApp.h"
#include "shell/VORTAPLDlg.h"

namespace tiparire {
namespace {

Angajator AngajatorLuna(const month::Month& m) {
    CVORTAPLApp& app = theApp();
    // The employer is looked up by the month's own CIF, together with the month's settlement code
    // for the footer and the barcode.
    return CitesteAngajator(app.m_db, app.m_judete, m.Key().strCIF, m.CodUnic());
}

} // namespace

bool PrintAnexa(CVORTAPLDlg& dlg, lawrules::Tabel tabel) {
    const month::Month* m = dlg.Month();
    if (!m)
        return true;
    const anexe::Anexa x = anexe::Compose(*m, tabel, AngajatorLuna(*m), platform::Now());
    // An annex with nothing to print is explained in a message, and true is returned because no
    // printer problem occurred.
    if (x.rezultat != anexe::Rezultat::Document) {
        platform::ShowMessage(anexe::Mesaj(x.rezultat), "VORTAPL", platform::Icon::Information);
        return true;
    }
    return Afiseaza(x.doc);
}

bool PrintPontaj(CVORTAPLDlg& dlg) {
    const month::Month* m = dlg.Month();
    return !m || Afiseaza(extrase::ComposePontaj(*m, AngajatorLuna(*m), platform::Now()));
}

bool PrintStatDePlata(CVORTAPLDlg& dlg) {
    const month::Month* m = dlg.Month();
    return !m || Afiseaza(extrase::ComposeStatDePlata(*m, AngajatorLuna(*m), platform::Now()));
}

bool PrintCentralizator(CVORTAPLDlg& dlg) {
    const month::Month* m = dlg.Month();
    if (!m)
        return true;
    const Angajator a = AngajatorLuna(*m);
    int iNewMA = 0;
    // A failed lookup counts as 0. Only the value exactly 1 selects the art. 93^4 layout.
    if (!GetNewMA(theApp().m_db, a.strCIF, m->Key().iAn, m->Key().iLuna, iNewMA))
        iNewMA = 0;
    return Afiseaza(extrase::ComposeCentralizator(*m, a, platform::Now(), iNewMA == 1));
}

} // namespace tiparire
