/*
 * CLunaDecont owns the open settlement month and its MonthLock, and it handles the menu commands
 * for adding, viewing, saving, finalizing, reopening and abandoning a month. Opening a month goes
 * through Rezerva to take the lock, VizualizeazaInLoc to fall back to view-only when someone else
 * holds it, Month::Load or Month::Add to build it, and Deschide to hand it to the window. Both
 * Deschide and InchideLuna first detach the month from the window, so no page keeps a month that
 * is about to be freed. Saving first commits every page's pending edit, then validates, then
 * writes, and finally closes the month.
 */
#include "shell/LunaDecont.h"

#include "core/Database.h"
#include "core/PregatireLuna.h"
#include "core/Queries.h"
#include "core/Utilizator.h"
#include "core/ValueFunctions.h"
#include "gui/MessageBox.h"
#include "gui/ModalDialog.h"
#include "month/FondSalarii.h"
#include "platform/Clock.h"
#include "shell/Commands.h"
#include "shell/SelectieLunaDlg.h"
#include "shell/TabPage.h"
#include "shell/VORTAPLApp.h"
#include "shell/VORTAPLDlg.h"

#include <cstdio>

namespace {
const char* const kFaraCIF =
    "Nu exista nici un CIF setat ca implicit.\nVa rugam sa setati un CIF implicit!";

bool intreaba(const std::string& text, platform::Icon icon = platform::Icon::Question) {
    return platform::ShowMessage(text, "VORTAPL", icon, platform::Buttons::YesNo) ==
           platform::Answer::Yes;
}

// What a month added again over its saved self would lose at its next save, for the question.
std::string CeSePierde(core::Database& db, const month::MonthKey& key) {
    // These stay at zero when a row is missing or FS is NULL.
    double fFS = 0;
    long long nVenituri = 0, nPontaj = 0;
    const std::vector<core::Value> luna = {std::int64_t(key.iAn), std::int64_t(key.iLuna),
                                           key.strCIF};
    // Any DbError returns an empty text, so the overwrite question is still asked, only without
    // the counts.
    try {
        core::Transaction tr(db, core::TransactionMode::ReadOnly);
        tr.Start();
        core::Statement st(tr);
        st.Execute("SELECT FS FROM ATO_RAPORTARE WHERE AN = ? AND LN = ? AND CIF = ?", luna);
        if (st.Fetch() && !st.IsNull("FS"))
            fFS = st.GetDouble("FS");
        st.Execute("SELECT COUNT(*) AS NR FROM ATO_RAPORTARE_PONTAJ WHERE AN = ? AND LN = ? AND "
                   "CIF = ?",
                   luna);
        if (st.Fetch())
            nPontaj = st.GetInt64("NR");
        // Only payroll rows with a positive gross income are counted.
        st.Execute("SELECT COUNT(*) AS NR FROM ATO_RAPORTARE_STATDEPLATA WHERE AN = ? AND LN = ? "
                   "AND CIF = ? AND VENIT_BRUT_NOEL > 0",
                   luna);
        if (st.Fetch())
            nVenituri = st.GetInt64("NR");
        tr.Commit();
    } catch (const core::DbError&) {
        return {};
    }
    // For example, 12 timesheet rows, 10 incomes and FS 45000.4 give ": pontajul (12 persoane),
    // veniturile din statul de plata (10 persoane) si fondul de salarii (45000 lei)", because %.0f
    // rounds away the decimals.
    return core::Format(": pontajul (%lld persoane), veniturile din statul de plata (%lld "
                        "persoane) si fondul de salarii (%.0f lei)",
                        nPontaj, nVenituri, fFS);
}

} // namespace

CLunaDecont::CLunaDecont(CVORTAPLDlg& dlg) : QObject(&dlg), m_dlg(dlg) {
    // The handlers capture this; the object is a QObject child of the dialog. Save and finalize
    // share one handler, told apart by its flag.
    dlg.SetCommandHandler(cmd::AdaugareLuna, [this] { OnAdaugareLuna(); });
    dlg.SetCommandHandler(cmd::VizualizareLuna, [this] { OnVizualizareLuna(); });
    dlg.SetCommandHandler(cmd::SalvareLuna, [this] { OnAnexeSalveazamodificarile(false); });
    dlg.SetCommandHandler(cmd::FinalizareLuna, [this] { OnAnexeSalveazamodificarile(true); });
    dlg.SetCommandHandler(cmd::RedeschideLuna, [this] { OnRedeschideLuna(); });
    dlg.SetCommandHandler(cmd::Renuntare, [this] { OnRenuntare(); });
}

// The window's pages have let go of the month by now (see ~CVORTAPLDlg).
CLunaDecont::~CLunaDecont() = default;

