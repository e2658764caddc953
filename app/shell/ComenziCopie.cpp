/*
 * Implements the backup and restore commands. Both refuse while a month is open, ask the user for
 * a .fbk file, and then run the engine work through CuProgres. CuProgres obtains the server
 * administrator's login when needed, shows a delayed progress window, and turns a DbError into a
 * log line and an error message. Restore also asks for confirmation first. After it succeeds, it
 * re-reads the application's data and refreshes the window; when a failed restore leaves no
 * connection, it closes the program.
 */
#include "shell/ComenziCopie.h"

#include "core/CopieSiguranta.h"
#include "core/Database.h"
#include "core/DbOperation.h"
#include "core/MesajEroareBD.h"
#include "core/TraceLog.h"
#include "core/Utilizator.h"
#include "core/ValueFunctions.h"
#include "gui/FereastraProgres.h"
#include "gui/FileDialogs.h"
#include "gui/MessageBox.h"
#include "gui/ModalDialog.h"
#include "platform/Clock.h"
#include "shell/ConectareDlg.h"
#include "shell/VORTAPLApp.h"
#include "shell/VORTAPLDlg.h"

#include <QCheckBox>

#include <filesystem>
#include <optional>

namespace copie {
namespace {

// The progress window appears only when the work takes noticeably long.
constexpr int kProgressDelayMs = 300;
const char* const kFiltru = "Copie de siguranta (*.fbk);;Toate (*)";

bool FaraLunaDeschisa(const CVORTAPLDlg& dlg, const std::string& strCe) {
    // True means the command may go on; otherwise strCe completes the sentence that tells the user
    // to close the month first.
    if (!dlg.LunaDeschisa())
        return true;
    platform::ShowMessage("Inchideti intai luna deschisa (salvati-o sau renuntati la ea), apoi " +
                              strCe + ".",
                          "VORTAPL", platform::Icon::Information);
    return false;
}

// The administrator's login for the work, when the program is logged in as someone else on a
// server (nothing then means the program's own login serves); false when the user gives up.
bool Administrator(CVORTAPLDlg& dlg, std::optional<core::Credentials>& administrator) {
    const core::Database& db = theApp().m_db;
    // An embedded database, or a login that is already the administrator, needs no dialog, and
    // administrator stays empty.
    if (!db.Location().IsServer() || core::NumeUtilizator(db) == core::kDbUser)
        return true;
    // The dialog is preset to the administrator's user name. Its remember checkbox is hidden
    // because nothing here reads m_bTineMinte.
    CConectareDlg login(db.Location().ConnectionString(), core::kDbUser, false, &dlg);
    login.setWindowTitle("Administratorul serverului");
    login.TineMinte()->hide();
    if (platform::RunModal(login) != QDialog::Accepted)
        return false;
    administrator = core::Credentials{login.m_strUtilizator, login.m_strParola};
    return true;
}

void Eroare(const std::string& strSemnatura, const core::DbError& e) {
    core::WriteLog(core::ErrorLine(strSemnatura, e.what()));
    platform::ShowMessage(core::MesajEroareBD(e.what()), "VORTAPL", platform::Icon::Error);
}

// The bar of the window moved by the work's progress (the work cannot be stopped half-way).
core::ProgresCopie Progres(CFereastraProgres& fereastra) {
    // The work's progress calls are forwarded to the window's bar function, which the lambda
    // captures by value.
    return [f = fereastra.Functie()](std::int64_t iFacut, std::int64_t iTotal) {
        f(iFacut, iTotal);
    };
}

// The work under its progress window, with the administrator's login it may need; false when
// the user gave up or the work failed (told already).
template <class Lucru>
bool CuProgres(CVORTAPLDlg& dlg, const char* szText, const char* szSemnatura, Lucru lucru) {
    std::optional<core::Credentials> administrator;
    if (!Administrator(dlg, administrator))
        return false;
    try {
        // The window is created inside the try block, so a DbError destroys it during unwinding;
        // Inchide runs only when the work finishes. Exceptions of other types are not caught here.
        CFereastraProgres progres(&dlg, szText, "", Qt::ApplicationModal, kProgressDelayMs);
        lucru(Progres(progres), administrator);
        progres.Inchide();
        return true;
    } catch (const core::DbError& e) {
        Eroare(szSemnatura, e);
        return false;
    }
}

} // namespace

void FaCopieSiguranta(CVORTAPLDlg& dlg) {
    if (!FaraLunaDeschisa(dlg, "faceti copia de siguranta"))
        return;
    auto& app = theApp();
    const platform::DateTime now = platform::Now();
    // The proposed name is the year padded to four digits and the month and day padded to two,
    // placed in the working folder.
    const std::string strPropus =
        (std::filesystem::path(app.m_strDirector) /
         core::Format("VORTAPL-%04d-%02d-%02d.fbk", now.year, now.month, now.day))
            .string();
    const auto fisier = platform::GetSaveFileName("Copie de siguranta", strPropus, kFiltru);
    // A cancelled dialog (nullopt) or an empty path ends the command without writing anything.
    if (!fisier || fisier->empty())
        return;
    if (!CuProgres(dlg, "Se scrie copia de siguranta a bazei de date...",
                   "copie::FaCopieSiguranta()", [&](const auto& progres, const auto& administrator) {
                       core::CopieSiguranta(app.m_db, *fisier, progres, administrator);
                   }))
        return;
    platform::ShowMessage("Copia de siguranta a bazei de date a fost scrisa in\n" + *fisier,
                          "VORTAPL", platform::Icon::Information);
}

void RestaureazaDinCopie(CVORTAPLDlg& dlg) {
    if (!FaraLunaDeschisa(dlg, "restaurati baza de date"))
        return;
    auto& app = theApp();
    const auto fisier =
        platform::GetOpenFileName("Restaurare din copie", app.m_strDirector, kFiltru);
    if (!fisier || fisier->empty())
        return;
    // Read before the restore, because it decides both the extra warning line and whether the
    // embedded file is recorded again afterwards.
    const bool bServer = app.m_db.Location().IsServer();
    if (platform::ShowMessage(
            "Baza de date va fi inlocuita cu cea din copia\n" + *fisier +
                "\n\nTot ce s-a scris in ea dupa ce a fost facuta copia se pierde." +
                (bServer ? "\nCeilalti utilizatori ai serverului trebuie sa fi inchis programul."
                         : "") +
                "\n\nContinuati?",
            "VORTAPL", platform::Icon::Warning,
            platform::Buttons::YesNo) != platform::Answer::Yes)
        return;
    if (!CuProgres(dlg, "Se reface baza de date din copia de siguranta...",
                   "copie::RestaureazaDinCopie()",
                   [&](const auto& progres, const auto& administrator) {
                       core::RestaurareCopie(app.m_db, *fisier, progres, administrator);
                   })) {
        // The restore failed and its message was already shown. While the connection is still
        // open, the program carries on with the database as it was.
        if (app.m_db.Connected())
            return;
        platform::ShowMessage("Baza de date nu mai poate fi deschisa; programul se inchide.",
                              "VORTAPL", platform::Icon::Error);
        dlg.CloseAbandoningMonth();
        return;
    }
    // The embedded file is a new one now, at the same place.
    if (!bServer)
        app.m_fisierBaza = core::FisierBaza(app.m_db.Location().strFile);
    // The data is reloaded as at start; if that fails, the program closes instead of working on a
    // database it could not read.
    if (!app.IncarcaDinBaza()) {
        dlg.CloseAbandoningMonth();
        return;
    }
    // The header and hints are refreshed only after a successful reload, so they describe the
    // restored data.
    dlg.RefreshHeader();
    dlg.RefreshHints("Baza de date a fost refacuta din copia " + *fisier + ".");
    platform::ShowMessage("Baza de date a fost refacuta din copia\n" + *fisier, "VORTAPL",
                          platform::Icon::Information);
}

} // namespace copie
