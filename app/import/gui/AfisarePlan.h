#pragma once
// The preview of an import on the dialog's grid: one row per person the files would change,
// the values the files would write beside those the month holds now (norm, hours worked,
// incomes), the declaration's figures, then the code of every day as the file gives it, the
// days it changes coloured. Values a file does not give stay empty in its "nou" columns.

#include <QString>

#include <functional>
#include <string>
#include <vector>

class CXSimGrid;
namespace month {
class Month;
}
namespace importuri {
struct Plan;
}

namespace afisareplan {

// Columns of the grid (row 0 the header, persons from row 1); the days follow the last one.
enum Coloana {
    ColCnp = 1,
    ColNume,
    ColNormaAcum,
    ColNormaNoua,
    ColOreAcum,
    ColOreNoi,
    ColOreD112,
    ColVenitAcum,
    ColVenitNou,
    ColCbfsAcum,
    ColCbfsNou,
    ColVenitD112,
    ColPrimaZi
};

// The grid shows the plan; progres(done, total) is called as rows are filled.
void AfiseazaPersoane(CXSimGrid& grid, const month::Month& m, const importuri::Plan& plan,
                      const std::function<void(int, int)>& progres);

// The plan's totals as one line: persons, rows rejected, persons without a row, incomes.
QString TextTotaluri(const importuri::Plan& plan);

// The hours a row of day codes holds: the sum of its hours worked (codes 1..24).
int OreLucrate(const std::vector<std::string>& coduri);

} // namespace afisareplan