void CLunaDecont::LunaAnterioara(int& iAn, int& iLuna) {
    // The working month that LunaDeLucru gives for the current time with an empty CIF.
    const month::MonthKey k = month::LunaDeLucru("", platform::Now());
    iAn = k.iAn;
    iLuna = k.iLuna;
}

month::Context CLunaDecont::Context(const std::string& strCIF) const {
    auto& app = theApp();
    month::Context ctx = month::ContextDin(app.m_constante, app.m_pSarbatori.get());
    std::string probe = strCIF;
    int iFara = 0;
    // Rounding is turned off only when the employer's calculation-mode lookup succeeds and returns
    // a nonzero value; a failed lookup keeps rounding.
    ctx.bFaraRotunjire = GetModCalculAgent(app.m_db, probe, iFara) && iFara != 0;
    return ctx;
}

core::MonthLock CLunaDecont::Rezerva(int iAn, int iLuna) const {
    core::Database& db = theApp().m_db;
    // The lock is always taken for the application's current CIF, under the database user name.
    return core::MonthLock::Acquire(db, theApp().m_strCIF, iAn, iLuna, core::NumeUtilizator(db));
}

bool CLunaDecont::VizualizeazaInLoc(const core::MonthLock& lock, bool bSalvata) {
    // A lock that is neither held nor refused is a failure, shown as an error. Only a refusal,
    // meaning someone else holds the month, can fall back to viewing.
    if (!lock.Refused()) {
        platform::ShowMessage(lock.Mesaj(), "VORTAPL", platform::Icon::Error);
        return false;
    }
    if (!bSalvata) {
        platform::ShowMessage(lock.Mesaj() + "\nLuna nu are inca un decont salvat care sa poata "
                                             "fi vizualizat.",
                              "VORTAPL", platform::Icon::Information);
        return false;
    }
    return intreaba(lock.Mesaj() + "\n\nO deschideti doar pentru vizualizare?");
}

void CLunaDecont::Deschide(std::unique_ptr<month::Month> luna, core::MonthLock lock) {
    // The window lets go of the current month before the assignment below frees it.
    m_dlg.SetMonth(nullptr);
    m_luna = std::move(luna);
    m_lock = std::move(lock);
    // Without the lock, the month is opened only for viewing.
    if (m_luna && !m_lock.Held())
        m_luna->SetDoarVizualizare();
    // A finalized month is never edited: showing it keeps no one else from it.
    if (m_luna && m_luna->Finalizata())
        m_lock.Release();
    m_dlg.SetMonth(m_luna.get());
}

void CLunaDecont::InchideLuna(const std::string& strMesaj) {
    // Detach first, then free the month, then release the lock, so the pages never see a freed
    // month.
    m_dlg.SetMonth(nullptr);
    m_luna.reset();
    m_lock.Release();
    m_dlg.RefreshHints(strMesaj);
}

void CLunaDecont::AfiseazaLuna(int iAn, int iLuna) {
    core::MonthLock lock = Rezerva(iAn, iLuna);
    // A held lock opens the month for editing; otherwise the user may open it for viewing only,
    // and a refusal ends here.
    if (!lock.Held() && !VizualizeazaInLoc(lock, true))
        return;
    Incarca(iAn, iLuna, std::move(lock));
}

void CLunaDecont::Incarca(int iAn, int iLuna, core::MonthLock lock) {
    auto& app = theApp();
    // A saved month is shown as it was saved; without its year's holidays a change would count
    // them as working days, which the user is told.
    if (const std::string strFara = PregatesteSarbatori(app.m_db, app.m_pSarbatori.get(), iAn);
        !strFara.empty())
        platform::ShowMessage(strFara, "VORTAPL", platform::Icon::Warning);
    const month::MonthKey key{app.m_strCIF, iAn, iLuna};
    std::string strEroare;
    auto luna = month::Month::Load(app.m_db, key, Context(key.strCIF), strEroare);
    // The error is shown, but the result is still opened; if it is null, Deschide leaves the
    // window with no month.
    if (!strEroare.empty())
        platform::ShowMessage(strEroare, "VORTAPL", platform::Icon::Error);
    Deschide(std::move(luna), std::move(lock));
}

