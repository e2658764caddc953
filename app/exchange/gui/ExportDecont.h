#pragma once
// "Export anexe pentru depunere KRENO" and "Salveaza decont pe serverul KRENO": the settlement
// of the month open, written as the agency's enciphered document (exchange/ExportLuna.h).

#include <string>

class CVORTAPLDlg;

// Writes the transfer file of the month open into the chosen folder (bAskFolder) or the
// working folder; strTransferPath receives its path. False when the user cancels or on an
// error, which has been shown.
bool ExportSettlementDocument(CVORTAPLDlg& dlg, bool bAskFolder, std::string& strTransferPath);

void RunExportAnexe(CVORTAPLDlg& dlg);
void RunSalveazaPeServer(CVORTAPLDlg& dlg);
