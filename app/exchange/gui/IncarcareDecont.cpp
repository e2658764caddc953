/*
 * Runs the upload under a delayed progress window, then turns its outcome into a boolean and a
 * message whose icon follows the kind of outcome.
 */
#include "exchange/gui/IncarcareDecont.h"

#include "gui/FereastraProgres.h"
#include "gui/MessageBox.h"

namespace {
// The progress window appears only for uploads that take noticeably long.
constexpr int kProgressDelayMs = 300;
} // namespace

bool UploadSettlementFile(const std::string& strHostName, const std::string& strPath,
                          QWidget* pParent, const UploadOptions& options) {
    CFereastraProgres progres(pParent, "Se trimite decontul pe serverul KRENO...", "Renunta",
                              Qt::WindowModal, kProgressDelayMs);
    const RezultatIncarcare r = IncarcaDecont(strPath, strHostName, options, progres.Functie());
    progres.Inchide();
    using Stare = RezultatIncarcare::Stare;
    // An unreadable file is told with no icon, a cancel as information, and any other state as an
    // error; in each case the text is the protocol's strMesaj.
    switch (r.stare) {
    case Stare::Confirmata:
        return true;
    case Stare::FisierIlizibil:
        platform::ShowMessage(r.strMesaj, "VORTAPL", platform::Icon::None);
        return false;
    case Stare::Anulata:
        platform::ShowMessage(r.strMesaj, "VORTAPL", platform::Icon::Information);
        return false;
    default:
        platform::ShowMessage(r.strMesaj, "VORTAPL", platform::Icon::Error);
        return false;
    }
}
