#pragma once
// A page's table saved as a spreadsheet: "Salveaza tabelul paginii (XLSX sau CSV)" writes the
// table of the page shown into an XLSX workbook or a CSV file, with the page's headers and the
// columns it shows, and the values the month holds (numbers as numbers), so that the
// accountant can hand it on, check it in a spreadsheet, or feed a timesheet or payroll back to
// the import. The extracts of the timesheet, the payroll and the summary print these same
// tables, so their files are these too.

#include "tabular/Tabel.h"

#include <functional>
#include <string>
#include <vector>

class CVORTAPLDlg;
class CXSimGrid;

namespace tabelpagina {

// The header of a column of the grid as one line: the text of the lowest of the header band's
// rows that has one for the column (a day under the caption spanning the days is its number),
// line breaks as blanks.
std::string Antet(const CXSimGrid& grid, int iRanduriAntet, int iCol);
// The columns among iPrima..iUltima the grid shows (a width of 0 hides a column).
std::vector<int> ColoaneVizibile(const CXSimGrid& grid, int iPrima, int iUltima);
// A value the month keeps as the text a page shows: a number when it reads as one ("8", "-1",
// "4000"), else the text ("X", a date, an observation).
Celula Valoare(const std::string& strText);
// The sheet of a page: the header of each of the columns, then iRanduri rows of
// valoare(row, column), rows counted from 0.
FoaieScrisa Foaie(const CXSimGrid& grid, int iRanduriAntet, const std::vector<int>& coloane,
                  int iRanduri, const std::function<Celula(int iRand, int iCol)>& valoare);

// The file name proposed for a page's table of a month: "Pontaj_2024_03.xlsx", the page's
// title with every run of other characters than letters and digits as one "_".
std::string NumeFisier(const std::string& strPagina, int iAn, int iLuna);

// The menu command: the current page's table, saved where the user chooses (".csv" writes CSV,
// any other name a workbook, ".xlsx" added when the name has no extension).
void SalveazaTabelPagina(CVORTAPLDlg& dlg);

} // namespace tabelpagina
