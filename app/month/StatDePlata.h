#pragma once
// The payroll of a month: for each person under convention the month's normal hours (NOL) and
// the hours of the convention period, both from the timesheet, the gross income of the month
// and that of the CBFS sick leave as typed, and the income of the convention period computed
// from them. The three amounts go into the person's record for the law tables.

#include <optional>
#include <string>
#include <vector>

struct __tagDATECONVENTIIANGAJATOR;

namespace month {

struct RandStat {
    std::string strCnpLung, strCnp, strNume;
    std::optional<int> nol, ore;  // from the timesheet
    std::string strVenit;         // gross income of the month, whole lei as typed
    std::string strVenitConventie; // computed: the income of the convention period
    std::string strVenitCbfs;     // gross income of the CBFS sick leave, as typed
    std::string strSemnatura;
    __tagDATECONVENTIIANGAJATOR* pRecord = nullptr;

    bool AdaugatManual() const { return strCnpLung.empty(); }
};

class StatDePlata {
public:
    int Count() const { return static_cast<int>(m_randuri.size()); }
    const RandStat& Rand(int i) const { return m_randuri[static_cast<size_t>(i)]; }

private:
    friend class Month;
    friend class MonthStore;

    // The row's hours as its record holds them now.
    void PreiaOre(RandStat& r) const;
    // Recomputes the row; true when its record's amounts changed.
    bool Recalculeaza(RandStat& r);

    std::vector<RandStat> m_randuri;
    // Until the first change of hours every row is taken again; from then on only the rows of
    // the persons that changed.
    bool m_bCalculat = false;
};

} // namespace month
