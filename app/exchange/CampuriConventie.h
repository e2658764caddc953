#pragma once
// The 23 attributes of an "asigurat" in the agency's conventions file, one record each: the
// attribute's name (also the caption of the preview table's column), the column of
// ATO_INFO_CONVENTII that receives it, what that column can hold, and which values a real
// convention can have at all. The order is that of the preview table's columns.
//
// A value is refused when its column cannot hold it (a text too long, a date that is no
// date) and when no convention can have it (a negative amount, a personal code of 0, a measure
// type no law table knows, a year 0001); a row is refused when it names no person or ends
// before it starts. Every refusal names the attribute and what is wrong with its value.

#include "core/Database.h"

#include <array>
#include <cstddef>
#include <string>

inline constexpr int kConventiiColCount = 23;

// What a column of ATO_INFO_CONVENTII takes.
enum class TipCamp {
    Text,     // VARCHAR(iMarime)
    Intreg64, // NUMERIC(iMarime,0) or BIGINT (iMarime 0)
    Intreg,   // INTEGER
    Data,     // DATE
    Suma      // NUMERIC(18,2)
};

// What a real convention's value is beyond what its column holds.
enum class Plauzibil {
    Oricare,
    Pozitiv,    // a personal code: above 0
    NeNegativ,  // an amount: 0 or more
    TipMasura,  // one of the measure types a law table pays
    AnPlauzibil // a date of this or the last century's people: the year is 1900 or later
};

struct CampConventie {
    const char* szAtribut;
    const char* szColoana;
    TipCamp tip;
    int iMarime;       // characters of a text, digits of a NUMERIC(n,0); 0 for the rest
    bool bZeroCandGol; // an empty value is stored as 0 rather than NULL
    Plauzibil plauzibil;
};

extern const std::array<CampConventie, kConventiiColCount> kCampuriConventie;

// The index of each attribute in kCampuriConventie and in a ConventieRow.
namespace camp {
enum : std::size_t {
    CIF,
    CNP,
    CNP_CORECT,
    NUME,
    PRENUME,
    ID_PERS,
    STARE_PERS,
    DATA_STARE,
    INFO_STARE,
    DATA_PENS,
    DATA_ANG,
    CATEGORIE_PERS,
    ID_MA,
    TIP_MA,
    DATA_START,
    DATA_SFARSIT,
    DOC_NR,
    DOC_DATA,
    STARE_MA,
    DOC_NUME_PERS,
    DOC_NUME_FUNCTIE,
    TIPCM,
    BAZA_CALCUL_L116
};
} // namespace camp

// The measure types the law tables pay: art. 80, art. 85, art. 93^4 / Law 116, Law 72.
inline constexpr std::array<int, 4> kTipuriMasura = {13, 14, 22, 23};

// The earliest year a date of a convention may have.
inline constexpr int kPrimulAnPlauzibil = 1900;

// One person-and-measure as the file gives it: the 23 attribute texts ("" when missing).
using ConventieRow = std::array<std::string, kConventiiColCount>;
// The same, as bound to the insert statement.
using ConventieValori = std::array<core::Value, kConventiiColCount>;

// The bound value of one attribute's text: empty numbers and dates give NULL (or 0 where the
// field says so), texts are kept as they stand, numbers and dates are read and checked. On
// failure strWhy says what is wrong with the value ("nu este ...", "are ...", "este ...").
bool ConvertCamp(std::size_t iCamp, const std::string& strText, core::Value& value,
                 std::string& strWhy);

// Every value of a row. On failure strError names the attribute and says what is wrong with
// its value: "atributul X are valoarea \"...\", care ...".
bool ConvertConventie(const ConventieRow& row, ConventieValori& values, std::string& strError);

// ConvertConventie, and then what the row as a whole must be: a person (a CNP) whose
// convention does not end before it starts.
bool VerificaConventie(const ConventieRow& row, ConventieValori& values, std::string& strError);

// The characters of a value, or of a name, that a message quotes.
inline constexpr std::size_t kCaractereCitate = 40;
