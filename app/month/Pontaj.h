#pragma once
// The timesheet of a month: one row per person under convention (and the rows the user adds by
// hand), with the code of every day of the month, the daily norm, and the totals computed from
// them: the maximum of the convention period, the hours admitted, the sick-leave hours of both
// kinds and NOL. A row's totals go into its person's conventions record, from which the payroll
// and the law tables take them.

#include "month/PontajCalcul.h"

#include <bitset>
#include <optional>
#include <string>
#include <vector>

struct __tagDATECONVENTIIANGAJATOR;

namespace month {

// Characters of a person's name in the month's tables: surname, a space and first name, as the
// conventions give them (55 each).
constexpr int kLungimeNume = 111;

struct RandPontaj {
    std::string strCnpLung; // the convention's key; empty on a row added by hand
    std::string strCnp;
    std::string strNume;
    std::vector<std::string> zile; // the code of day d at [d - 1], as typed or corrected
    std::string strNorma;          // "6", "7", "8", or as loaded
    std::optional<int> max, lucrate, cbfs, cass, nol;
    __tagDATECONVENTIIANGAJATOR* pRecord = nullptr; // its person, when the month holds one

    bool AdaugatManual() const { return strCnpLung.empty(); }
    const std::string& Zi(int iZi) const { return zile[static_cast<size_t>(iZi - 1)]; }
};

// "%d" of a computed total, empty while it is not computed.
std::string Text(const std::optional<int>& v);

class Pontaj {
public:
    const LunaLucru& Luna() const { return m_luna; }
    int Count() const { return static_cast<int>(m_randuri.size()); }
    const RandPontaj& Rand(int i) const { return m_randuri[static_cast<size_t>(i)]; }
    // A day outside the person's convention: its code is fixed ("X" or "0") and not typed.
    bool ZiBlocata(int iRand, int iZi) const;
    // The same for every day of the row at once: bit d set when day d is outside.
    std::bitset<32> ZileBlocate(int iRand) const;

    // The log lines of the timesheet count rows and columns as its page does: two header rows,
    // then the persons; column 3 + d is day d, the norm follows the days and the maximum.
    static int RandAfisat(int iRand) { return iRand + 2; }
    static int ColoanaZi(int iZi) { return 3 + iZi; }

private:
    friend class Month;
    friend class MonthStore;

    // Fixes the days that are not typed: a non-working day with no code or "0" is "X"; a day
    // outside the convention is "X" or "0".
    void MarcheazaZile(RandPontaj& r) const;
    // The days of the row outside its convention (bit d for day d); none for a row added by hand.
    std::bitset<32> ZileInAfara(const RandPontaj& r) const;
    // Recomputes the row; true when its record's figures changed.
    bool Recalculeaza(int iRand, int iZileLuc);
    RandPontaj RandNou() const;

    LunaLucru m_luna;
    std::vector<RandPontaj> m_randuri;
};

} // namespace month
