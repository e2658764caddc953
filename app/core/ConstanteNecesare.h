#pragma once
// Which system constants a month's settlement is computed from, and which of them are missing,
// so the user is told exactly what to enter before the month is opened rather than finding
// amounts left empty.

#include <functional>
#include <string>
#include <vector>

namespace core {
class Database;
}

// 14 October 2008: Art. 85 conventions of categories D and E started before it are paid on the
// larger SMB of their start month and of the working month.
constexpr int kDataArt85SMB = 20081014;

// One constant of one month.
struct ConstantaLuna {
    std::string strCS;
    int iAn = 0, iLuna = 0;
    bool operator==(const ConstantaLuna&) const = default;
};

// What the computation of a convention reads from it.
struct ConventieLuna {
    int iTipMA = 0;
    std::string strCategorie;
    std::string strDataStart; // "YYYY-MM-DD"
    std::string strDataAng;   // hiring date, "YYYY-MM-DD"
};

// A constant's value as the constants list gives it: -1 when the month has none.
using ValoareConstanta = std::function<double(const std::string& strCS, int iAn, int iLuna)>;

// The constants the conventions' amounts need beyond those of the working month: SMN of each
// hiring month (Art. 93^4 and Law 116, TIP_MA 22) and SMB of the start month (Art. 85,
// categories D and E started before 14 October 2008). Each constant and month once, in the
// order the conventions give them.
std::vector<ConstantaLuna> ConstanteConventii(const std::vector<ConventieLuna>& conventii);

// Everything a month's settlement needs: the five constants of the month itself (the timesheet
// reads ZILELUC, the wage fund PROC_ANGAJATOR, the save check SMB, the tables ISR, and the
// settlement document the agency receives carries all five), then those of the conventions.
std::vector<ConstantaLuna> ConstanteNecesare(int iAn, int iLuna,
                                             const std::vector<ConventieLuna>& conventii);

// The constants of the list that have no value.
std::vector<ConstantaLuna> ConstanteLipsa(const std::vector<ConstantaLuna>& necesare,
                                          const ValoareConstanta& valoare);

// What to enter and where, one line per month with its missing codes; empty when none is
// missing.
std::string MesajConstanteLipsa(int iAn, int iLuna, const std::vector<ConstantaLuna>& lipsa);

// The statement that selects the conventions of an employer running in a month (bound: the
// CIF, then the month's first day), with the given columns of ATO_INFO_CONVENTII A and of the
// code lists B (person states), C (measure types) and D (measure states): the one selection of
// the conventions page, and of every check made before it builds a month.
std::string SelectConventiiLuna(const std::string& strColoane);

// The conventions of the employer running in the month, read as the conventions page reads
// them. False on a database error (*pEroare, when given, receives it explained for the user).
bool CitesteConventiiLuna(core::Database& db, const std::string& strCIF, int iAn, int iLuna,
                          std::vector<ConventieLuna>& conventii, std::string* pEroare = nullptr);
