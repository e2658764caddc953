#pragma once
// "Export anexe pentru depunere KRENO" and "Salveaza decont pe serverul KRENO": the settlement
// of the month open, written as the agency's enciphered document (exchange/ExportLuna.h).

#include "exchange/gui/ContextSchimb.h"

#include <string>

class QWidget;
namespace month {
class Month;
}

// Writes the transfer file of month m into the chosen folder (bAskFolder) or the working
// folder; strTransferPath receives its path. False when the user cancels or on an error, which
// has been shown.
bool ExportSettlementDocument(const ContextSchimb& ctx, const month::Month& m, bool bAskFolder,
                              std::string& strTransferPath);

void RunExportAnexe(const ContextSchimb& ctx, const month::Month& m);
void RunSalveazaPeServer(const ContextSchimb& ctx, const month::Month& m, QWidget* pParent);
