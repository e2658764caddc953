/*
 * Writes the open month's settlement as the agency's transfer file and offers two ways to hand it
 * over. RunExportAnexe asks for a folder and then tells the user to carry the file to the agency.
 * RunSalveazaPeServer first checks the employer's PIN, writes into the working folder without
 * asking, and then uploads the file. Export errors are shown here, while UploadSettlementFile
 * shows the upload outcomes.
 */
#include "exchange/gui/ExportDecont.h"

#include "exchange/ExportLuna.h"
#include "exchange/gui/IncarcareDecont.h"
#include "exchange/gui/VerificaPINDlg.h"
#include "gui/FileDialogs.h"
#include "gui/MessageBox.h"
#include "month/Month.h"
#include "platform/Clock.h"

#include <QFileInfo>

bool ExportSettlementDocument(const ContextSchimb& ctx, const month::Month& m, bool bAskFolder,
                              std::string& strTransferPath) {
    std::string strFolder = ctx.strDirector;
    if (bAskFolder) {
        const auto chosen = platform::GetExistingDirectory(
            "Va rugam sa selectati locatia unde doriti sa fie salvat decontul:", ctx.strDirector);
        // A cancelled dialog, an empty answer or a path that is not an existing folder each end
        // the export silently, before anything is written.
        if (!chosen || chosen->empty() || !QFileInfo(QString::fromStdString(*chosen)).isDir())
            return false;
        strFolder = *chosen;
    }
    std::string strError;
    // The current clock time is passed into the export together with the chosen folder;
    // strTransferPath is filled only on success.
    if (!ExportaLuna(ctx.db, m, strFolder, platform::Now(), strTransferPath, strError)) {
        platform::ShowMessage(strError, "VORTAPL", platform::Icon::Error);
        return false;
    }
    return true;
}

void RunExportAnexe(const ContextSchimb& ctx, const month::Month& m) {
    std::string strTransferPath;
    if (!ExportSettlementDocument(ctx, m, true, strTransferPath))
        return;
    platform::ShowMessage(
        "Datele necesare pentru a fi transferate la KRENO au fost exportate in fisierul: " +
            strTransferPath + "\n\n\nVa rugam sa copiati fisierul\n\n" + strTransferPath +
            "\n\npe suport extern si sa-l depuneti la infochiosc-urile din KRENO\nimpreuna cu "
            "anexele listate si stampilate.",
        "VORTAPL", platform::Icon::Information);
}

void RunSalveazaPeServer(const ContextSchimb& ctx, const month::Month& m, QWidget* pParent) {
    // The PIN check comes first, so no transfer file is written when the check fails or the user
    // backs out of it.
    if (!VerifyEmployerPin(ctx, pParent))
        return;
    std::string strTransferPath;
    if (!ExportSettlementDocument(ctx, m, false, strTransferPath))
        return;
    if (UploadSettlementFile(ctx.strHostName, strTransferPath, pParent))
        platform::ShowMessage(
            "Decontul a fost salvat cu succes pe serverul KRENO!\nDecontul va fi validat doar "
            "dupa depunerea declaratiei D112 la anaf\nprecum si a hartiilor de decont semnate si "
            "stampilate depuse la KRENO.",
            "VORTAPL", platform::Icon::Information);
}
