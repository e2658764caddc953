#include "month/StatDePlata.h"

#include "core/ConventiiCache.h"
#include "month/PontajCalcul.h"
#include "month/StatDePlataCalcul.h"
#include "month/ValoriDetaliu.h"

namespace month {
namespace {

std::optional<int> Ore(const std::string& strText) {
    if (strText.empty())
        return std::nullopt;
    return CitesteInt(strText);
}

bool CopiazaInRecord(__tagDATECONVENTIIANGAJATOR& rec, int iSlot, const std::string& strValoare) {
    if (rec[iSlot] == strValoare)
        return false;
    rec[iSlot] = strValoare;
    return true;
}

} // namespace

void StatDePlata::PreiaOre(RandStat& r) const {
    if (!r.pRecord)
        return;
    r.nol = Ore((*r.pRecord)[slot::NOL]);
    r.ore = Ore((*r.pRecord)[slot::ORE_LUCRATE_IN_CONVENTIE]);
}

bool StatDePlata::Recalculeaza(RandStat& r) {
    const int iNol = r.nol.value_or(0);
    if (iNol != 0) {
        const double fVenit = static_cast<double>(CitesteInt(r.strVenit));
        r.strVenitConventie = detaliu::Format0(VenitInPerioada(fVenit, iNol, r.ore.value_or(0)));
        if (r.strVenitCbfs.empty())
            r.strVenitCbfs = "0";
    }
    if (!r.pRecord)
        return false;
    // The income of the month reaches the record even before the timesheet gives the row its
    // hours, so the check before a save sees an income typed without hours.
    bool bSchimbat = CopiazaInRecord(*r.pRecord, slot::VENIT_BRUT_NOEL, r.strVenit);
    if (iNol == 0)
        return bSchimbat;
    bSchimbat =
        CopiazaInRecord(*r.pRecord, slot::VENIT_BRUT_IN_CONVENTIE, r.strVenitConventie) ||
        bSchimbat;
    bSchimbat = CopiazaInRecord(*r.pRecord, slot::VENIT_BRUT_CBFS_CONV, r.strVenitCbfs) || bSchimbat;
    return bSchimbat;
}

} // namespace month
