/*
 * Checks, before a new month is built, what it needs: the conventions of the employer in that
 * month, the system constants those conventions require, and the holidays of the year.
 * VerificaLunaNoua runs these in that order and returns the first message for the user, or empty
 * when all hold; holidays are stored only once the first two pass.
 */
#include "core/PregatireLuna.h"

#include "core/ConstanteNecesare.h"
#include "core/Lists.h"
#include "core/SarbatoriLegale.h"
#include "core/TraceLog.h"

#include <vector>

std::string PregatesteSarbatori(core::Database& db, _NZileNelucratoare* pSarbatori, int iAn) {
    // Without a list to fill, the year counts as unknown.
    if (!pSarbatori)
        return MesajFaraSarbatori(iAn);
    // A failed store is logged, but the answer comes from AreAnul, so a year the list already had
    // still passes.
    if (!pSarbatori->CompleteazaAnul(db, iAn))
        core::WriteLog(pSarbatori->GetLastError());
    return pSarbatori->AreAnul(iAn) ? std::string() : MesajFaraSarbatori(iAn);
}

std::string VerificaLunaNoua(core::Database& db, const std::string& strCIF, int iAn, int iLuna,
                             _NConstanteSistem& constante, _NZileNelucratoare* pSarbatori) {
    std::vector<ConventieLuna> conventii;
    std::string strEroare;
    if (!CitesteConventiiLuna(db, strCIF, iAn, iLuna, conventii, &strEroare))
        return strEroare; // already explained for the user
    const std::string strLipsa =
        MesajConstanteLipsa(iAn, iLuna,
                            ConstanteLipsa(ConstanteNecesare(iAn, iLuna, conventii),
                                           [&](const std::string& cs, int an, int ln) {
                                               return constante.GetValoare(cs, an, ln);
                                           }));
    if (!strLipsa.empty())
        return strLipsa;
    // Last, so holidays are written only for a month that could otherwise be built.
    return PregatesteSarbatori(db, pSarbatori, iAn);
}
