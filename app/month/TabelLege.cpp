/*
 * Builds and computes one law table's person rows and totals. Adauga makes a row from a
 * conventions record, filling each column from its source; PreiaOre then copies the record's
 * hours, and the Law 72 days where the table has them, into the row; Calculeaza fills the amount
 * cells from the scheme's rule; Totalizeaza reads the amount cells back into the totals that
 * TextTotal shows. Cells are reached by role through the definition's Col, a 1-based column number
 * that the code treats as absent when it is 0.
 */
#include "month/TabelLege.h"

#include "core/ConventiiCache.h"
#include "month/ValoriDetaliu.h"

#include <set>

namespace month {

using lawtable::Rol;
using lawtable::Schema;
using lawtable::Sursa;

namespace {
// Returned by reference for any cell out of range, so it has to outlive every caller that holds
// the reference.
const std::string kGol;

// An optional amount as a cell text: an absent amount shows as an empty cell.
std::string Suma(const std::optional<double>& f) {
    return f ? detaliu::Format0(*f) : std::string();
}
} // namespace

const std::string& TabelLege::Celula(int i, Rol rol) const {
    return Celula(i, m_def->Col(rol));
}

// iCol is 1-based; 0, or any column past the row's cells, gives the shared empty string instead of
// indexing out of range.
const std::string& TabelLege::Celula(int i, int iCol) const {
    const RandLege& r = Rand(i);
    return iCol >= 1 && iCol <= static_cast<int>(r.celule.size())
               ? r.celule[static_cast<size_t>(iCol - 1)]
               : kGol;
}

// Expects the table to have a column for rol: the 1-based column number becomes the 0-based index
// into the cells.
std::string& TabelLege::CelulaRol(RandLege& r, Rol rol) {
    return r.celule[static_cast<size_t>(m_def->Col(rol) - 1)];
}

// A k outside the total rows gives an empty text; column 2 always carries the row's label from the
// definition, whatever the scheme.
std::string TabelLege::TextTotal(int k, int iCol) const {
    if (k < 0 || k >= RanduriTotal())
        return {};
    if (iCol == 2)
        return m_def->totaluri[static_cast<size_t>(k)].szEticheta;
    const int iSuma = m_def->Col(Rol::Suma), iPlatit = m_def->Col(Rol::Platit);
    if (m_def->CuScutire()) {
        // A1 and the paid total; C1; A1 + C1.
        if (k == 0 && iCol == iSuma)
            return Suma(m_totaluri.A1);
        if (k == 0 && iCol == iPlatit)
            return Suma(m_totaluri.platit);
        if (k == 1 && iCol == iPlatit)
            return Suma(m_totaluri.C1);
        if (k == 2 && iCol == iPlatit)
            return Suma(m_totaluri.total);
        return {};
    }
    // Tables without an exemption show a single amount, the plain sum, on the first total row
    // only.
    return k == 0 && iCol == iSuma ? Suma(m_totaluri.suma) : std::string();
}

// Keyed by the person's CNP, so a person with several rows counts once, the last row's reason
// winning; the map also orders the result by CNP.
std::vector<std::string> TabelLege::Motive() const {
    std::map<std::string, std::string> dupaCheie;
    for (const RandLege& r : m_randuri)
        if (r.pRecord && !r.strMotiv.empty())
            dupaCheie[(*r.pRecord)[slot::CNP]] = r.strMotiv;
    std::vector<std::string> motive;
    // Two persons with the same reason give one line, kept at the first CNP that has it.
    std::set<std::string> vazute;
    for (const auto& [cheie, motiv] : dupaCheie)
        if (vazute.insert(motiv).second)
            motive.push_back(motiv);
    return motive;
}

// Slot columns copy the record's field as text, Gol columns stay empty; the cells are taken once
// here and later changed by PreiaOre and Calculeaza.
void TabelLege::Adauga(__tagDATECONVENTIIANGAJATOR& rec) {
    RandLege r;
    r.pRecord = &rec;
    // One cell per defined column, so celule[c] is grid column c + 1.
    r.celule.resize(m_def->coloane.size());
    for (size_t c = 0; c < m_def->coloane.size(); ++c) {
        const lawtable::Coloana& col = m_def->coloane[c];
        switch (col.sursa) {
        case Sursa::Slot:
            r.celule[c] = rec[col.iSlot];
            break;
        case Sursa::Nume:
            r.celule[c] = rec[slot::NUME] + " " + rec[slot::PRENUME];
            break;
        case Sursa::DataDoc:
            r.celule[c] = lawrules::DataAfisata(rec[slot::DOC_DATA]);
            break;
        case Sursa::Tasca:
            r.celule[c] = lawrules::Tasca(rec[slot::DOC_DATA]);
            break;
        case Sursa::Gol:
            break;
        }
    }
    m_randuri.push_back(std::move(r));
}

// The Ore cell takes the record's text as it is; the Zile cell changes only when ZileL72 yields a
// value, otherwise it keeps what it showed.
void TabelLege::PreiaOre(RandLege& r) {
    if (!r.pRecord)
        return;
    const std::string& strOre = (*r.pRecord)[slot::ORE_LUCRATE_IN_CONVENTIE];
    CelulaRol(r, Rol::Ore) = strOre;
    if (m_def->Col(Rol::Zile)) {
        const auto zile = lawrules::ZileL72(lawrules::CitesteInt(strOre),
                                            lawrules::CitesteInt((*r.pRecord)[slot::NORMA]));
        if (zile)
            CelulaRol(r, Rol::Zile) = std::to_string(*zile);
    }
}

void TabelLege::Calculeaza(RandLege& r, int iAn, int iLuna, const lawrules::Constanta& cs) {
    if (!r.pRecord)
        return; // a person the month's conventions do not hold keeps what the row shows
    const __tagDATECONVENTIIANGAJATOR& rec = *r.pRecord;
    lawrules::Persoana p;
    // The category comes from the row's cell, so the rule sees the category as the table shows it.
    p.strCategorie = CelulaRol(r, Rol::Categorie);
    p.strDataStart = rec[slot::DATA_START];
    p.strDataAng = rec[slot::DATA_ANG];
    p.iNOL = lawrules::CitesteInt(rec[slot::NOL]);
    p.iOre = lawrules::CitesteInt(rec[slot::ORE_LUCRATE_IN_CONVENTIE]);
    p.iNorma = lawrules::CitesteInt(rec[slot::NORMA]);
    p.fSalariuConventie = lawrules::CitesteDouble(rec[slot::SUMA_BAZA_CALCUL_L116]);

    lawrules::Suma s;
    switch (m_def->schema) {
    case Schema::Art80:
        s = lawrules::SumaArt80(p, iAn, iLuna, cs);
        break;
    case Schema::Art85:
        s = lawrules::SumaArt85(p, iAn, iLuna, cs);
        break;
    case Schema::BazaSMN:
        s = lawrules::SumaBazaSMN(p, cs);
        break;
    case Schema::L72:
        s = lawrules::SumaL72(p, iAn, iLuna, cs);
        break;
    }
    // Baza and Platit are written only when the table has those columns; Suma is written for every
    // scheme.
    if (m_def->Col(Rol::Baza))
        CelulaRol(r, Rol::Baza) = Suma(s.fBaza);
    CelulaRol(r, Rol::Suma) = Suma(s.fSuma);
    if (m_def->Col(Rol::Platit))
        CelulaRol(r, Rol::Platit) = detaliu::Format0(lawrules::SumaPlatita(
            rec[slot::VENIT_BRUT_IN_CONVENTIE], rec[slot::VENIT_BRUT_CBFS_CONV]));
    // Replaced on every computation, so the reason always belongs to the latest result.
    r.strMotiv = s.strMotiv;
}

// The amounts are read back from the cell texts, so the totals follow what the table shows,
// whether loaded or computed.
std::pair<double, double> TabelLege::Totalizeaza(bool bFaraRotunjire) {
    const int iSuma = m_def->Col(Rol::Suma);
    if (m_def->CuScutire()) {
        const int iPlatit = m_def->Col(Rol::Platit), iTasca = m_def->Col(Rol::Tasca),
                  iCategorie = m_def->Col(Rol::Categorie);
        std::vector<lawrules::RandScutire> rows;
        rows.reserve(m_randuri.size());
        for (const RandLege& r : m_randuri)
            rows.push_back({lawrules::CitesteDouble(r.celule[static_cast<size_t>(iSuma - 1)]),
                            lawrules::CitesteDouble(r.celule[static_cast<size_t>(iPlatit - 1)]),
                            r.celule[static_cast<size_t>(iTasca - 1)],
                            r.celule[static_cast<size_t>(iCategorie - 1)]});
        // Every row's amount, paid amount, Tasca and category go to CalculTotaluri; the flag
        // selects the Art. 85 variant.
        const lawrules::TotaluriScutire t =
            lawrules::CalculTotaluri(rows, m_def->schema == Schema::Art85, bFaraRotunjire);
        m_totaluri.A1 = t.A1;
        m_totaluri.platit = t.P;
        m_totaluri.C1 = t.C1;
        m_totaluri.total = t.A1 + t.C1;
        // The exemption first and the subsidy second: (C1, A1).
        return {t.C1, t.A1};
    }
    // Tables without an exemption: the subsidy is the plain sum of the amount cells and the
    // exemption is 0.
    double fSubventie = 0;
    for (const RandLege& r : m_randuri)
        fSubventie += lawrules::CitesteDouble(r.celule[static_cast<size_t>(iSuma - 1)]);
    m_totaluri.suma = fSubventie;
    return {0, fSubventie};
}

} // namespace month
