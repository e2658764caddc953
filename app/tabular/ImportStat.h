#pragma once
// A payroll table exported by a payroll program, turned into rows of incomes: a column with the
// CNP, perhaps a name, the gross income of the month and, when the table has it, the gross
// income of the sick leave paid from the wage fund (CBFS). Amounts may be written with a decimal
// comma or point; one grouped by thousands is refused (NumarText.h).

#include "tabular/ColoaneAntet.h"
#include "tabular/Tabel.h"

#include <string>
#include <vector>

// Where the columns stand (0-based indices into RandTabel::celule, -1 for none); the caller may
// change them and keep them as text.
struct ColoaneStat : ColoanePersoana {
    int iVenit = -1, iCbfs = -1;
    bool operator==(const ColoaneStat&) const = default;
};

std::string TextColoane(const ColoaneStat& c);
bool ColoaneDinText(std::string_view text, ColoaneStat& c);

// False with the reason when the table has no CNP column or no gross income column.
bool GasesteColoaneStat(const Tabel& tabel, ColoaneStat& coloane, EroareTabel& eroare);

struct RandStat : RandPersoanaImport {
    double fVenit = 0;
    bool bCbfs = false; // the CBFS income is given (the column exists and the cell is not empty)
    double fCbfs = 0;
    Pozitie pozVenit, pozCbfs;
};

// One row per line below the header that names a person or holds an amount; rows of totals and
// empty rows are left out. An income that is missing, negative or not a number keeps the row
// out with its problem.
std::vector<RandStat> ExtrageStat(const Tabel& tabel, const ColoaneStat& coloane);
