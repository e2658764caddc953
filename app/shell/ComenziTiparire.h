#pragma once
// "&Tiparire Anexe": the extracts of the data-entry tabs and the annexes of the law tables of
// the month open, composed with its employer and today's date, then previewed.

#include "month/LawRules.h"

class CVORTAPLDlg;

namespace tiparire {

// False only when no usable printer exists; an annex that is not printed says why.
bool PrintAnexa(CVORTAPLDlg& dlg, lawrules::Tabel tabel);
bool PrintPontaj(CVORTAPLDlg& dlg);
bool PrintStatDePlata(CVORTAPLDlg& dlg);
bool PrintCentralizator(CVORTAPLDlg& dlg);

} // namespace tiparire
