#pragma once
// A table written as an XLSX workbook of one sheet (libxlsxwriter): a bold, wrapped header row
// that stays in view, numbers as numbers, dates as dates shown DD.MM.YYYY, texts in UTF-8 with
// every Romanian letter as it is. What this writes, CititorXlsx.h reads back to the same cells.

#include "tabular/Tabel.h"

#include <string>

struct OptiuniXlsx {
    // Rows go to disk as they are written and texts stand in the sheet itself rather than in
    // the workbook's shared list: memory stays small however long the table.
    bool bMemorieConstanta = false;
};

// Writes the workbook; a failure leaves an existing file at strCale untouched
// (ScriereFisier.h). A sheet name the spreadsheet would not accept is made acceptable (at most
// 31 characters, none of []:*?/\).
bool ScrieXlsx(const std::string& strCale, const FoaieScrisa& foaie, std::string& strEroare,
               const OptiuniXlsx& optiuni = {});
