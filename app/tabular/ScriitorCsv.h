#pragma once
// A table written as CSV for spreadsheets set to Romanian: UTF-8 with a byte-order mark (without
// it a spreadsheet takes the bytes for the Windows code page and the Romanian letters come out
// garbled), ';' between fields (the list separator of Romanian settings, where ',' is the decimal
// separator) and a decimal comma, no thousands separator, dates as DD.MM.YYYY, lines ending in
// CR LF. Fields holding ';', quotes, line breaks or blanks at either end are quoted. What this
// writes, CititorCsv.h reads back to the same cells.

#include "tabular/Tabel.h"

#include <string>

// The file's bytes.
std::string TextCsv(const FoaieScrisa& foaie);

// Writes the file; a failure leaves an existing file at strCale untouched (ScriereFisier.h).
bool ScrieCsv(const std::string& strCale, const FoaieScrisa& foaie, std::string& strEroare);

// A number as a Romanian spreadsheet writes it: its shortest exact form with a decimal comma.
std::string NumarCuVirgula(double fNumar);
