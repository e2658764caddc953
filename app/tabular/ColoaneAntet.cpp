/*
 * Finds the header row of a table of persons and its CNP, name and first-name columns, then reads
 * each data row into a RandPersoanaImport. Header texts are compared through CheieAntet, a key
 * with case, blanks, punctuation and Romanian diacritics removed, so different spellings of a
 * header meet the same key list. AntetPersoane must run first: its column indices feed
 * CitestePersoana for each row, and PastreazaRand then decides from the person read whether the
 * row is kept, dropped as a total, or kept but refused. Small helpers read numbers and turn a map
 * of strings into "k=v;k=v" text and back.
 */
#include "tabular/ColoaneAntet.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// The search for a header row looks this far down: past a title, a date and an empty line.
constexpr std::size_t kRanduriTitlu = 20;

// The base letter of a Romanian letter written as the two UTF-8 bytes a, b; 0 for another.
char LiteraDeBaza(unsigned char a, unsigned char b) {
    // Joins the two bytes into one value to switch on; the cedilla forms of s and t map to the
    // same letters as the comma-below forms.
    switch (a << 8 | b) {
    case 0xC482: // Ă
    case 0xC483: // ă
    case 0xC382: // Â
    case 0xC3A2: // â
        return 'a';
    case 0xC38E: // Î
    case 0xC3AE: // î
        return 'i';
    case 0xC898: // Ș
    case 0xC899: // ș
    case 0xC59E: // Ş
    case 0xC59F: // ş
        return 's';
    case 0xC89A: // Ț
    case 0xC89B: // ț
    case 0xC5A2: // Ţ
    case 0xC5A3: // ţ
        return 't';
    default:
        return 0;
    }
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

} // namespace

// For example, "Nume și prenume" gives "numesiprenume" and "CNP:" gives "cnp". A mapped two-byte
// letter consumes both bytes; any other non-ASCII byte is dropped.
std::string CheieAntet(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 'A' && c <= 'Z')
            out += static_cast<char>(c - 'A' + 'a');
        else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            out += static_cast<char>(c);
        else if (c >= 0x80 && i + 1 < s.size()) {
            if (const char base = LiteraDeBaza(c, static_cast<unsigned char>(s[i + 1]))) {
                out += base;
                ++i;
            }
        }
    }
    return out;
}

// Considers only text cells and returns the first column whose key equals any of chei, or -1 when
// none does.
int ColoanaCuAntet(const RandTabel& antet, std::span<const std::string_view> chei) {
    for (std::size_t i = 0; i < antet.celule.size(); ++i) {
        const Celula& c = antet.celule[i];
        if (c.tip != Celula::Tip::Text)
            continue;
        const std::string cheie = CheieAntet(c.strText);
        for (std::string_view k : chei)
            if (cheie == k)
                return static_cast<int>(i);
    }
    return -1;
}

// Searches only the first kRanduriTitlu rows; the first row holding any CNP key is taken as the
// header.
int RandCuAntet(const Tabel& tabel, std::span<const std::string_view> chei) {
    for (std::size_t r = 0; r < tabel.randuri.size() && r < kRanduriTitlu; ++r)
        if (ColoanaCuAntet(tabel.randuri[r], chei) >= 0)
            return static_cast<int>(r);
    return -1;
}

// The result points into tabel.randuri and is valid while tabel is unchanged. Only the CNP column
// is required; the name columns are -1 when absent.
const RandTabel* AntetPersoane(const Tabel& tabel, ColoanePersoana& coloane, EroareTabel& eroare) {
    eroare = EroareTabel{};
    eroare.strFisier = tabel.strFisier;
    eroare.strFoaie = tabel.strFoaie;
    coloane = ColoanePersoana{};
    const int r = RandCuAntet(tabel, kCheiCnp);
    if (r < 0) {
        eroare.strMesaj = "nu are o coloana cu antetul CNP in primele randuri";
        return nullptr;
    }
    const RandTabel& antet = tabel.randuri[static_cast<std::size_t>(r)];
    coloane.iLinieAntet = antet.iLinie;
    coloane.iCnp = ColoanaCuAntet(antet, kCheiCnp);
    coloane.iNume = ColoanaCuAntet(antet, kCheiNume);
    coloane.iPrenume = ColoanaCuAntet(antet, kCheiPrenume);
    return &antet;
}

