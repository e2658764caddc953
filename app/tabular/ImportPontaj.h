#pragma once
// A timesheet table exported by a payroll program, turned into rows of day codes: one row per
// person, a column with the CNP, perhaps a name (or a surname and a given name), perhaps a daily
// norm, and one column per day of the month, headed by its number (1..31, "Ziua 1", "Z01") or
// by its date.
//
// Cells hold the timesheet's own codes ("1".."24" hours, "0", "-1".."-4", "X") or the letter
// codes of payroll programs, which a table the caller can change maps to them. The defaults
// follow the meanings of the timesheet's codes:
//   CO  annual leave                          -1
//   CM  sick leave (paid from the wage fund)  -2   (the first days of a sick leave are paid
//                                                   by the employer; a leave paid from the
//                                                   health fund is mapped to -3 by hand)
//   AN, NE  unexcused absence                  0
//   CFP unpaid leave                           0
//   L, LI   day off                            X   (X is accepted on Saturdays, Sundays and
//                                                   legal holidays only: a working day marked
//                                                   so is refused when the rows are matched)
// Nothing here knows the persons of the month: matching the rows to them comes later.

#include "tabular/ColoaneAntet.h"
#include "tabular/Tabel.h"

#include <array>
#include <map>
#include <string>
#include <vector>

// Letter code (upper case) -> timesheet code.
using CoduriPontaj = std::map<std::string, std::string>;
CoduriPontaj CoduriPontajImplicite();

// Where the columns stand (0-based indices into RandTabel::celule, -1 for none). The caller
// may change any of them and keep them, as text, for the next file of the same program.
// iLinieAntet is the header's last line: the persons are on the lines below it.
struct ColoanePontaj : ColoanePersoana {
    int iNorma = -1;
    std::array<int, 31> zile; // zile[d - 1]: the column of day d

    ColoanePontaj() { zile.fill(-1); }
    bool operator==(const ColoanePontaj&) const = default;
};

std::string TextColoane(const ColoanePontaj& c);
bool ColoaneDinText(std::string_view text, ColoanePontaj& c);

// Finds the columns by their headers. Day headers that are dates must fall in the working
// month (iAn, iLuna): a file of another month is refused rather than shifted. The day headers
// may stand in the row of the CNP header or in the row below it. False with the reason when
// there is no CNP column, no day column, or a day headed twice.
bool GasesteColoanePontaj(const Tabel& tabel, int iAn, int iLuna, ColoanePontaj& coloane,
                          EroareTabel& eroare);

struct ZiPontaj {
    std::string strCod; // "" (empty cell), "X", or "-4".."24"
    Pozitie poz;
};

struct RandPontaj : RandPersoanaImport {
    int iNorma = 0;                // 0: the file gives none
    std::array<ZiPontaj, 31> zile; // zile[d - 1]; days the month does not have stay empty
};

// One row per line below the header that names a person or holds any day code; rows of totals
// and empty rows are left out. A row that cannot be taken as it stands keeps its problem.
std::vector<RandPontaj> ExtragePontaj(const Tabel& tabel, const ColoanePontaj& coloane,
                                      const CoduriPontaj& coduri, int iAn, int iLuna);

// The number of days of the month.
int ZileInLuna(int iAn, int iLuna);
