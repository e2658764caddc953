/*
 * Finds the CNP and income columns of a payroll table by their headers and reads each person's
 * gross and CBFS income from the lines below. GasesteColoaneStat (or ColoaneDinText) fixes the
 * columns first. ExtrageStat then calls Suma once per amount column of each line, and Suma records
 * any refusal on the row it is given.
 */
#include "tabular/ImportStat.h"

namespace {

// Header texts that mark the gross income column, written as lowercase words run together; the
// CBFS list below is built the same way.
constexpr std::string_view kCheiVenit[] = {
    "venitbrut",           "brut",         "salariubrut",
    "venitbrutrealizat",   "totalbrut",    "totalvenitbrut",
    "salariubrutrealizat", "brutrealizat", "venitbrutaferentnol"};
constexpr std::string_view kCheiCbfs[] = {
    "cbfs",   "venitbrutcbfs",       "venitbrutaferentcbfs",
    "cmcbfs", "concediumedicalcbfs", "venitbrutaferentcbfsinperioadaconventiei"};

// An amount of the row; false (and the row refused) when it is there but is no amount.
bool Suma(const RandTabel& rand, int iCol, const char* szCe, double& f, Pozitie& poz,
          bool& bPrezent, RandStat& p) {
    // The position defaults to the 1-based column where the cell would stand, so a missing amount
    // can still be shown at its place.
    bPrezent = false;
    poz = Pozitie{rand.iLinie, iCol + 1};
    const Celula* c = rand.La(iCol);
    if (!c || c->Goala())
        return true;
    bPrezent = true;
    poz = c->poz;
    const NumarCitit r = NumarCelula(*c, f);
    if (r != NumarCitit::Ok) {
        p.Refuza(poz, std::string(szCe) + ": " + MotivNumar(r, c->Afisare()));
        return false;
    }
    if (f < 0) {
        p.Refuza(poz, std::string(szCe) + " nu poate fi negativ (" + c->Afisare() + ")");
        return false;
    }
    return true;
}

} // namespace

std::string TextColoane(const ColoaneStat& c) {
    return TextPerechi({{"antet", std::to_string(c.iLinieAntet)},
                        {"cnp", std::to_string(c.iCnp)},
                        {"nume", std::to_string(c.iNume)},
                        {"prenume", std::to_string(c.iPrenume)},
                        {"venit", std::to_string(c.iVenit)},
                        {"cbfs", std::to_string(c.iCbfs)}});
}

bool ColoaneDinText(std::string_view text, ColoaneStat& c) {
    // Parsed into a fresh value so that c stays as it was when the text is refused.
    ColoaneStat n;
    if (!ColoaneDinPerechi(PerechiDinText(text), {{"antet", &n.iLinieAntet},
                                                  {"cnp", &n.iCnp},
                                                  {"nume", &n.iNume},
                                                  {"prenume", &n.iPrenume},
                                                  {"venit", &n.iVenit},
                                                  {"cbfs", &n.iCbfs}}))
        return false;
    c = n;
    return true;
}

bool GasesteColoaneStat(const Tabel& tabel, ColoaneStat& coloane, EroareTabel& eroare) {
    coloane = ColoaneStat{};
    const RandTabel* antet = AntetPersoane(tabel, coloane, eroare);
    if (!antet)
        return false;
    coloane.iVenit = ColoanaCuAntet(*antet, kCheiVenit);
    coloane.iCbfs = ColoanaCuAntet(*antet, kCheiCbfs);
    if (coloane.iVenit < 0) {
        eroare.poz = Pozitie{antet->iLinie, 0};
        eroare.strMesaj = "nu are o coloana cu venitul brut (antet \"Venit brut\")";
        return false;
    }
    return true;
}

std::vector<RandStat> ExtrageStat(const Tabel& tabel, const ColoaneStat& coloane) {
    return RanduriPersoane<RandStat>(tabel, coloane, [&](const RandTabel& rand, RandStat& p) {
        bool bVenit = false;
        // Suma's result is not needed here: a bad amount is already refused on p, and bVenit is
        // true even then, so the line still counts as holding an amount.
        Suma(rand, coloane.iVenit, "venitul brut", p.fVenit, p.pozVenit, bVenit, p);
        if (coloane.iCbfs >= 0)
            Suma(rand, coloane.iCbfs, "venitul brut CBFS", p.fCbfs, p.pozCbfs, p.bCbfs, p);
        // A missing income is reported only on a line with a CNP; a line without one gets no such
        // reason from here.
        if (!bVenit && !p.strCnp.empty())
            p.Refuza(p.pozVenit, "lipseste venitul brut");
        return bVenit || p.bCbfs;
    });
}
