/*
 * Loads one employer's conventions for a working month from the database. For each convention it
 * keeps the 27 page texts next to a record holding the slots that later passes read. Citeste
 * clears everything, then hands each fetched row to Add, which appends the record and its texts at
 * the same position and calls Indexeaza, so the list, the texts and both indexes stay in step only
 * while Add is the way in. Lookups by key (the CNP slot) or by ID_MA fold letter case and answer
 * with the first convention in list order. Find also keeps a cursor on the record after its last
 * hit.
 */
#include "month/ConventiiLuna.h"

#include "core/ConstanteNecesare.h"
#include "core/Database.h"
#include "core/ValueFunctions.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace month {
namespace {

// Integer column written as plain decimal text, e.g. 42 becomes "42".
std::string Intreg(const core::Statement& st, const char* szColoana) {
    return std::to_string(st.GetInt64(szColoana));
}

std::string Suma(const core::Statement& st, const char* szColoana) {
    char sz[64];
    // Adding 0.0 turns a negative zero coming out of the rounding into positive zero, so the text
    // reads "0" rather than "-0".
    std::snprintf(sz, sizeof sz, "%.0f", Rotunjire(st.GetDouble(szColoana), 0) + 0.0);
    return sz;
}

// A date as the page and the record show it: "%d-%02d-%02d", empty for a missing date.
std::string TextData(const core::Statement& st, const char* szColoana) {
    if (st.IsNull(szColoana))
        return {};
    const core::Date d = st.GetDate(szColoana);
    // A date outside four-digit years or the usual month and day ranges takes the printf path, so
    // a year such as 12345 or a month 0 is written out in full instead of being squeezed into the
    // fixed ten characters.
    if (d.year < 0 || d.year > 9999 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31) {
        char sz[48];
        std::snprintf(sz, sizeof sz, "%d-%02d-%02d", d.year, d.month, d.day);
        return sz;
    }
    // "YYYY-MM-DD" without printf: several dates of every convention of the month.
    std::string t = "0000-00-00";
    // Fills the year's four digits right to left: 2024 puts 4, 2, 0, 2 at positions 3, 2, 1, 0; a
    // year below 1000 keeps leading zeros, so 987 gives "0987".
    for (int i = 3, y = d.year; i >= 0; --i, y /= 10)
        t[static_cast<size_t>(i)] = static_cast<char>('0' + y % 10);
    t[5] = static_cast<char>('0' + d.month / 10);
    t[6] = static_cast<char>('0' + d.month % 10);
    t[8] = static_cast<char>('0' + d.day / 10);
    t[9] = static_cast<char>('0' + d.day % 10);
    return t;
}

} // namespace

