#pragma once
// The annexes of the five law tables: the nominal table that the methodological norms of each
// law prescribe with the employer's monthly claim. An annex prints what the table shows: the
// person rows and totals as the month holds them, not recomputed.

#include "month/LawRules.h"
#include "print/Tiparire.h"

namespace month {
class Month;
}

namespace anexe {

enum class Rezultat {
    Document,     // composed, to be shown
    AltJudet,     // the Art. 93^4 annex exists only for county code "21"
    FaraPersoane, // no row of the table qualifies for printing
};

struct Anexa {
    Rezultat rezultat = Rezultat::Document;
    tiparire::Document doc;
    int iPersoane = 0; // rows printed
};

// The annex of the month's table for the employer a on the given day.
Anexa Compose(const month::Month& m, lawrules::Tabel tabel, const tiparire::Angajator& a,
              const platform::DateTime& azi);

// The message of an annex that is not printed; empty for a document.
std::string Mesaj(Rezultat rezultat);

} // namespace anexe
