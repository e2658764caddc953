#pragma once
// A sheet of an XLSX workbook read into a Tabel, with the cells as the spreadsheet stores them
// (FoaieXlsx.h). The workbook is opened with libzip; its small parts (the list of sheets, the
// shared strings, the styles) are read with pugixml, the sheet itself in one pass.
//
// A file that is no zip archive, an archive cut short or damaged, or an archive that holds no
// workbook (a document of another program under an .xlsx name) is refused with a sentence that
// says which.

#include "tabular/Tabel.h"

#include <string>
#include <vector>

// The names of the workbook's sheets, in the workbook's order.
bool ListeazaFoiXlsx(const std::string& strCale, std::vector<std::string>& foi,
                     EroareTabel& eroare);

// Reads the sheet named strFoaie (letter case ignored), or the first visible sheet when
// strFoaie is empty. tabel.strFoaie receives the sheet's name.
bool CitesteXlsx(const std::string& strCale, const std::string& strFoaie, Tabel& tabel,
                 EroareTabel& eroare);
