/*
 * Copies a month's tables and figures into the DateDecont that the settlement document is built
 * from. DateDinLuna fills each field in turn. Every table goes through Foaie, which sizes a
 * GridTexts, and Set, which writes one cell, so each table helper only decides where each text
 * lands. The person lookup it installs keeps a pointer to the month's conventions, so the Month
 * must outlive every call of findPerson.
 */
#include "exchange/FoiDecont.h"

#include "month/Month.h"
#include "month/RepartizareSubventii.h"

namespace {

// Allocates R+1 rows of C+1 empty texts, so indices run 0..R and 0..C; Foaie(7, 3) gives 8 rows of
// 4 cells.
GridTexts Foaie(int R, int C) {
    GridTexts g;
    g.R = R;
    g.C = C;
    g.cells.assign(static_cast<size_t>(R + 1), std::vector<std::string>(static_cast<size_t>(C + 1)));
    return g;
}

// Indexing is unchecked: r must lie in 0..R and c in 0..C of the grid that Foaie made.
void Set(GridTexts& g, int r, int c, std::string text) {
    g.cells[static_cast<size_t>(r)][static_cast<size_t>(c)] = std::move(text);
}

GridTexts Sumar(const month::Month& m) {
    GridTexts g = Foaie(7, 3);
    // Summary row r comes from randuri[r - 1], so RandCount must not exceed 7; column 2 takes
    // fRecuperat and column 3 takes fRestituit.
    for (int r = 1; r <= RandCount; ++r) {
        const SumeRand& s = m.Summary().randuri[static_cast<size_t>(r - 1)];
        Set(g, r, 2, TextSuma(s.fRecuperat));
        Set(g, r, 3, TextSuma(s.fRestituit));
    }
    // Row 7 is always "0" in both columns, and it is written after the loop, so it wins over any
    // summary row placed there.
    Set(g, 7, 2, "0");
    Set(g, 7, 3, "0");
    return g;
}

// Rows 0 and 1 are the header; day d is column 3 + d; the six totals close the row.
GridTexts Pontaj(const month::Month& m) {
    const month::Pontaj& p = m.Timesheet();
    const int D = m.Luna().iZile;
    // There is one row more than persons because persons start at row 2: with 3 persons the last
    // one is row 4, which equals R. With D = 31 there are 40 columns: day 31 sits in column 34 and
    // the totals in columns 35 to 40.
    GridTexts g = Foaie(p.Count() + 1, D + 9);
    for (int i = 0; i < p.Count(); ++i) {
        const month::RandPontaj& r = p.Rand(i);
        const int row = i + 2;
        Set(g, row, 0, std::to_string(i + 1));
        Set(g, row, 1, r.strCnpLung);
        Set(g, row, 2, r.strCnp);
        Set(g, row, 3, r.strNume);
        for (int d = 1; d <= D; ++d)
            Set(g, row, d + 3, r.Zi(d));
        Set(g, row, D + 4, month::Text(r.max));
        Set(g, row, D + 5, r.strNorma);
        Set(g, row, D + 6, month::Text(r.lucrate));
        Set(g, row, D + 7, month::Text(r.cbfs));
        Set(g, row, D + 8, month::Text(r.cass));
        Set(g, row, D + 9, month::Text(r.nol));
    }
    return g;
}

GridTexts Stat(const month::Month& m) {
    const month::StatDePlata& p = m.Payroll();
    // One row per person starting at row 1, with nine columns in the order of the cells array
    // below.
    GridTexts g = Foaie(p.Count(), 9);
    for (int i = 0; i < p.Count(); ++i) {
        const month::RandStat& r = p.Rand(i);
        const std::string cells[] = {r.strCnpLung,       r.strCnp,
                                     r.strNume,          month::Text(r.nol),
                                     month::Text(r.ore), r.strVenit,
                                     r.strVenitConventie, r.strVenitCbfs,
                                     r.strSemnatura};
        for (int c = 1; c <= 9; ++c)
            Set(g, i + 1, c, cells[c - 1]);
    }
    return g;
}

GridTexts Lege(const month::Month& m, lawrules::Tabel tabel) {
    const month::TabelLege& t = m.LawTable(tabel);
    const int C = static_cast<int>(t.Def().coloane.size());
    // Person rows come first, then the total rows: with 5 persons and 2 total rows, the totals
    // fill rows 6 and 7.
    GridTexts g = Foaie(t.Count() + t.RanduriTotal(), C);
    for (int i = 0; i < t.Count(); ++i)
        for (int c = 1; c <= C; ++c)
            Set(g, i + 1, c, t.Celula(i, c));
    for (int k = 0; k < t.RanduriTotal(); ++k)
        for (int c = 1; c <= C; ++c)
            Set(g, t.Count() + 1 + k, c, t.TextTotal(k, c));
    return g;
}

} // namespace

DateDecont DateDinLuna(const month::Month& m) {
    DateDecont d;
    d.strCIF = m.Key().strCIF;
    d.iAn = m.Key().iAn;
    d.iLuna = m.Key().iLuna;
    d.fFS = m.FS();
    d.fTCAD = m.TCAD();
    d.iCodUnic = m.CodUnic();
    d.sumar = Sumar(m);
    d.pontaj = Pontaj(m);
    d.stat = Stat(m);
    d.art80 = Lege(m, lawrules::Tabel::Art80);
    d.art85 = Lege(m, lawrules::Tabel::Art85);
    d.l116 = Lege(m, lawrules::Tabel::L116);
    d.l72 = Lege(m, lawrules::Tabel::L72);
    d.art934 = Lege(m, lawrules::Tabel::Art93_4);
    // Each constant is looked up for the month's own year and month.
    d.fSMB = m.Constanta("SMB", d.iAn, d.iLuna);
    d.fSMN = m.Constanta("SMN", d.iAn, d.iLuna);
    d.fISR = m.Constanta("ISR", d.iAn, d.iLuna);
    d.fProcAngajator = m.Constanta("PROC_ANGAJATOR", d.iAn, d.iLuna);
    d.fZileLuc = m.Constanta("ZILELUC", d.iAn, d.iLuna);
    const month::ConventiiLuna* pConventii = &m.Conventii();
    // When the CNP is not among the month's conventions, the lambda returns false and leaves both
    // output strings untouched.
    d.findPerson = [pConventii](const std::string& strCNP, std::string& strIdMa,
                                std::string& strIdPers) {
        const __tagDATECONVENTIIANGAJATOR* p = pConventii->Find(strCNP);
        if (!p)
            return false;
        strIdMa = (*p)[slot::ID_MA];
        strIdPers = (*p)[slot::ID_PERS];
        return true;
    };
    return d;
}