void CLunaDecont::OnAdaugareLuna() {
    auto& app = theApp();
    int y = 0, l = 0;
    LunaAnterioara(y, l);
    // Without a default CIF there is no employer to open a month for.
    if (app.m_strCIF.empty()) {
        platform::ShowMessage(kFaraCIF, "VORTAPL", platform::Icon::Error);
        return;
    }
    // Constants missing for the month or its conventions, or holidays of its year unknown,
    // would open a month with empty amounts or holidays counted as working days.
    if (const std::string strLipsa =
            VerificaLunaNoua(app.m_db, app.m_strCIF, y, l, app.m_constante, app.m_pSarbatori.get());
        !strLipsa.empty()) {
        platform::ShowMessage(strLipsa + "\n\nLuna de lucru nu a fost deschisa.", "Important!",
                              platform::Icon::Error);
        return;
    }
    const month::MonthKey key{app.m_strCIF, y, l};
    const bool bExista = ExistaDecont(app.m_db, y, l, app.m_strCIF);
    // For example, month 3 of year Y gives "[Y-03] !".
    const std::string t = core::Format("[%ld-%02d] !", static_cast<long>(y), l);
    // A finalized month is refused before any lock is taken; it can only be viewed.
    if (bExista && IsLunaFinala(app.m_db, y, l, app.m_strCIF)) {
        platform::ShowMessage("Exista deja o luna finalizata pentru aceasta luna " + t +
                                  "\nLuna poate fi doar consultata!",
                              "VORTAPL", platform::Icon::Error);
        return;
    }
    // Another accountant's month is not replaced, nor asked about: it can only be viewed.
    core::MonthLock lock = Rezerva(y, l);
    // Someone else holds the month: it is not added again, only viewed, and only when a saved
    // settlement exists.
    if (!lock.Held()) {
        if (VizualizeazaInLoc(lock, bExista))
            Incarca(y, l, std::move(lock));
        return;
    }
    // Overwriting an existing month needs the user's consent, with the counts that would be lost
    // spelled out.
    if (bExista && !intreaba("Exista deja o luna pentru aceasta luna " + t +
                             "\nLa o noua salvare datele vor fi suprascrise pierzand calculele "
                             "anterioare" +
                             CeSePierde(app.m_db, key) + "!\nDoriti sa continuati?"))
        return;
    std::string strEroare;
    auto luna = month::Month::Add(app.m_db, key, Context(key.strCIF), strEroare);
    if (!strEroare.empty())
        platform::ShowMessage(strEroare, "VORTAPL", platform::Icon::Error);
    Deschide(std::move(luna), std::move(lock));
}

void CLunaDecont::OnVizualizareLuna() {
    auto& app = theApp();
    if (app.m_strCIF.empty()) {
        platform::ShowMessage(kFaraCIF, "VORTAPL", platform::Icon::Error);
        return;
    }
    CSelectieLunaDlg dlg(&m_dlg);
    if (platform::RunModal(dlg) != QDialog::Accepted)
        return;
    // Checked before locking, so a month that does not exist takes no lock.
    if (!ExistaDecont(app.m_db, dlg.m_iAnul, dlg.m_iLuna, app.m_strCIF)) {
        platform::ShowMessage("Nu exista nici o declaratie pentru CIF-ul implicit pe luna "
                              "introdusa!",
                              "VORTAPL", platform::Icon::Information);
        return;
    }
    AfiseazaLuna(dlg.m_iAnul, dlg.m_iLuna);
}

void CLunaDecont::ShowTab(month::Parte parte) {
    m_dlg.ShowTab(static_cast<int>(parte));
}

void CLunaDecont::ShowTab(RezultatValidare::Tab tab) {
    switch (tab) {
    case RezultatValidare::Tab::Conventii:
        ShowTab(month::Parte::Conventii);
        break;
    case RezultatValidare::Tab::Pontaj:
        ShowTab(month::Parte::Pontaj);
        break;
    case RezultatValidare::Tab::StatDePlata:
        ShowTab(month::Parte::StatDePlata);
        break;
    // No tab to show: the current page stays as it is.
    case RezultatValidare::Tab::Niciunul:
        break;
    }
}

bool CLunaDecont::ValidareSalvare() {
    // The checks run in this order: blocking problem, errors, warnings (asked about), wage fund.
    // The first one that fails shows its tab and stops the save.
    const RezultatValidare rez = m_luna->Check();
    if (!rez.strOprire.empty()) {
        platform::ShowMessage(rez.strOprire, "VORTAPL", platform::Icon::Error);
        ShowTab(rez.tabOprire);
        return false;
    }
    if (!rez.strErori.empty()) {
        platform::ShowMessage(rez.strErori + "\n\n\nVa rugam sa corectati erorile inainte de "
                                             "salvare!",
                              "VORTAPL", platform::Icon::Error);
        ShowTab(RezultatValidare::Tab::StatDePlata);
        return false;
    }
    if (!rez.strAvertizari.empty() &&
        !intreaba(rez.strAvertizari + "\n\n\nDoriti sa continuati salvarea in aceste conditii?",
                  platform::Icon::Error)) {
        ShowTab(RezultatValidare::Tab::StatDePlata);
        return false;
    }
    if (!rez.strFondSalarii.empty()) {
        platform::ShowMessage(rez.strFondSalarii, "VORTAPL", platform::Icon::Error);
        ShowTab(RezultatValidare::Tab::Conventii);
        return false;
    }
    return true;
}

