#pragma once
// One law table of a month: the persons whose convention falls under the table's scheme, each
// with the cells its columns show, the amount the scheme pays and, for Art. 80 and Art. 85, the
// amount paid and the exemption; then the table's total rows. Cells hold the texts the table
// shows; the definition tells which column plays which role.

#include "month/LawTableDef.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct __tagDATECONVENTIIANGAJATOR;

namespace month {

struct RandLege {
    std::vector<std::string> celule; // column c at [c - 1]
    __tagDATECONVENTIIANGAJATOR* pRecord = nullptr;
    // ID_MA and ID_PERS as loaded with a saved month: a later save keeps them for a person the
    // month's conventions no longer hold.
    std::map<std::string, std::int64_t> fisaIncarcata;
    std::string strMotiv; // why the amount could not be computed, when it could not
};

// The totals a table shows in its total rows; empty before the table is computed.
struct TotaluriLege {
    std::optional<double> A1, platit, C1, total; // Art. 80 and Art. 85
    std::optional<double> suma;                  // the other tables
};

class TabelLege {
public:
    explicit TabelLege(const lawtable::Definitie& def) : m_def(&def) {}

    const lawtable::Definitie& Def() const { return *m_def; }
    int Count() const { return static_cast<int>(m_randuri.size()); }
    const RandLege& Rand(int i) const { return m_randuri[static_cast<size_t>(i)]; }
    // The text of a person's cell by role ("" when the table has no such column).
    const std::string& Celula(int i, lawtable::Rol rol) const;
    // The text of a cell in grid coordinates (1..C), person rows 0..Count()-1.
    const std::string& Celula(int i, int iCol) const;

    int RanduriTotal() const { return static_cast<int>(m_def->totaluri.size()); }
    // The text of column iCol of total row k (0 = the first): its label in column 2, its
    // amounts in the columns of their roles, "" elsewhere.
    std::string TextTotal(int k, int iCol) const;
    const TotaluriLege& Totaluri() const { return m_totaluri; }

    // Every distinct reason why an amount is empty, in the persons' key order.
    std::vector<std::string> Motive() const;

private:
    friend class Month;
    friend class MonthStore;

    void Adauga(__tagDATECONVENTIIANGAJATOR& rec);
    void PreiaOre(RandLege& r);
    void Calculeaza(RandLege& r, int iAn, int iLuna, const lawrules::Constanta& cs);
    // The total rows and the scheme's pair of month totals; returns (exemption, subsidy).
    std::pair<double, double> Totalizeaza(bool bFaraRotunjire);
    std::string& CelulaRol(RandLege& r, lawtable::Rol rol);

    const lawtable::Definitie* m_def;
    std::vector<RandLege> m_randuri;
    TotaluriLege m_totaluri;
    // A table shows what it was built or loaded with until the first change reaches it, which
    // computes every person; from then on only the persons that changed.
    bool m_bCalculat = false;
};

} // namespace month
