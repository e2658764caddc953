#pragma once
// A table as a spreadsheet or a CSV file holds it, before anything is made of it: rows of cells,
// each cell with the place it came from, so that whatever is later refused about a value can be
// shown to the user at the line and column where it stands in the file.
//
// Lines and columns are counted from 1, as a spreadsheet shows them: for a CSV file the line of
// the record's first character and the number of the field in the record; for a sheet its row
// number and column number (column 2 is "B").

#include <string>
#include <vector>

struct Pozitie {
    int iLinie = 0, iColoana = 0;
    bool operator==(const Pozitie&) const = default;
};

struct Celula {
    enum class Tip { Gol, Text, Numar, Data };
    Tip tip = Tip::Gol;
    std::string strText; // Text: the text as the file holds it (UTF-8)
    double fNumar = 0;   // Numar: the value; Data: the spreadsheet's day serial
    int iData = 0;       // Data: the calendar day as YYYYMMDD
    Pozitie poz;

    bool Goala() const { return tip == Tip::Gol || (tip == Tip::Text && strText.empty()); }
    // What a user sees in the cell: the text, a number in its shortest exact form with the
    // decimal point, a date as DD.MM.YYYY, or "".
    std::string Afisare() const;

    static Celula FromText(std::string strText, Pozitie poz = {});
    static Celula FromNumar(double fNumar, Pozitie poz = {});
    // A calendar day given as YYYYMMDD.
    static Celula FromData(int iData, Pozitie poz = {});
};

struct RandTabel {
    int iLinie = 0;
    // By column: celule[0] is column 1. Columns left out in the file are empty cells here,
    // and trailing empty cells are not kept.
    std::vector<Celula> celule;

    const Celula* La(int iIndex) const {
        return iIndex >= 0 && iIndex < static_cast<int>(celule.size())
                   ? &celule[static_cast<std::size_t>(iIndex)]
                   : nullptr;
    }
};

struct Tabel {
    std::string strFisier;          // the file's name as messages show it
    std::string strFoaie;           // the sheet of a workbook, "" for a CSV file
    std::vector<RandTabel> randuri; // rows that hold anything, in file order
};

// The first problem met in a file: where it stands and what it is.
struct EroareTabel {
    std::string strFisier;
    std::string strFoaie;
    Pozitie poz; // 0 where the problem is not at a line or column (an unreadable file)
    std::string strMesaj;

    // "Fisierul F, foaia S, linia L, coloana C: message", leaving out what is not known.
    std::string Text() const;
};

// Spreadsheet column letters: 1 is "A", 27 is "AA".
std::string LitereColoana(int iColoana);

// The day of a spreadsheet date serial, as YYYYMMDD; 0 for a serial that is no day between the
// years 1900 and 9999. In the 1900 system serial 60 is a 29 February 1900 that never was (the
// spreadsheet's old leap-year mistake), so day numbers after it count one less.
int DataDinSerial(double fSerial, bool bSistem1904);
// The serial of a day given as YYYYMMDD, in the 1900 system.
double SerialDinData(int iData);

// A table to be written out: one header row, then rows of cells (numbers stay numbers, dates
// stay dates).
struct FoaieScrisa {
    std::string strNume; // the sheet's name in a workbook
    std::vector<std::string> antet;
    std::vector<std::vector<Celula>> randuri;
};
