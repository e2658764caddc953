#pragma once
// A CSV file as spreadsheets and payroll programs save one, read into a Tabel of text cells.
//
// - Text: a byte-order mark decides (UTF-8, UTF-16 LE or BE); without one the bytes are UTF-8
//   when they are valid UTF-8 and Windows-1250 otherwise (what a Romanian Windows saves as
//   "CSV"). Romanian letters with a comma below and with a cedilla both come through as
//   written.
// - Separator: ';', ',' or tab, whichever splits the first lines into the same number of
//   fields most consistently (a first line "sep=;" names it outright, as some spreadsheets
//   write).
// - Fields between double quotes may hold separators, line breaks and doubled quotes.
// - Cells stay text: numbers are read where their meaning is known (NumarText.h).

#include "tabular/Tabel.h"

#include <string>
#include <string_view>

// Reads the file at strCale; messages name it by its file name. On failure eroare holds the
// first problem (an unreadable file, bytes that are no text, a quote left open, text after a
// closing quote) and the result is false.
bool CitesteCsv(const std::string& strCale, Tabel& tabel, EroareTabel& eroare);

// The same for bytes already in memory; strFisier names them in messages.
bool CitesteCsvText(std::string_view bytes, const std::string& strFisier, Tabel& tabel,
                    EroareTabel& eroare);

// The separator CitesteCsvText would choose for UTF-8 text.
char DetecteazaSeparator(std::string_view utf8);
