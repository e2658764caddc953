#pragma once
// The cells of one worksheet part of an XLSX workbook (xl/worksheets/sheetN.xml), read in one
// pass over its text without building a document tree: a sheet of thousands of rows would
// otherwise hold a tree node, with its attributes, for every cell, several times the text's own
// size. What the pass keeps is only the cells that have a value.
//
// Cell kinds as the spreadsheet stores them: shared strings (an index into the workbook's
// list), inline strings, formula results (the value last computed), numbers, booleans (as 0 or
// 1), error values (as their text) and dates (a number whose style has a date format, or an
// ISO 8601 text in a cell of date type).

#include "tabular/Tabel.h"

#include <string>
#include <string_view>
#include <vector>

// A value beyond this column is refused: no import table is that wide, and a row padded out to
// it would cost memory for nothing.
inline constexpr int kMaxColoaneFoaie = 1024;

struct ContextFoaie {
    const std::vector<std::string>* sharedStrings = nullptr;
    const std::vector<bool>* stiluriData = nullptr; // by cell style index: a date format
    bool bSistem1904 = false;
};

// Appends the sheet's rows to tabel.randuri. False with eroare.poz and eroare.strMesaj set at
// the first problem: text that is not the XML of a sheet (including one cut short), a shared
// string that does not exist, a cell reference that cannot be read.
bool CitesteFoaieXml(std::string_view xml, const ContextFoaie& ctx, Tabel& tabel,
                     EroareTabel& eroare);
