#pragma once
// The conventions grid of the month: its 27 columns with their titles, the codes hidden beside
// their descriptions.

#include <array>

class CXSimGrid;

namespace conventii {

constexpr int kColCount = 27;

struct Coloana {
    const char* szTitlu;
    bool bAscunsa; // codes kept beside their descriptions, and the key columns
};
// Columns 1..27 (index 0 is column 1).
extern const std::array<Coloana, kColCount> kColoane;

// Empties the grid and gives it the 27 columns with their titles.
void PregatesteGrid(CXSimGrid& g);
// After a load: columns fitted, key columns hidden, every cell locked when there are rows.
void FormateazaGrid(CXSimGrid& g);

} // namespace conventii
