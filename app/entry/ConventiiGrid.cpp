/*
 * Shapes the month's conventions for display and for the month's record. The column table fixes
 * the order and the hidden flag of the 27 columns, and CitesteRand turns one fetched row into 27
 * texts in that order, plus a record filled from the same texts. InterogheazaConventii runs the
 * month's query and hands each row to a callback. PregatesteGrid and FormateazaGrid set up the
 * grid before and after the rows are placed.
 */
#include "entry/ConventiiGrid.h"

#include "core/ConstanteNecesare.h"
#include "core/Database.h"
#include "core/ValueFunctions.h"
#include "widgets/XSimGrid.h"

#include <cstdio>

namespace conventii {

// Index i is grid column i + 1 and cell c[i] of CitesteRand. The six hidden entries are CIF, CNP
// and four codes, each code kept beside its description column.
const std::array<Coloana, kColCount> kColoane = {{
    {"CIF", true},
    {"CNP", true},
    {"CNP_CORECT", false},
    {"NUME", false},
    {"PRENUME", false},
    {"ID_PERS", false},
    {"STARE_PERS", true},
    {"STARE PERS", false},
    {"DATA_STARE", false},
    {"INFO_STARE", false},
    {"DATA_PENS", false},
    {"DATA_ANG", false},
    {"CATEGORIE_PERS", true},
    {"CATEGORIE PERS", false},
    {"ID_MA", false},
    {"TIP_MA", true},
    {"TIP MA", false},
    {"DATA_START", false},
    {"DATA_SFARSIT", false},
    {"DOC_NR", false},
    {"DOC_DATA", false},
    {"STARE_MA", true},
    {"STARE MA", false},
    {"DOC_NUME_PERS", false},
    {"DOC_NUME_FUNCTIE", false},
    {"TIPCM", false},
    {"SUMA_BAZA_CALCUL_L116", false},
}};

namespace {

std::string Intreg(const core::Statement& st, const char* szColoana) {
    return std::to_string(st.GetInt64(szColoana));
}

// Rounded to whole units; adding 0.0 turns a negative zero into 0, so "-0" is never printed.
std::string Suma(const core::Statement& st, const char* szColoana) {
    char sz[64];
    std::snprintf(sz, sizeof sz, "%.0f", Rotunjire(st.GetDouble(szColoana), 0) + 0.0);
    return sz;
}

} // namespace

// NULL gives an empty text; otherwise year-month-day, with month and day zero-padded to two
// digits, so month 3, day 5 prints as ...-03-05.
std::string TextData(const core::Statement& st, const char* szColoana) {
    if (st.IsNull(szColoana))
        return {};
    const core::Date d = st.GetDate(szColoana);
    char sz[32];
    std::snprintf(sz, sizeof sz, "%d-%02d-%02d", d.year, d.month, d.day);
    return sz;
}

// Each result owns its own record. The record takes its fields from the cell texts already built,
// so grid and record hold the same text for every shared field.
RandConventie CitesteRand(const core::Statement& st) {
    RandConventie r;
    auto& c = r.celule;
    c[0] = st.GetText("CIF");
    c[1] = Intreg(st, "CNP");
    c[2] = Intreg(st, "CNP_CORECT");
    c[3] = st.GetText("NUME");
    c[4] = st.GetText("PRENUME");
    c[5] = Intreg(st, "ID_PERS");
    c[6] = Intreg(st, "STARE_PERS");
    c[7] = st.GetText("DESC_STARE_PERS");
    c[8] = TextData(st, "DATA_STARE");
    c[9] = st.GetText("INFO_STARE");
    c[10] = TextData(st, "DATA_PENS");
    c[11] = TextData(st, "DATA_ANG");
    c[12] = st.GetText("CATEGORIE_PERS");
    // The category column shown beside the hidden code repeats the code itself; no description is
    // read for it.
    c[13] = c[12];
    c[14] = Intreg(st, "ID_MA");
    c[15] = Intreg(st, "TIP_MA");
    c[16] = st.GetText("DESC_TIP_MA");
    c[17] = TextData(st, "DATA_START");
    c[18] = TextData(st, "DATA_SFARSIT");
    c[19] = st.GetText("DOC_NR");
    c[20] = TextData(st, "DOC_DATA");
    c[21] = Intreg(st, "STARE_MA");
    c[22] = st.GetText("DESC_STARE_MA");
    c[23] = st.GetText("DOC_NUME_PERS");
    c[24] = st.GetText("DOC_NUME_FUNCTIE");
    c[25] = Intreg(st, "TIPCM");
    c[26] = Suma(st, "SUMA_BAZA_CALCUL_L116");

    r.pRecord = std::make_unique<__tagDATECONVENTIIANGAJATOR>();
    auto& s = *r.pRecord;
    s[slot::CNP] = c[1];
    s[slot::CNP_CORECT] = c[2];
    s[slot::NUME] = c[3];
    s[slot::PRENUME] = c[4];
    s[slot::ID_PERS] = c[5];
    s[slot::DATA_START] = c[17];
    s[slot::DATA_SFARSIT] = c[18];
    s[slot::DATA_PENS] = c[10];
    s[slot::DATA_ANG] = c[11];
    s[slot::CATEGORIE_PERS] = c[12];
    s[slot::ID_MA] = c[14];
    s[slot::TIP_MA] = c[15];
    s[slot::STARE_MA] = c[21];
    s[slot::STARE_PERS] = c[6];
    s[slot::TIPCM] = c[25];
    s[slot::SUMA_BAZA_CALCUL_L116] = c[26];
    s[slot::DOC_NR] = c[19];
    s[slot::DOC_DATA] = c[20];
    return r;
}

// The month is passed as its first day. fn runs once per fetched row, while the statement still
// stands on that row.
void InterogheazaConventii(core::Statement& st, const std::string& strCIF, int iAnul, int iLuna,
                           const std::function<void(const core::Statement&)>& fn) {
    st.Execute(SelectConventiiLuna("A.*,B.stare AS DESC_STARE_PERS, C.tip_ma as DESC_TIP_MA, "
                                   "D.STARE AS DESC_STARE_MA"),
               {strCIF, core::Date{iAnul, iLuna, 1}});
    while (st.Fetch())
        fn(st);
}

// Titles go in row 0, columns 1 through kColCount, in the table's order.
void PregatesteGrid(CXSimGrid& g) {
    g.Clear(3);
    g.InsertCols(1, kColCount);
    for (int c = 1; c <= kColCount; ++c)
        g.SetCellText(0, c, kColoane[static_cast<size_t>(c - 1)].szTitlu);
}

// The lock is applied only when there are data rows; an empty grid stays unlocked.
void FormateazaGrid(CXSimGrid& g) {
    g.AutoFitColumns(0, 1, g.GetRowCount(), g.GetColCount());
    for (int c = 1; c <= kColCount; ++c)
        if (kColoane[static_cast<size_t>(c - 1)].bAscunsa)
            g.SetColWidth(c, 0);
    if (g.GetRowCount() > 0)
        g.SetLocked(CXSimGrid::ScopeGrid, 0, 0, true);
}

} // namespace conventii
