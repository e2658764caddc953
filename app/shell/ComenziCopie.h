#pragma once
// "Copie de siguranta..." and "Restaurare din copie...": the program's database written to a
// backup file the user chooses, or replaced by one, through the engine's own backup, a progress
// window showing how far it got. Both wait until no month is open. On a server the engine lets
// only its administrator do either: unless the program is logged in as the administrator, that
// login is asked for.

class CVORTAPLDlg;

namespace copie {

void FaCopieSiguranta(CVORTAPLDlg& dlg);
// Once the database is replaced, the program reads it again as at start: the schema brought up
// to date, the lists, the header and the next-step hints.
void RestaureazaDinCopie(CVORTAPLDlg& dlg);

} // namespace copie
