#pragma once
// The timesheet and payroll a payroll program exported, matched to the persons of the month
// before anything changes: what each file would write for each person beside what the month
// holds now, the rows that cannot be taken with their reasons, the persons no file names, and
// the hours the monthly declaration (D112) gives beside the timesheet's. Applying the plan
// writes the month's timesheet and payroll and recomputes it; the month is then saved as usual.

#include "tabular/CititorD112.h"
#include "tabular/ImportPontaj.h"
#include "tabular/ImportStat.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace month {
class Month;
struct MonthKey;
}

namespace importuri {

// A row of a file that is not taken, and why.
struct Respins {
    std::string strFisier;
    int iLinie = 0; // 0 when the reason is not one line of the file
    std::string strCnp, strNume;
    std::string strMotiv;
    std::string Text() const;
};

// One person of the month, as the files would change it.
struct PersoanaImport {
    std::string strCnp, strNume;
    std::vector<int> randuriPontaj; // the month's timesheet rows of the person (one per convention)
    std::vector<int> randuriStat;
    // The timesheet: the code of every day of the month ("" for a day the file leaves to the
    // month), the norm the rows get.
    bool bPontaj = false;
    std::array<std::string, 31> zile;
    std::string strNorma;
    int iOreActuale = 0;  // hours admitted in the conventions now
    int iZileLucrate = 0; // days the file gives hours on
    // The payroll: the incomes the rows get.
    std::optional<std::string> venit, venitCbfs;
    std::string strVenitActual;
    // The declaration's figures, when one was read.
    std::optional<double> fOreD112, fVenitD112;
};

struct Plan {
    std::vector<PersoanaImport> persoane;
    std::vector<Respins> respinse;
    std::vector<std::string> faraRand; // persons of the month no file gives a row for
    std::vector<std::string> diferente; // the declaration against the files
    double fVenitActual = 0, fVenitNou = 0;
    bool Gol() const { return persoane.empty(); }
};

struct Fisiere {
    const std::vector<RandPontaj>* pontaj = nullptr;
    std::string strFisierPontaj;
    const std::vector<RandStat>* stat = nullptr;
    std::string strFisierStat;
    const DeclaratieD112* d112 = nullptr;
    std::string strFisierD112;
};

// A spreadsheet (.xlsx: its first sheet, or strFoaie) or a CSV file (any other name) as a table.
bool CitesteTabel(const std::string& strCale, Tabel& tabel, EroareTabel& eroare,
                  const std::string& strFoaie = std::string());
// The timesheet and payroll rows of a file, its columns found by their headers (or taken as
// given in *pColoane when the caller set them); false with the reason, naming the file, line
// and column of the first problem.
bool CitestePontaj(const std::string& strCale, int iAn, int iLuna, const CoduriPontaj& coduri,
                   std::vector<RandPontaj>& randuri, std::string& strEroare,
                   ColoanePontaj* pColoane = nullptr, const std::string& strFoaie = std::string());
bool CitesteStat(const std::string& strCale, std::vector<RandStat>& randuri,
                 std::string& strEroare, ColoaneStat* pColoane = nullptr,
                 const std::string& strFoaie = std::string());

// A declaration of another month than the one imported into is refused whole: its hours and
// incomes would be another month's. False with the reason.
bool VerificaLunaD112(const DeclaratieD112& decl, const month::MonthKey& key,
                      const std::string& strFisier, std::string& strEroare);

// Matches the rows of the files to the month's persons; nothing changes.
Plan Planifica(const month::Month& m, const Fisiere& f);

// Writes the plan's values into the month (one change for the timesheet, one for the payroll)
// and recomputes it; false with the reason when the month refuses (a finalized month).
bool Aplica(month::Month& m, const Plan& plan, std::string& strEroare);

// The plan as lines of text, for a tool or a log: one per person, then the rejected rows, the
// persons without a row, the differences and the totals.
std::string TextPlan(const Plan& plan);

} // namespace importuri