void CLunaDecont::OnAnexeSalveazamodificarile(bool bFinalizare) {
    if (!m_luna || m_luna->Blocata())
        return; // a finalized settlement is never written again, a viewed one never written
    // A value still being typed (Ctrl+S pressed before Enter) is taken into the month first, so
    // the save writes what the user sees.
    for (int i = 0; i < CVORTAPLDlg::TabCount; ++i)
        if (CTabPage* page = m_dlg.Page(i); page && !page->CommitEdits()) {
            m_dlg.ShowTab(i);
            return;
        }
    // The finalize confirmation comes after the edits are committed and before validation.
    if (bFinalizare && !intreaba("Confirmati inchiderea lunii curent selectata?"))
        return;
    if (!ValidareSalvare())
        return;
    // Save may replace this with the part at fault, which is then shown.
    month::Parte parte = month::Parte::Centralizator;
    std::string strMesaj;
    if (!m_luna->Save(theApp().m_db, bFinalizare, parte, strMesaj)) {
        platform::ShowMessage(strMesaj, "VORTAPL", platform::Icon::Error);
        ShowTab(parte);
        return;
    }
    const month::MonthKey key = m_luna->Key();
    // After a successful save the month is closed and its lock released. For example, a saved
    // month 3 of year Y reports "Luna 03.Y a fost salvata...".
    InchideLuna(core::Format("Luna %02d.%d a fost %s. O puteti vedea din nou din Subventii si "
                             "Scutiri > Vizualizare luna existenta.",
                             key.iLuna, key.iAn, bFinalizare ? "finalizata" : "salvata"));
}

void CLunaDecont::OnRedeschideLuna() {
    auto& app = theApp();
    if (app.m_strCIF.empty()) {
        platform::ShowMessage(kFaraCIF, "VORTAPL", platform::Icon::Error);
        return;
    }
    // From the 26th of the current month onward, reopening is refused.
    if (platform::Now().day >= 26) {
        platform::ShowMessage("O luna finalizata se poate redeschide pana la data de 25 a lunii "
                              "curente!",
                              "VORTAPL", platform::Icon::Information);
        return;
    }
    int y = 0, l = 0;
    // Only the working month can be reopened, not one the user picks.
    LunaAnterioara(y, l);
    if (!ExistaDecont(app.m_db, y, l, app.m_strCIF)) {
        platform::ShowMessage(
            core::Format("Nu exista nici un decont pentru CIF-ul implicit pe luna %02d.%d!", l, y),
            "VORTAPL", platform::Icon::Information);
        return;
    }
    if (!IsLunaFinala(app.m_db, y, l, app.m_strCIF)) {
        platform::ShowMessage(
            core::Format(
                "Nu exista nici un decont finalizat pentru CIF-ul implicit pe luna %02d.%d!", l, y),
            "VORTAPL", platform::Icon::Information);
        return;
    }
    if (!intreaba(core::Format("Confirmati redeschiderea lunii %02d.%d?", l, y)))
        return;
    // The month reopened is the one opened for editing next: it is taken first.
    core::MonthLock lock = Rezerva(y, l);
    if (!lock.Held()) {
        // A refusal (someone else holds the month) is informational; any other failure to lock is
        // shown as an error.
        platform::ShowMessage(lock.Mesaj() + "\n\nLuna nu a fost redeschisa.", "VORTAPL",
                              lock.Refused() ? platform::Icon::Information
                                             : platform::Icon::Error);
        return;
    }
    if (DeschideLuna(app.m_db, y, l, app.m_strCIF)) {
        platform::ShowMessage(
            core::Format("Luna %02d.%d a fost redeschisa cu succes!\nClick ok pentru "
                         "a intra in vizualizarea lunii!",
                         l, y),
            "VORTAPL", platform::Icon::Information);
        // The reopened month is loaded under the lock taken above, so it opens for editing.
        Incarca(y, l, std::move(lock));
    } else {
        platform::ShowMessage(core::Format("Eroare la redeschiderea lunii %02d.%d!", l, y),
                              "VORTAPL", platform::Icon::Error);
    }
}

void CLunaDecont::OnRenuntare() {
    if (!m_luna)
        return;
    // A blocked month (view-only or finalized) has nothing to abandon, so it closes without
    // asking.
    if (!m_luna->Blocata() && !intreaba("Confirmati abandonarea modificarilor?"))
        return;
    InchideLuna();
}