// Folds each byte with std::tolower, so only single-byte letters change: "Ab1" becomes "ab1".
std::string CheieIndex(const std::string& strCheie) {
    std::string s = strCheie;
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The cursor is reset with the indexes, so a Find after reloading never starts from a position
// left by the previous list.
void ConventiiLuna::Clear() {
    m_lista.Clear();
    m_celule.clear();
    m_dupaCheie.clear();
    m_primulCheii.clear();
    m_iUrmator = 0;
    m_dupaIdMa.clear();
}

void ConventiiLuna::Add(std::unique_ptr<__tagDATECONVENTIIANGAJATOR> pRecord, Celule celule) {
    m_lista.Add(std::move(pRecord));
    m_celule.push_back(std::move(celule));
    // The record just appended is the last one, and Indexeaza grows m_primulCheii up to that
    // position.
    Indexeaza(m_lista.GetCount() - 1);
}

void ConventiiLuna::Indexeaza(int i) {
    __tagDATECONVENTIIANGAJATOR* rec = m_lista.GetAt(i);
    // The first convention of a key or of an ID_MA answers for it, as a scan in list order would.
    if (m_primulCheii.size() <= static_cast<size_t>(i))
        m_primulCheii.resize(static_cast<size_t>(i) + 1, nullptr);
    // emplace succeeds only for a key not yet indexed, so a later duplicate leaves its
    // m_primulCheii entry null and Find never returns it; an empty key is not indexed at all.
    if (!(*rec)[slot::CNP].empty() && m_dupaCheie.emplace(CheieIndex((*rec)[slot::CNP]), i).second)
        m_primulCheii[static_cast<size_t>(i)] = rec;
    // Same first-wins rule for ID_MA, which GetDocument reads; an empty ID_MA is left out.
    if (!(*rec)[slot::ID_MA].empty())
        m_dupaIdMa.emplace(CheieIndex((*rec)[slot::ID_MA]), i);
}

__tagDATECONVENTIIANGAJATOR* ConventiiLuna::Find(const std::string& strCnpLung) const {
    if (strCnpLung.empty())
        return nullptr;
    // A key without capitals (a personal code is digits) is its own index key: no copy.
    const bool bMici = std::none_of(strCnpLung.begin(), strCnpLung.end(), [](char c) {
        return std::isupper(static_cast<unsigned char>(c));
    });
    // Fast path: when the record after the last hit is the first of its key and matches ignoring
    // case, it is returned without hashing; asking for rows 0, 1, 2 in list order hits the cursor
    // each time.
    const int urmator = m_iUrmator;
    if (static_cast<size_t>(urmator) < m_primulCheii.size() &&
        m_primulCheii[static_cast<size_t>(urmator)]) {
        __tagDATECONVENTIIANGAJATOR* rec = m_primulCheii[static_cast<size_t>(urmator)];
        const std::string& cheie = (*rec)[slot::CNP];
        if (cheie.size() == strCnpLung.size() &&
            std::equal(cheie.begin(), cheie.end(), strCnpLung.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            })) {
            m_iUrmator = urmator + 1;
            return rec;
        }
    }
    // Hash fallback; the cursor then moves past the record found, so a run of lookups in list
    // order returns to the fast path.
    const auto it = m_dupaCheie.find(bMici ? strCnpLung : CheieIndex(strCnpLung));
    if (it == m_dupaCheie.end())
        return nullptr;
    m_iUrmator = it->second + 1;
    return m_primulCheii[static_cast<size_t>(it->second)];
}

bool ConventiiLuna::GetDocument(const std::string& strIdMA, std::string& strDocNr,
                                std::string& strDocData) const {
    strDocNr.clear();
    strDocData.clear();
    // An empty ID_MA counts as absent and is never looked up.
    const auto it = strIdMA.empty() ? m_dupaIdMa.end() : m_dupaIdMa.find(CheieIndex(strIdMA));
    if (it == m_dupaIdMa.end())
        return false;
    const __tagDATECONVENTIIANGAJATOR& rec = Record(it->second);
    strDocNr = rec[slot::DOC_NR];
    strDocData = rec[slot::DOC_DATA];
    return true;
}

void ConventiiLuna::Citeste(core::Statement& st, const std::string& strCIF, int iAn, int iLuna) {
    // Clearing first means a repeated read never mixes the rows of two months.
    Clear();
    // The same persons the checks before a new month look at.
    st.Execute(SelectConventiiLuna("A.*,B.stare AS DESC_STARE_PERS, C.tip_ma as DESC_TIP_MA, "
                                   "D.STARE AS DESC_STARE_MA"),
               {strCIF, core::Date{iAn, iLuna, 1}});
    // Each row gives 27 texts in page order, then the record copies the texts its slots need.
    while (st.Fetch()) {
        Celule c;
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
        // Column 13 repeats the category text of column 12.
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

        // Only these slots are filled from the row; the descriptions and state texts stay in the
        // cells alone.
        auto rec = std::make_unique<__tagDATECONVENTIIANGAJATOR>();
        auto& s = *rec;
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
        // The cells are moved last, after every text the record needs has been copied from them.
        Add(std::move(rec), std::move(c));
    }
}

} // namespace month