bool DoarCifre(std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool CitesteCnp(const Celula& c, std::string& strCnp, std::string& strMotiv) {
    strCnp.clear();
    if (c.tip == Celula::Tip::Numar) {
        // Integers from 1e12 up to, but not including, 1e13 have exactly 13 digits, so a CNP
        // stored as a number passes. A code that starts with 0 would have lost that digit and is
        // refused.
        if (c.fNumar >= 1e12 && c.fNumar < 1e13 && c.fNumar == std::floor(c.fNumar)) {
            strCnp = std::to_string(static_cast<long long>(c.fNumar));
            return true;
        }
        strMotiv = "CNP-ul " + c.Afisare() + " nu are 13 cifre";
        return false;
    }
    // An empty cell succeeds with an empty CNP, leaving the decision to PastreazaRand.
    if (c.tip == Celula::Tip::Gol)
        return true;
    if (c.tip != Celula::Tip::Text) {
        strMotiv = "celula CNP contine data " + c.Afisare() + ", nu un cod numeric personal";
        return false;
    }
    std::string_view t = Trim(c.strText);
    if (!t.empty() && t.front() == '\'')
        t.remove_prefix(1); // a spreadsheet's mark for digits kept as text
    if (t.empty())
        return true;
    if (t.size() != 13 || !DoarCifre(t)) {
        strMotiv = "CNP-ul \"" + std::string(t) + "\" nu are 13 cifre";
        return false;
    }
    strCnp.assign(t);
    return true;
}

// A date cell is never accepted as a number; text goes to CitesteNumarText.
NumarCitit NumarCelula(const Celula& c, double& fValoare) {
    fValoare = 0;
    switch (c.tip) {
    case Celula::Tip::Gol:
        return NumarCitit::Gol;
    case Celula::Tip::Numar:
        fValoare = c.fNumar;
        return NumarCitit::Ok;
    case Celula::Tip::Data:
        return NumarCitit::Invalid;
    case Celula::Tip::Text:
        break;
    }
    return CitesteNumarText(c.strText, fValoare);
}

// Uses a prefix test, so "Total general", keyed "totalgeneral", marks a total row.
bool EsteRandTotal(const RandTabel& rand) {
    for (const Celula& c : rand.celule)
        if (c.tip == Celula::Tip::Text && CheieAntet(c.strText).rfind("total", 0) == 0)
            return true;
    return false;
}

std::string TextPerechi(const std::map<std::string, std::string>& perechi) {
    std::string out;
    for (const auto& [k, v] : perechi)
        out += (out.empty() ? "" : ";") + k + "=" + v;
    return out;
}

// "a=1; b = 2;x" gives {a:"1", b:"2"}. Pieces without '=' are skipped, a repeated key keeps its
// last value, and a value keeps any further '='.
std::map<std::string, std::string> PerechiDinText(std::string_view text) {
    std::map<std::string, std::string> perechi;
    while (!text.empty()) {
        const std::size_t semi = std::min(text.find(';'), text.size());
        const std::string_view p = text.substr(0, semi);
        const std::size_t eq = p.find('=');
        if (eq != std::string_view::npos)
            perechi[std::string(Trim(p.substr(0, eq)))] = std::string(Trim(p.substr(eq + 1)));
        text.remove_prefix(std::min(semi + 1, text.size()));
    }
    return perechi;
}

// Rejects "", "12x" and "+3", and an out-of-range value through ec.
bool IntregDinText(std::string_view text, int& iValoare) {
    const auto r = std::from_chars(text.data(), text.data() + text.size(), iValoare);
    return !text.empty() && r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// Every key must be present and hold a whole number of at least -1, the value ColoanaCuAntet
// returns for a missing column. It stops at the first failure, leaving earlier targets already
// written.
bool ColoaneDinPerechi(const std::map<std::string, std::string>& perechi,
                       std::initializer_list<std::pair<const char*, int*>> chei) {
    for (const auto& [k, v] : chei) {
        const auto it = perechi.find(k);
        if (it == perechi.end() || !IntregDinText(it->second, *v) || *v < -1)
            return false;
    }
    return true;
}

namespace {

// Uses the cell's displayed text, trimmed; a row without that cell gives an empty string.
std::string TextCelula(const RandTabel& rand, int iCol) {
    const Celula* c = rand.La(iCol);
    return c ? std::string(Trim(c->Afisare())) : std::string();
}

} // namespace

void CitestePersoana(const RandTabel& rand, int iCnp, int iNume, int iPrenume,
                     RandPersoanaImport& p) {
    p.iLinie = rand.iLinie;
    // The column of the position counts from 1, so column index 0 is reported as column 1.
    p.pozCnp = Pozitie{rand.iLinie, iCnp + 1};
    std::string strMotiv;
    if (const Celula* c = rand.La(iCnp); c && !CitesteCnp(*c, p.strCnp, strMotiv))
        p.Refuza(p.pozCnp, strMotiv);
    p.strNume = TextCelula(rand, iNume);
    const std::string strPrenume = TextCelula(rand, iPrenume);
    if (!strPrenume.empty())
        p.strNume += (p.strNume.empty() ? "" : " ") + strPrenume;
}

bool PastreazaRand(const RandTabel& rand, bool bDate, RandPersoanaImport& p) {
    if (p.strCnp.empty() && EsteRandTotal(rand))
        return false; // "Total" may stand in the CNP column itself
    if (!p.strCnp.empty() || p.problema)
        return true;
    // Without bDate a row with no CNP and no problem is dropped; with it, the row is kept and
    // refused as having no CNP.
    if (!bDate)
        return false;
    p.Refuza(p.pozCnp, "randul nu are CNP");
    return true;
}
