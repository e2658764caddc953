#include "entry/ConventiiGrid.h"

#include "widgets/XSimGrid.h"

namespace conventii {

const std::array<Coloana, kColCount> kColoane = {{
    {"CIF", true},
    {"CNP", true},
    {"CNP_CORECT", false},
    {"NUME", false},
    {"PRENUME", false},
    {"ID_PERS", false},
    {"STARE_PERS", true},
    {"STARE PERS", false},
    {"DATA_STARE", false},
    {"INFO_STARE", false},
    {"DATA_PENS", false},
    {"DATA_ANG", false},
    {"CATEGORIE_PERS", true},
    {"CATEGORIE PERS", false},
    {"ID_MA", false},
    {"TIP_MA", true},
    {"TIP MA", false},
    {"DATA_START", false},
    {"DATA_SFARSIT", false},
    {"DOC_NR", false},
    {"DOC_DATA", false},
    {"STARE_MA", true},
    {"STARE MA", false},
    {"DOC_NUME_PERS", false},
    {"DOC_NUME_FUNCTIE", false},
    {"TIPCM", false},
    {"SUMA_BAZA_CALCUL_L116", false},
}};

void PregatesteGrid(CXSimGrid& g) {
    g.Clear(3);
    g.InsertCols(1, kColCount);
    for (int c = 1; c <= kColCount; ++c)
        g.SetCellText(0, c, kColoane[static_cast<size_t>(c - 1)].szTitlu);
}

void FormateazaGrid(CXSimGrid& g) {
    g.AutoFitColumns(0, 1, g.GetRowCount(), g.GetColCount());
    for (int c = 1; c <= kColCount; ++c)
        if (kColoane[static_cast<size_t>(c - 1)].bAscunsa)
            g.SetColWidth(c, 0);
    if (g.GetRowCount() > 0)
        g.SetLocked(CXSimGrid::ScopeGrid, 0, 0, true);
}

} // namespace conventii
