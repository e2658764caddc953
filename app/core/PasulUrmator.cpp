/*
 * Works out the one instruction shown while no month is open. CitesteStarePornire fills a
 * StarePornire snapshot from the database and the clock: the default employer, the working month
 * (the calendar month before today), whether conventions run in it, which constants are missing
 * and the settlement state. PasulUrmator then checks that snapshot in the order a month is settled
 * and returns the message for the first step not yet done. The open-month fields are never set by
 * CitesteStarePornire and stay at their "no month open" defaults there.
 */
#include "core/PasulUrmator.h"

#include "core/ConstanteNecesare.h"
#include "core/DbOperation.h"
#include "core/Queries.h"
#include "core/ValueFunctions.h"
#include "platform/Clock.h"

#include <vector>

namespace {

// Month first, then year, zero-padded: (2024, 3) gives "03.2024".
std::string Luna(int iAn, int iLuna) {
    return core::Format("%02d.%04d", iLuna, iAn);
}

const char* const kVizualizare = "Subventii si Scutiri > Vizualizare luna existenta";
const char* const kTiparireExport =
    "tipariti anexele din Tiparire Anexe, apoi depuneti decontul din Export > Export anexe "
    "pentru depunere KRENO (sau Salveaza decont pe serverul KRENO).";

} // namespace

// Each check returns at once, so the order of the ifs is the order of the steps: a later step is
// never suggested while an earlier one is unmet.
std::string PasulUrmator(const StarePornire& s) {
    if (!s.bAgentImplicit)
        return "Nu exista un angajator implicit: adaugati-l din Nomenclatoare > Agenti > "
               "Adaugare agent nou si alegeti-l din Nomenclatoare > Agenti > Setare agent "
               "implicit.";
    // Always the working month, also in the open-month branch, where it names the finalized month.
    const std::string strLuna = Luna(s.iAnPrec, s.iLunaPrec);
    if (s.bLunaDeschisa) {
        // A finalized month skips the timesheet and payroll checks and goes straight to printing
        // and export.
        if (s.iStareDecont == 1)
            return "Luna " + strLuna + " este finalizata: " + kTiparireExport;
        if (!s.bPontaj)
            return "Completati pontajul: pe pagina Pontaj apasati Aplica norma 8 si Marcheaza "
                   "prezent, apoi corectati absentele.";
        if (!s.bStatDePlata)
            return "Completati statul de plata: pe pagina Stat de Plata, venitul brut aferent "
                   "NOL al fiecarei persoane cu ore lucrate.";
        // 0 means a saved but unfinalized settlement; -1 (never saved) falls through to the plain
        // save message.
        if (s.iStareDecont == 0)
            return "Salvati modificarile cu Subventii si Scutiri > Salvare luna curenta "
                   "[CTRL + S], iar cand luna este completa finalizati-o cu Finalizare luna "
                   "curenta [CTRL + SHIFT + S].";
        return "Salvati luna cu Subventii si Scutiri > Salvare luna curenta [CTRL + S].";
    }
    // What the constants of the working month lack is asked for before the import; what the
    // conventions' own months lack, once they are known.
    const bool bLunaDeLucru =
        s.iAnConstante == 0 || (s.iAnConstante == s.iAnPrec && s.iLunaConstante == s.iLunaPrec);
    // Names the month the missing constants belong to. Working month 05.2024 with constants
    // missing for 04.2024 and codes "A, B" reads "...lunii 04.2024: ... (A, B)."
    auto constante = [&] {
        const std::string strLunaCS =
            bLunaDeLucru ? strLuna : Luna(s.iAnConstante, s.iLunaConstante);
        return "Lipsesc constantele de sistem ale lunii " + strLunaCS +
               ": completati-le din Nomenclatoare > Constante Sistem" +
               (s.strCoduriLipsa.empty() ? std::string() : " (" + s.strCoduriLipsa + ")") + ".";
    };
    // Constants of the working month itself are needed before conventions can be imported, so they
    // are asked for first.
    if (!s.bConstanteLunaPrec && bLunaDeLucru)
        return constante();
    // A false here also covers a failed read in CitesteStarePornire.
    if (!s.bConventii)
        return "Nu exista conventii in derulare in luna " + strLuna +
               ": importati conventiile angajatorului din Import > Import conventii KRENO.";
    // Constants of other months are known only from the conventions, so they are asked for after
    // the import.
    if (!s.bConstanteLunaPrec)
        return constante();
    if (s.iStareDecont == 0)
        return "Luna " + strLuna + " este salvata: deschideti-o din " + kVizualizare +
               ", verificati-o si finalizati-o cu Finalizare luna curenta [CTRL + SHIFT + S].";
    if (s.iStareDecont == 1)
        return "Luna " + strLuna + " este finalizata: deschideti-o din " + kVizualizare + ", " +
               kTiparireExport;
    // Reached only with iStareDecont -1: no settlement row exists for the working month.
    return "Deschideti luna de lucru " + strLuna +
           " din Subventii si Scutiri > Adaugare luna curenta [CTRL + N], apoi completati "
           "pontajul si statul de plata.";
}

// Stops after the employer check when there is none, leaving the later fields at their defaults;
// PasulUrmator then never reads them.
StarePornire CitesteStarePornire(core::Database& db) {
    StarePornire s;
    std::string strCIF, strDEN, strJud;
    // A query that ran but found no default row leaves strCIF empty, which counts as no employer.
    s.bAgentImplicit = GetDateAgentImplicit(db, strCIF, strDEN, strJud) && !strCIF.empty();
    const platform::DateTime now = platform::Now();
    // January rolls back to December of the year before: 01.2025 gives 12.2024.
    s.iAnPrec = now.month == 1 ? now.year - 1 : now.year;
    s.iLunaPrec = now.month == 1 ? 12 : now.month - 1;
    if (!s.bAgentImplicit)
        return s;
    std::vector<ConventieLuna> conventii;
    // A read error and an empty list both count as no conventions.
    s.bConventii =
        CitesteConventiiLuna(db, strCIF, s.iAnPrec, s.iLunaPrec, conventii) && !conventii.empty();
    // Read from the table itself, as a month added now would find them.
    const std::vector<ConstantaLuna> lipsa =
        ConstanteLipsa(ConstanteNecesare(s.iAnPrec, s.iLunaPrec, conventii),
                       [&db](const std::string& cs, int an, int ln) {
                           std::string v;
                           // Only whether the constant exists matters: found maps to 0.0, not
                           // found or a failed query to -1.0.
                           return GetCSAsString(db, cs, an, ln, v) ? 0.0 : -1.0;
                       });
    s.bConstanteLunaPrec = lipsa.empty();
    // Reports only the month of the first missing constant and the codes of that month, joined by
    // ", "; other months come up once these are filled.
    if (!lipsa.empty()) {
        s.iAnConstante = lipsa.front().iAn;
        s.iLunaConstante = lipsa.front().iLuna;
        for (const ConstantaLuna& c : lipsa)
            if (c.iAn == s.iAnConstante && c.iLuna == s.iLunaConstante)
                s.strCoduriLipsa += (s.strCoduriLipsa.empty() ? "" : ", ") + c.strCS;
    }
    // Stays -1 without a settlement row or when that read fails; a failed IsLunaFinala gives 0.
    if (ExistaDecont(db, s.iAnPrec, s.iLunaPrec, strCIF))
        s.iStareDecont = IsLunaFinala(db, s.iAnPrec, s.iLunaPrec, strCIF) ? 1 : 0;
    return s;
}
