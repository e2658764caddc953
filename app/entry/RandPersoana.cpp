/*
 * Decides whether the grid row under the cursor may be removed. Only rows below the header whose
 * CNP LUNG cell is empty qualify, that is, rows added by hand, and only after the user confirms.
 */
#include "entry/RandPersoana.h"

#include "gui/MessageBox.h"
#include "widgets/XSimGrid.h"

#include <string>

int RandCurentDeEliminat(CXSimGrid& g, int iPrimulRand, int iColCnpLung, int iColNume) {
    int iRow = 0;
    bool bFound = false;
    g.GetCurrentRow(iRow, bFound);
    if (!bFound || iRow < iPrimulRand)
        return -1;
    // Any answer other than No counts as a confirmation.
    if (g.GetCellText(iRow, iColCnpLung).isEmpty())
        return platform::ShowMessage("Confirmati stergerea liniei curente?", "VORTAPL",
                                     platform::Icon::Error,
                                     platform::Buttons::YesNo) != platform::Answer::No
                   ? iRow
                   : -1;
    platform::ShowMessage("Persoana " + GetCellText(g, iRow, iColNume) +
                              " nu poate fi stearsa din lista\ndeoarece apare pe cel putin o "
                              "conventie!",
                          "VORTAPL", platform::Icon::Error);
    return -1;
}
