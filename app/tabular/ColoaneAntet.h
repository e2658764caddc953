#pragma once
// What the timesheet and the payroll imports share: finding columns by their header text,
// reading a personal code or an amount out of a cell, and the problem that keeps a row out.

#include "tabular/NumarText.h"
#include "tabular/Tabel.h"

#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Header keys (CheieAntet) of the columns every table of persons has.
inline constexpr std::string_view kCheiCnp[] = {"cnp", "codnumericpersonal", "cnpsalariat",
                                                "cnpangajat", "cnpasigurat"};
inline constexpr std::string_view kCheiNume[] = {
    "nume",    "numesiprenume", "numeprenume", "numele",   "numelesiprenumele", "salariat",
    "angajat", "numesalariat",  "numeangajat", "persoana", "numeasigurat"};
inline constexpr std::string_view kCheiPrenume[] = {"prenume", "prenumele", "prenumeasigurat"};

// A header reduced to what tells headers apart: lower-case letters and digits, the Romanian
// letters (with comma below or cedilla) as their base letter, everything else dropped.
// "Nr. ore\nnormă" and "NR ORE NORMA" both give "nrorenorma".
std::string CheieAntet(std::string_view utf8);

// The first column of the row whose header key is one of chei, or -1.
int ColoanaCuAntet(const RandTabel& antet, std::span<const std::string_view> chei);

// The index in tabel.randuri of the first of the first rows holding a header with one of chei
// (the header row of a table usually sits under a title or two), or -1.
int RandCuAntet(const Tabel& tabel, std::span<const std::string_view> chei);

// The columns of a table of persons, as its header row names them (0-based, -1 for none).
struct ColoanePersoana {
    int iLinieAntet = 0;
    int iCnp = -1, iNume = -1, iPrenume = -1;
    bool operator==(const ColoanePersoana&) const = default;
};

// The header row of a table of persons: the first row with a CNP header, and the person's
// columns in it. nullptr when there is none, eroare (started anew for the table's file and
// sheet) then saying so.
const RandTabel* AntetPersoane(const Tabel& tabel, ColoanePersoana& coloane, EroareTabel& eroare);

// Whether the text is one or more digits and nothing else.
bool DoarCifre(std::string_view s);

// Why a row of the file cannot be taken, and the cell that says so.
struct Problema {
    Pozitie poz;
    std::string strMotiv;
};

// The person a row of a table names.
struct RandPersoanaImport {
    int iLinie = 0;
    std::string strCnp;
    std::string strNume; // the name column, or the surname and the given name joined
    Pozitie pozCnp;
    std::optional<Problema> problema; // the first reason the row cannot be taken

    void Refuza(Pozitie poz, std::string strMotiv) {
        if (!problema)
            problema = Problema{poz, std::move(strMotiv)};
    }
};

// Reads the CNP and the name of a row (columns as 0-based indices, -1 for none).
void CitestePersoana(const RandTabel& rand, int iCnp, int iNume, int iPrenume,
                     RandPersoanaImport& p);
// After the row's values are read (bDate: it holds any): false for a row to be left out, one of
// totals or one without CNP and values (a note); a row with values but no CNP is refused.
bool PastreazaRand(const RandTabel& rand, bool bDate, RandPersoanaImport& p);

// The rows below the header of a table of persons, each with its person read and then its
// values, by citesteValori(const RandTabel&, Rand&) -> bool (whether the row holds any).
template <class Rand, class Fn>
std::vector<Rand> RanduriPersoane(const Tabel& tabel, const ColoanePersoana& coloane,
                                  Fn citesteValori) {
    std::vector<Rand> out;
    for (const RandTabel& rand : tabel.randuri) {
        if (rand.iLinie <= coloane.iLinieAntet)
            continue;
        Rand p;
        CitestePersoana(rand, coloane.iCnp, coloane.iNume, coloane.iPrenume, p);
        if (PastreazaRand(rand, citesteValori(rand, p), p))
            out.push_back(std::move(p));
    }
    return out;
}

// A personal code (CNP) from a cell: thirteen digits, written as text or as a number. False with
// the reason otherwise; strCnp is "" for an empty cell (and the result true).
bool CitesteCnp(const Celula& c, std::string& strCnp, std::string& strMotiv);

// A number from a cell: a spreadsheet number, or text read as NumarText.h reads it.
NumarCitit NumarCelula(const Celula& c, double& fValoare);

// Whether a row without a personal code is a row of totals (one of its cells says "Total").
bool EsteRandTotal(const RandTabel& rand);

// Column choices as text, "key=value" pairs joined by ';', so that a caller can store them
// (per employer) and give them back. Values are whole numbers or lists of them joined by ','.
std::string TextPerechi(const std::map<std::string, std::string>& perechi);
std::map<std::string, std::string> PerechiDinText(std::string_view text);
// A whole number from a stored value; false when it is none.
bool IntregDinText(std::string_view text, int& iValoare);
// The stored whole numbers (column indices, -1 or more) named by chei; false when any is
// missing or is none.
bool ColoaneDinPerechi(const std::map<std::string, std::string>& perechi,
                       std::initializer_list<std::pair<const char*, int*>> chei);
