#pragma once
// The monthly declaration of contributions (D112) that every payroll program files with the tax
// authority, read for what the settlement can take from it: per insured person the gross income
// realised, the hours worked and the daily norm, summed over the person's B1 rows (a person
// with two employment contracts has two).
//
// Only the names below are read; the rest of the declaration (contributions, sick-leave
// certificates, the employer's totals) is left alone. The names follow the declaration's
// published layout:
//   declaratieUnica             the document (attributes luna_r, an_r: the month declared)
//   asigurat                    one insured person: cnpAsig, numeAsig, prenAsig
//   asiguratB1                  one employment of that person (section B.1 of the annex):
//     B1_4                      the daily norm in hours ("ore norma zilnica")
//     B1_5                      the gross income realised in the month ("venit brut realizat",
//                               what the employer's total B_brutSalarii adds up)
//     B1_6                      the hours worked in the month ("numar ore lucrate")
// Should a revision of the layout move a value, only this table changes.

#include "tabular/Tabel.h"

#include <string>
#include <string_view>
#include <vector>

struct NumeD112 {
    const char* szDocument = "declaratieUnica";
    const char* szLuna = "luna_r";
    const char* szAn = "an_r";
    const char* szAsigurat = "asigurat";
    const char* szCnp = "cnpAsig";
    const char* szNume = "numeAsig";
    const char* szPrenume = "prenAsig";
    const char* szRandB1 = "asiguratB1";
    const char* szNorma = "B1_4";
    const char* szVenit = "B1_5";
    const char* szOre = "B1_6";
};
inline constexpr NumeD112 kNumeD112{};

struct AsiguratD112 {
    std::string strCnp;
    std::string strNume; // numeAsig and prenAsig, one blank between
    double fVenit = 0;
    double fOre = 0;
    double fNorma = 0;
    int iRanduri = 0; // B1 rows summed
    Pozitie poz;      // line and column of the person's first element in the file
};

struct DeclaratieD112 {
    int iAn = 0, iLuna = 0; // the month declared; 0 when the document does not say
    // One entry per CNP, in the order of first appearance; a CNP the document lists twice
    // (each time with its own rows) is summed into its first entry.
    std::vector<AsiguratD112> asigurati;
};

// On failure eroare names the first problem: a file that cannot be read or decoded, XML that
// is not well-formed (a file cut short), a document that is no D112, a value that is no number.
bool CitesteD112(const std::string& strCale, DeclaratieD112& decl, EroareTabel& eroare,
                 const NumeD112& nume = kNumeD112);
bool CitesteD112Text(std::string_view bytes, const std::string& strFisier, DeclaratieD112& decl,
                     EroareTabel& eroare, const NumeD112& nume = kNumeD112);
