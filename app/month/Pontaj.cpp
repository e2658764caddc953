/*
 * Builds and recomputes the rows of a month's timesheet. Each day's code is checked against
 * whether the day is worked and whether it lies inside the person's convention, and the daily norm
 * is corrected. The hours are then summed and capped through the rules in PontajCalcul.
 * MarcheazaZile fixes the days the user does not type before Recalculeaza runs over the row.
 * Recalculeaza writes the row's totals into its conventions record and reports whether any of them
 * changed.
 */
#include "month/Pontaj.h"

#include "core/ConventiiCache.h"
#include "core/TraceLog.h"
#include "core/ValueFunctions.h"

namespace month {
namespace {

void LogRandColoana(const char* szFormat, int iRand, int iColoana) {
    core::WriteLog(core::Format(szFormat, iRand, iColoana));
}

// Writes the slot only when its text differs, so the result tells the caller whether the record
// really changed.
bool CopiazaInRecord(__tagDATECONVENTIIANGAJATOR& rec, int iSlot, std::string strValoare) {
    if (rec[iSlot] == strValoare)
        return false;
    rec[iSlot] = std::move(strValoare);
    return true;
}

} // namespace

// An unset total gives "", so a record slot is cleared rather than set to "0" before the row is
// computed.
std::string Text(const std::optional<int>& v) {
    return v ? std::to_string(*v) : std::string();
}

RandPontaj Pontaj::RandNou() const {
    RandPontaj r;
    // Every day starts with an empty code, one entry per day of the month (31 for January).
    r.zile.assign(static_cast<size_t>(m_luna.iZile), std::string());
    return r;
}

std::bitset<32> Pontaj::ZileInAfara(const RandPontaj& r) const {
    std::bitset<32> zile;
    // A row added by hand has no convention, so none of its days is blocked.
    if (r.AdaugatManual())
        return zile;
    const __tagDATECONVENTIIANGAJATOR* rec = r.pRecord;
    const int iStart = rec ? rec->DateNumber(slot::DATA_START) : 0;
    const int iSfarsit = rec ? rec->DateNumber(slot::DATA_SFARSIT) : 0;
    // Bit 0 stays unused. A row with no record that was not added by hand has every day outside.
    for (int d = 1; d <= m_luna.iZile; ++d)
        zile[static_cast<size_t>(d)] = !rec || !IsInPeriod(m_luna.Data(d), iStart, iSfarsit);
    return zile;
}

bool Pontaj::ZiBlocata(int iRand, int iZi) const {
    // A day outside 1..iZile is never blocked and does not compute the row's bits.
    return iZi >= 1 && iZi <= m_luna.iZile && ZileInAfara(Rand(iRand))[static_cast<size_t>(iZi)];
}

std::bitset<32> Pontaj::ZileBlocate(int iRand) const {
    return ZileInAfara(Rand(iRand));
}

void Pontaj::MarcheazaZile(RandPontaj& r) const {
    const int D = m_luna.iZile;
    for (int d = 1; d <= D; ++d) {
        std::string& cod = r.zile[static_cast<size_t>(d - 1)];
        if (m_luna.IsNelucratoare(d) && (cod.empty() || cod == "0"))
            cod = "X";
    }
    // Days outside the convention run second, so they overwrite whatever the first loop or the
    // user put there.
    const std::bitset<32> inAfara = ZileInAfara(r);
    for (int d = 1; d <= D; ++d)
        if (inAfara[static_cast<size_t>(d)])
            r.zile[static_cast<size_t>(d - 1)] = m_luna.IsNelucratoare(d) ? "X" : "0";
}

bool Pontaj::Recalculeaza(int iRand, int iZileLuc) {
    RandPontaj& r = m_randuri[static_cast<size_t>(iRand)];
    const int D = m_luna.iZile;
    const int iRandAfisat = RandAfisat(iRand);
    __tagDATECONVENTIIANGAJATOR* rec = r.pRecord;
    const int iStart = rec ? rec->DateNumber(slot::DATA_START) : 0;
    const int iSfarsit = rec ? rec->DateNumber(slot::DATA_SFARSIT) : 0;

    // This stays empty without a record, and SumaOre then counts every day of the month.
    std::vector<bool> inConventie;
    if (rec)
        inConventie.resize(static_cast<size_t>(D));
    for (int d = 1; d <= D; ++d) {
        std::string& cod = r.zile[static_cast<size_t>(d - 1)];
        if (!IsValidDayCode(cod, m_luna.IsNelucratoare(d))) {
            LogRandColoana("Pontaj valoarea introdusa incorecta [%d;%d]", iRandAfisat,
                           ColoanaZi(d));
            // A bad code becomes what an untouched day shows: "X" on a non-working day and "0" on
            // a working one.
            cod.assign(1, m_luna.IsNelucratoare(d) ? 'X' : '0');
        }
        if (rec)
            inConventie[static_cast<size_t>(d - 1)] = IsInPeriod(m_luna.Data(d), iStart, iSfarsit);
    }
    // A norm the timesheet does not accept becomes 8, and a person under 18 works 6 hours a
    // day: the corrected norm is the one the totals are computed with.
    if (!IsNormaValida(r.strNorma)) {
        // D + 5 is the norm's column on the page, after the D day columns.
        LogRandColoana("Pontaj valoarea introdusa incorecta la norma [%d;%d]", iRandAfisat, D + 5);
        r.strNorma = "8";
    }
    if (r.strNorma != "6" && IsSub18(r.strCnp, m_luna.iAn, m_luna.iLuna)) {
        LogRandColoana("Pontaj valoarea introdusa incorecta la norma pt persoane sub 18 ani [%d;%d]",
                       iRandAfisat, D + 5);
        r.strNorma = "6";
    }
    const int iNorma = CitesteInt(r.strNorma);
    // With no record the maximum covers the whole month, since bConventie is false.
    const int iMax = ComputeMaxHours(m_luna, iNorma, rec != nullptr, iStart, iSfarsit);
    const TotaluriPontaj t =
        CalculeazaTotaluri(SumaOre(r.zile, m_luna, iNorma, inConventie), iMax, iZileLuc, iNorma);
    r.max = iMax;
    r.lucrate = t.lucrateInConventie;
    r.cbfs = t.cbfs;
    r.cass = t.cass;
    r.nol = t.nol;
    if (!rec)
        return false;
    // The call comes before `|| bSchimbat` in every line, so each slot is written even after an
    // earlier one has changed.
    bool bSchimbat = CopiazaInRecord(*rec, slot::MAX_PE_PERIOADA, Text(r.max));
    bSchimbat = CopiazaInRecord(*rec, slot::NORMA, r.strNorma) || bSchimbat;
    bSchimbat = CopiazaInRecord(*rec, slot::ORE_LUCRATE_IN_CONVENTIE, Text(r.lucrate)) || bSchimbat;
    bSchimbat = CopiazaInRecord(*rec, slot::NOL, Text(r.nol)) || bSchimbat;
    bSchimbat = CopiazaInRecord(*rec, slot::ORE_CBFS, Text(r.cbfs)) || bSchimbat;
    return bSchimbat;
}

} // namespace month
