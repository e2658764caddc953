/*
 * Finds and reads the columns of a monthly timesheet. First the header row with a CNP column is
 * located. Then a norm column and one column per day are recognised from whole numbers 1..31,
 * dates of the working month, or texts such as "Ziua 5". When that row has no day columns, the row
 * below is tried as the second line of a two-line header. ExtragePontaj then reads each person's
 * daily norm (6, 7 or 8) and day codes through the code table, keeping a row's first problem. The
 * chosen columns can be written to text and read back.
 */
#include "tabular/ImportPontaj.h"

#include <cmath>

namespace {

// Header keys, as CheieAntet gives them, of the daily norm column.
constexpr std::string_view kCheiNorma[] = {"norma",    "normazilnica", "nrorenorma",
                                           "orenorma", "normaore",     "normaorezi",
                                           "orezi",    "normadelucru"};

// Gives -1 for text that is not a whole number.
int Intreg(std::string_view s) {
    int v = 0;
    return IntregDinText(s, v) ? v : -1;
}

// A date written day first ("01.03.2024", "1/3/2024", "01-03-2024") or year first
// ("2024-03-01"), as YYYYMMDD; 0 when the text is none.
int DataText(std::string_view s) {
    // Splits at '.', '/' or '-' into three parts, mixed separators included. After the loop, a
    // lies past the end only when the third part ran to the end of the text, so "1.3.2024.5" is
    // refused. "01.03.2024" gives 20240301, and "1.3.24" gives 0 because no part has four digits.
    std::string_view parti[3];
    std::size_t n = 0, a = 0;
    for (std::size_t i = 0; i <= s.size() && n < 3; ++i)
        if (i == s.size() || s[i] == '.' || s[i] == '/' || s[i] == '-') {
            parti[n++] = s.substr(a, i - a);
            a = i + 1;
        }
    if (n != 3 || a <= s.size() || !DoarCifre(parti[0]) || !DoarCifre(parti[1]) ||
        !DoarCifre(parti[2]))
        return 0;
    int y = 0, m = Intreg(parti[1]), d = 0;
    if (parti[0].size() == 4) {
        y = Intreg(parti[0]);
        d = Intreg(parti[2]);
    } else if (parti[2].size() == 4) {
        y = Intreg(parti[2]);
        d = Intreg(parti[0]);
    } else {
        return 0;
    }
    return m >= 1 && m <= 12 && d >= 1 && d <= 31 ? y * 10000 + m * 100 + d : 0;
}

// The day a header cell names: 1..31, 0 when it names none, -1 (with the reason) for a date of
// another month.
int ZiDinAntet(const Celula& c, int iAn, int iLuna, std::string& strMotiv) {
    int iData = 0;
    // A numeric header counts only as a whole number 1..31; 5.5 or 32 gives 0.
    if (c.tip == Celula::Tip::Numar)
        return c.fNumar >= 1 && c.fNumar <= 31 && c.fNumar == std::floor(c.fNumar)
                   ? static_cast<int>(c.fNumar)
                   : 0;
    if (c.tip == Celula::Tip::Data) {
        iData = c.iData;
    } else if (c.tip == Celula::Tip::Text) {
        std::string_view t = c.strText;
        // Text is trimmed and tried as a date first. Otherwise its key loses a "ziua", "zi" or "z"
        // prefix that digits follow: "Ziua 05" becomes "ziua05", then "05", then day 5. Three
        // digits or more give 0.
        while (!t.empty() && t.front() == ' ')
            t.remove_prefix(1);
        while (!t.empty() && t.back() == ' ')
            t.remove_suffix(1);
        iData = DataText(t);
        if (!iData) {
            std::string k = CheieAntet(t);
            for (std::string_view p : {"ziua", "zi", "z"})
                if (k.rfind(p, 0) == 0 && DoarCifre(std::string_view(k).substr(p.size()))) {
                    k.erase(0, p.size());
                    break;
                }
            const int d = DoarCifre(k) && k.size() <= 2 ? Intreg(k) : 0;
            return d >= 1 && d <= 31 ? d : 0;
        }
    }
    if (!iData)
        return 0;
    // The date must be in the working month. For example, 20240301 / 100 = 202403, which matches
    // 2024*100 + 3 for March 2024.
    if (iData / 100 != iAn * 100 + iLuna) {
        strMotiv = "coloana are ca antet data " + Celula::FromData(iData).Afisare() +
                   ", care nu este din luna de lucru " + std::to_string(iLuna) + "/" +
                   std::to_string(iAn) + "; alegeti fisierul lunii de lucru";
        return -1;
    }
    return iData % 100;
}

// The day columns of a header row; false (eroare set) for a date of another month or a day
// headed twice. gasite counts the day columns found.
bool ZileDinAntet(const RandTabel& antet, int iAn, int iLuna, ColoanePontaj& c, int& gasite,
                  EroareTabel& eroare) {
    // Unfilled day slots must be negative, so a day already assigned is reported with its earlier
    // column, 1-based. Header cells that name no day are skipped, and the first problem ends the
    // scan.
    gasite = 0;
    for (std::size_t i = 0; i < antet.celule.size(); ++i) {
        const Celula& cel = antet.celule[i];
        std::string strMotiv;
        const int d = ZiDinAntet(cel, iAn, iLuna, strMotiv);
        if (d < 0) {
            eroare.poz = cel.poz;
            eroare.strMesaj = strMotiv;
            return false;
        }
        if (d == 0)
            continue;
        int& col = c.zile[static_cast<std::size_t>(d - 1)];
        if (col >= 0) {
            eroare.poz = cel.poz;
            eroare.strMesaj = "ziua " + std::to_string(d) + " are doua coloane (si coloana " +
                              std::to_string(col + 1) + ")";
            return false;
        }
        col = static_cast<int>(i);
        ++gasite;
    }
    return true;
}

// Drops spaces and tabs and upper-cases ASCII letters: " co " becomes "CO".
std::string Litere(std::string_view s) {
    std::string out;
    for (char ch : s)
        if (ch != ' ' && ch != '\t')
            out += ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
    return out;
}

// The timesheet code of a day cell; false with the reason when it is none.
bool CodZi(const Celula& c, const CoduriPontaj& coduri, std::string& strCod,
           std::string& strMotiv) {
    // Text is normalised and looked up in coduri, and a match is replaced by its normalised value.
    // So "co" with the default table becomes "-1". "X" is taken as it is. Anything else must read
    // as a whole number from -4 to 24, so "7.5" and "25" are refused.
    std::string text;
    if (c.tip == Celula::Tip::Text) {
        text = Litere(c.strText);
        const auto it = coduri.find(text);
        if (it != coduri.end())
            text = Litere(it->second);
    }
    if (text == "X") {
        strCod = text;
        return true;
    }
    double f = 0;
    const NumarCitit r = c.tip == Celula::Tip::Text ? CitesteNumarText(text, f) : NumarCelula(c, f);
    if (r == NumarCitit::Ok && f == std::floor(f) && f >= -4 && f <= 24) {
        strCod = std::to_string(static_cast<int>(f));
        return true;
    }
    strMotiv = "codul \"" + c.Afisare() +
               "\" nu este un cod de pontaj (ore 1..24, 0, -1..-4, X sau un cod din tabelul de "
               "coduri)";
    return false;
}

} // namespace

