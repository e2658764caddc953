/*
 * Keeps each employer's import choices in ATO_COLOANE_IMPORT, one row per CIF and file kind, with
 * the kind stored as the key Cheie gives. Reads run in a read-only transaction. Saves use UPDATE
 * OR INSERT ... MATCHING (CIF, FISIER), so saving again replaces the row. The file also checks
 * letter-code maps and converts them to and from text with TextPerechi and PerechiDinText.
 */
#include "import/AlegeriImport.h"

#include "core/DbOperation.h"
#include "month/PontajCalcul.h"

namespace importuri {
namespace {

const char* Cheie(FisierImport fisier) {
    switch (fisier) {
    case FisierImport::Pontaj:
        return "PONTAJ";
    case FisierImport::Stat:
        return "STAT";
    case FisierImport::Coduri:
        return "CODURI";
    }
    // Reached only for a value outside the enum.
    return "";
}

} // namespace

bool CitesteAlegeri(core::Database& db, const std::string& strCIF, FisierImport fisier,
                    std::string& strAlegeri, std::string& strEroare) {
    strAlegeri.clear();
    return core::RunLogged(
        db, "CitesteAlegeri(CIF, FISIER)",
        [&](core::Statement& st) {
            st.Execute("SELECT ALEGERI FROM ATO_COLOANE_IMPORT WHERE CIF = ? AND FISIER = ?",
                       {strCIF, std::string(Cheie(fisier))});
            // Both a missing row and a NULL value leave strAlegeri empty, and the read still
            // returns true.
            if (st.Fetch() && !st.IsNull("ALEGERI"))
                strAlegeri = st.GetText("ALEGERI");
        },
        core::TransactionMode::ReadOnly, core::LockResolution::Wait, &strEroare);
}

bool SalveazaAlegeri(core::Database& db, const std::string& strCIF, FisierImport fisier,
                     const std::string& strAlegeri, std::string& strEroare) {
    return core::RunLogged(
        db, "SalveazaAlegeri(CIF, FISIER)",
        [&](core::Statement& st) {
            st.Execute("UPDATE OR INSERT INTO ATO_COLOANE_IMPORT (CIF, FISIER, ALEGERI) VALUES "
                       "(?, ?, ?) MATCHING (CIF, FISIER)",
                       {strCIF, std::string(Cheie(fisier)), strAlegeri});
        },
        core::TransactionMode::ReadWrite, core::LockResolution::Wait, &strEroare);
}

bool CodLiteraValid(const std::string& strLitere, const std::string& strCod) {
    // "X" is refused as letters because it is itself a timesheet code.
    if (strLitere.empty() || strLitere == "X")
        return false;
    for (char c : strLitere)
        if (c < 'A' || c > 'Z')
            return false;
    int n = 0;
    // The code must equal the text form of the number it reads as, so a code such as "07" or "+3"
    // is refused even if CitesteIntreg reads it. For example, "-2" passes and "25" fails the
    // range.
    return strCod == "X" ||
           (CitesteIntreg(strCod, n) && std::to_string(n) == strCod && n >= -4 && n <= 24);
}

std::string TextCoduri(const CoduriPontaj& coduri) {
    return TextPerechi(coduri);
}

bool CoduriDinText(std::string_view text, CoduriPontaj& coduri) {
    // Fills a fresh map and assigns it only when every pair is valid, so a refused text leaves
    // coduri unchanged. If the same letters appear twice, the later pair wins.
    CoduriPontaj n;
    for (const auto& [litere, cod] : PerechiDinText(text)) {
        if (!CodLiteraValid(litere, cod))
            return false;
        n[litere] = cod;
    }
    coduri = std::move(n);
    return true;
}

} // namespace importuri