// 2024 and 2000 give February 29 days and 1900 gives 28. A month outside 1..12 gives 0.
int ZileInLuna(int iAn, int iLuna) {
    static constexpr int kZile[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (iLuna < 1 || iLuna > 12)
        return 0;
    const bool bBisect = (iAn % 4 == 0 && iAn % 100 != 0) || iAn % 400 == 0;
    return kZile[iLuna - 1] + (iLuna == 2 && bBisect ? 1 : 0);
}

// Keys are written as Litere leaves codes (upper case, no spaces), since CodZi looks them up in
// that form.
CoduriPontaj CoduriPontajImplicite() {
    return {{"CO", "-1"}, {"CM", "-2"}, {"AN", "0"}, {"NE", "0"},
            {"CFP", "0"}, {"L", "X"},   {"LI", "X"}};
}

std::string TextColoane(const ColoanePontaj& c) {
    std::string zile;
    // Every day slot is written, unset ones included, in day order, so ColoaneDinText can read
    // them back by position.
    for (int z : c.zile) {
        if (!zile.empty())
            zile += ',';
        zile += std::to_string(z);
    }
    return TextPerechi({{"antet", std::to_string(c.iLinieAntet)},
                        {"cnp", std::to_string(c.iCnp)},
                        {"nume", std::to_string(c.iNume)},
                        {"prenume", std::to_string(c.iPrenume)},
                        {"norma", std::to_string(c.iNorma)},
                        {"zile", zile}});
}

// Values are read into a fresh ColoanePontaj, and c changes only when everything reads. Each day
// value must be -1 or more, and a value left over after the last day slot fails.
bool ColoaneDinText(std::string_view text, ColoanePontaj& c) {
    const std::map<std::string, std::string> p = PerechiDinText(text);
    ColoanePontaj n;
    if (!ColoaneDinPerechi(p, {{"antet", &n.iLinieAntet},
                               {"cnp", &n.iCnp},
                               {"nume", &n.iNume},
                               {"prenume", &n.iPrenume},
                               {"norma", &n.iNorma}}) ||
        !p.count("zile"))
        return false;
    std::string_view lista = p.at("zile");
    for (int& z : n.zile) {
        // Without a further comma, the value runs to the end of the list, and the min below keeps
        // the prefix removal within it.
        const std::size_t comma = std::min(lista.find(','), lista.size());
        if (!IntregDinText(lista.substr(0, comma), z) || z < -1)
            return false;
        lista.remove_prefix(std::min(comma + 1, lista.size()));
    }
    if (!lista.empty())
        return false;
    c = n;
    return true;
}

bool GasesteColoanePontaj(const Tabel& tabel, int iAn, int iLuna, ColoanePontaj& coloane,
                          EroareTabel& eroare) {
    // Reset first, so the day slots start unset for ZileDinAntet.
    coloane = ColoanePontaj{};
    const RandTabel* pAntet = AntetPersoane(tabel, coloane, eroare);
    if (!pAntet)
        return false;
    const RandTabel& antet = *pAntet;
    // The header's index in tabel.randuri, so the stored row after it can be found.
    const int r = static_cast<int>(pAntet - tabel.randuri.data());
    coloane.iNorma = ColoanaCuAntet(antet, kCheiNorma);
    int gasite = 0;
    if (!ZileDinAntet(antet, iAn, iLuna, coloane, gasite, eroare))
        return false;
    const RandTabel* doi = static_cast<std::size_t>(r + 1) < tabel.randuri.size()
                               ? &tabel.randuri[static_cast<std::size_t>(r + 1)]
                               : nullptr;
    const Celula* cnpDoi = doi ? doi->La(coloane.iCnp) : nullptr;
    // The second line is tried only when the first has no day at all and the next row's CNP cell
    // is missing or empty. If it holds days, person rows start below it, and a norm column is
    // taken from it only when the first line has none.
    if (gasite == 0 && doi && (!cnpDoi || cnpDoi->Goala())) {
        // A two-line header: the days under a caption that spans them (the line below holds no
        // person: its CNP cell is empty).
        if (!ZileDinAntet(*doi, iAn, iLuna, coloane, gasite, eroare))
            return false;
        if (gasite > 0) {
            coloane.iLinieAntet = doi->iLinie;
            if (coloane.iNorma < 0)
                coloane.iNorma = ColoanaCuAntet(*doi, kCheiNorma);
        }
    }
    if (gasite == 0) {
        eroare.poz = Pozitie{antet.iLinie, 0};
        eroare.strMesaj = "nu are coloanele zilelor lunii (antete 1..31 sau datele lunii)";
        return false;
    }
    return true;
}

std::vector<RandPontaj> ExtragePontaj(const Tabel& tabel, const ColoanePontaj& coloane,
                                      const CoduriPontaj& coduri, int iAn, int iLuna) {
    // Days in the working month; day columns past it are allowed only for "X".
    const int iZile = ZileInLuna(iAn, iLuna);
    return RanduriPersoane<RandPontaj>(tabel, coloane, [&](const RandTabel& rand, RandPontaj& p) {
        std::string strMotiv;
        bool bDate = false;
        // Any non-empty norm cell makes the row count as holding data, even when it is refused.
        if (const Celula* c = rand.La(coloane.iNorma); c && !c->Goala()) {
            bDate = true;
            double f = 0;
            const NumarCitit r = NumarCelula(*c, f);
            if (r == NumarCitit::Ok && (f == 6 || f == 7 || f == 8))
                p.iNorma = static_cast<int>(f);
            else
                p.Refuza(c->poz, r == NumarCitit::Ok
                                     ? "norma " + c->Afisare() + " nu este 6, 7 sau 8"
                                     : "norma: " + MotivNumar(r, c->Afisare()));
        }
        // All 31 day slots are checked. In a 28-day February, day 30 holding "X" is accepted but
        // not stored, while "8" refuses the row. Refuza keeps the first reason, so later cells
        // never replace it.
        for (int d = 1; d <= 31; ++d) {
            const Celula* c = rand.La(coloane.zile[static_cast<std::size_t>(d - 1)]);
            if (!c || c->Goala())
                continue;
            bDate = true;
            ZiPontaj zi;
            zi.poz = c->poz;
            if (!CodZi(*c, coduri, zi.strCod, strMotiv))
                p.Refuza(c->poz, "ziua " + std::to_string(d) + ": " + strMotiv);
            else if (d > iZile && zi.strCod != "X")
                p.Refuza(c->poz, "ziua " + std::to_string(d) + " nu exista in luna de lucru");
            else if (d <= iZile)
                p.zile[static_cast<std::size_t>(d - 1)] = std::move(zi);
        }
        // True when any norm or day cell held something; PastreazaRand decides from this and the
        // CNP whether the row is kept.
        return bDate;
    });
}
