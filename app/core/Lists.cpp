/*
 * Holds in memory the reference lists read from the database (counties, legal holidays, system
 * constants per month, application options) and a list of distinct texts, along with the
 * case-insensitive comparison and trimming they share. Each Load runs its SELECT through loadRows,
 * which hands every row to a lambda that builds a record and appends it to the list's owned
 * vector. Lookups then scan that vector without querying again. Operations that report failure
 * clear the list's last error on entry and set it when they fail, so a caller checks GetLastError
 * after an empty or sentinel result. Add, CompleteazaAnul and Update write in a transaction of
 * their own; Update changes the record in memory after its commit, and CompleteazaAnul reads its
 * whole list again.
 */
#include "core/Lists.h"

#include "core/Database.h"
#include "core/DbOperation.h"
#include "core/SarbatoriLegale.h"
#include "core/TraceLog.h"
#include "core/ValueFunctions.h"

#include <QDate>
#include <QString>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>

namespace core {
// Compares byte by byte while both texts are ASCII, which needs no conversion. Texts of different
// byte length, or with any byte of 0x80 or above, go to the Unicode comparison below. A mismatch
// between two ASCII bytes ends the comparison at once, since every byte before it already matched.
bool EqualsNoCase(const std::string& a, const std::string& b) {
    bool ascii = a.size() == b.size();
    for (size_t i = 0; ascii && i < a.size(); ++i) {
        const auto ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
        if (ca >= 0x80 || cb >= 0x80)
            ascii = false;
        else if (std::tolower(ca) != std::tolower(cb))
            return false;
    }
    // Still true only when the sizes matched and every byte pair was ASCII and equal ignoring
    // case, so this returns true.
    if (ascii)
        return a.size() == b.size();
    // Letters outside ASCII (ş, ă, î, ţ and their capitals) fold through Unicode's case
    // folding; a folded text may have another length in bytes than the original.
    return QString::compare(QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size())),
                            QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size())),
                            Qt::CaseInsensitive) == 0;
}

// ASCII-only text is lowercased byte by byte, so "Ion" gives "ion". Anything else goes through
// Qt's Unicode case folding, whose output may have a different byte length from the input.
std::string FoldCase(const std::string& s) {
    if (std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        std::string out(s);
        for (char& c : out)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return out;
    }
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())).toCaseFolded().toStdString();
}

// Strips spaces, tabs, carriage returns and line feeds from both ends; empty or all-blank input
// gives "". For example, "  ab \n" has b = 2 and e = 3, so substr(2, 2) is "ab".
std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}
} // namespace core

using core::EqualsNoCase;

namespace {
// Runs a list's SELECT in a transaction of its own and hands every row to fn; on a database
// error sets the list's last error to the trace line (already logged) and returns false.
bool loadRows(core::Database& db, const char* sql, const char* signature, std::string& lastError,
              const std::function<void(core::Statement&)>& fn) {
    std::string err;
    if (core::RunLogged(
            db, signature,
            [&](core::Statement& st) {
                // Each fetched row reaches fn while the statement is positioned on it, so fn must
                // read its columns there and then.
                st.Execute(sql);
                while (st.Fetch())
                    fn(st);
            },
            core::TransactionMode::ReadOnly, core::LockResolution::Wait, &err))
        return true;
    lastError = core::ErrorLine(signature, err);
    return false;
}

// Without a default database an operation fails as it would on a database error.
} // namespace

// Clears only the last error, not the records, so a second call appends the counties again after
// the first ones.
bool _NJudete::Load(core::Database& db) {
    m_strLastError.clear();
    return loadRows(db, "SELECT * FROM JUDETE", "Judete::Load()", m_strLastError,
                    [this](core::Statement& st) {
                        auto r = std::make_unique<__tagJudete>();
                        r->strCod = st.GetText("COD_JUDET");
                        r->strJudet = st.GetText("JUDET");
                        r->strSimbol = st.GetText("SIMBOL");
                        m_records.push_back(std::move(r));
                    });
}

// An index outside 0..GetCount()-1 gives "" and the last error "Pozitie invalida". Since a stored
// value may itself be empty, only the last error tells the two cases apart; GetJudet and GetSimbol
// follow the same rule.
std::string _NJudete::GetCod(int i) {
    m_strLastError.clear();
    if (auto* r = At(i))
        return r->strCod;
    m_strLastError = "Pozitie invalida";
    return {};
}
std::string _NJudete::GetJudet(int i) {
    m_strLastError.clear();
    if (auto* r = At(i))
        return r->strJudet;
    m_strLastError = "Pozitie invalida";
    return {};
}
std::string _NJudete::GetSimbol(int i) {
    m_strLastError.clear();
    if (auto* r = At(i))
        return r->strSimbol;
    m_strLastError = "Pozitie invalida";
    return {};
}
// Returns the code of the first county whose name matches ignoring case, diacritics included, or
// "" when none does. Being const, it leaves the last error untouched.
std::string _NJudete::GetCodJudet(const std::string& strJudet) const {
    for (auto& r : m_records)
        if (EqualsNoCase(r->strJudet, strJudet))
            return r->strCod;
    return {};
}
// The reverse lookup, from code to name, with the same first-match and empty-result rules.
std::string _NJudete::GetNumeJudet(const std::string& strCod) const {
    for (auto& r : m_records)
        if (EqualsNoCase(r->strCod, strCod))
            return r->strJudet;
    return {};
}

// ---------------------------------------------------------------------------------------------

bool _NZileNelucratoare::Load(core::Database& db) {
    // Clear empties the list first, so each Load replaces the holidays rather than adding to them;
    // CompleteazaAnul relies on this when it reads the list again.
    Clear();
    return loadRows(db, "SELECT * FROM ATN_SARBATORI_LEGALE ", "_NZileNelucratoare::Load()",
                    m_strLastError, [this](core::Statement& st) {
                        auto r = std::make_unique<__tagSarbatori>();
                        // The DATA column is split into year, month and day so that the lookups
                        // below compare plain integers.
                        core::Date d = st.GetDate("DATA");
                        r->iAn = d.year;
                        r->iLuna = d.month;
                        r->iZi = d.day;
                        r->strDenumire = st.GetText("SARBATOARE");
                        m_records.push_back(std::move(r));
                    });
}

namespace {
// Labels the trace lines and the last error of Add.
const char* const kAddSignature =
    "_NZileNelucratoare::Add(CString strAN, CString strLN, CString strZI, CString strDes)";
}

// Add does not touch the list in memory, on success or on failure; the new day shows there only
// after Load.
bool _NZileNelucratoare::Add(core::Database& db, const std::string& strAN, const std::string& strLN,
                             const std::string& strZI, const std::string& strDes) {
    m_strLastError.clear();
    const char* signature = kAddSignature;
    // Blanks around each part are dropped before parsing, so " 7" is read as 7.
    const std::string an = core::Trim(strAN), ln = core::Trim(strLN), zi = core::Trim(strZI);
    const std::string des = core::Trim(strDes);
    std::string err;
    if (core::RunLogged(
            db, signature,
            [&](core::Statement& st) {
                // The date is bound as a date, so a part that is not a whole number ("01x") is
                // refused here rather than stored as some other day.
                int y = 0, m = 0, z = 0;
                QDate date;
                // If ParseInt rejects any part, date stays default-constructed and invalid. A
                // month of 2 with a day of 30 also gives an invalid QDate, so both cases are
                // refused below.
                if (core::ParseInt(an, y) && core::ParseInt(ln, m) && core::ParseInt(zi, z))
                    date = QDate(y, m, z);
                if (!date.isValid())
                    throw core::DbError("Data invalida: " + an + "-" + ln + "-" + zi);
                core::Date d{date.year(), date.month(), date.day()};
                // Deleting the day first means a second Add for the same date replaces its name
                // instead of adding a second row.
                st.Execute("DELETE FROM ATN_SARBATORI_LEGALE WHERE DATA = ?", {d});
                st.Execute("INSERT INTO ATN_SARBATORI_LEGALE (DATA,SARBATOARE) VALUES (?, ?)",
                           {d, des});
            },
            core::TransactionMode::ReadWrite, core::LockResolution::Wait, &err))
        return true;
    m_strLastError = core::ErrorLine(signature, err);
    return false;
}

bool _NZileNelucratoare::IsSarbatoare(int iAn, int iLuna, int iZi) const {
    // For example, year 12, month 3, day 7 gives 120000 + 300 + 7 = 120307. Months up to 12 and
    // days up to 31 fit in the lower four digits, so two valid dates share a key only when they
    // are the same day.
    const int key = iAn * 10000 + iLuna * 100 + iZi;
    for (auto& r : m_records)
        if (r->iAn * 10000 + r->iLuna * 100 + r->iZi == key)
            return true;
    return false;
}

bool _NZileNelucratoare::IsZiNelucratoare(int iAn, int iLuna, int iZi) const {
    QDate d(iAn, iLuna, iZi);
    // Qt numbers days from Monday = 1, so 6 and 7 are Saturday and Sunday. An invalid date skips
    // this test and is checked against the holidays alone.
    if (d.isValid() && d.dayOfWeek() >= 6)
        return true;
    return IsSarbatoare(iAn, iLuna, iZi);
}

int _NZileNelucratoare::GetZileLucratoare(const DataZi& start, const DataZi& end) const {
    // Counts only within one month: a start and end in different months or years, or a start day
    // after the end day, give 0.
    if (start.iAn != end.iAn || start.iLuna != end.iLuna || start.iZi > end.iZi)
        return 0;
    int n = 0;
    // Both ends are counted; for example, days 1 to 7 holding one weekend and no holiday give 5.
    for (int z = start.iZi; z <= end.iZi; ++z)
        if (!IsZiNelucratoare(start.iAn, start.iLuna, z))
            ++n;
    return n;
}

// Scans every record; a year with even one stored holiday counts as present.
bool _NZileNelucratoare::AreAnul(int iAn) const {
    for (auto& r : m_records)
        if (r->iAn == iAn)
            return true;
    return false;
}

bool _NZileNelucratoare::CompleteazaAnul(core::Database& db, int iAn, int* pAdaugate) {
    m_strLastError.clear();
    // The year in the signature tells apart the log lines of different years.
    const std::string signature =
        "_NZileNelucratoare::CompleteazaAnul(int iAn) [" + std::to_string(iAn) + "]";
    int adaugate = 0;
    std::string err;
    // The count and the inserts share one transaction: the year is filled whole or not at all.
    const bool ok = core::RunLogged(
        db, signature,
        [&](core::Statement& st) {
            // Counts every row from month 1 day 1 to month 12 day 31 of the year.
            st.Execute("SELECT COUNT(*) AS NR FROM ATN_SARBATORI_LEGALE WHERE DATA BETWEEN ? AND ?",
                       {core::Date{iAn, 1, 1}, core::Date{iAn, 12, 31}});
            // A year that already has any row, or a count that returns no row, leaves the lambda
            // with nothing inserted and adaugate still 0.
            if (!st.Fetch() || st.GetInt64("NR") > 0)
                return;
            // The count's cursor is closed before the same statement runs the inserts.
            st.Close();
            for (const __tagSarbatori& s : SarbatoriLegale(iAn)) {
                st.Execute("INSERT INTO ATN_SARBATORI_LEGALE (DATA,SARBATOARE) VALUES (?, ?)",
                           {core::Date{s.iAn, s.iLuna, s.iZi}, s.strDenumire});
                ++adaugate;
            }
        },
        core::TransactionMode::ReadWrite, core::LockResolution::Wait, &err);
    // On failure *pAdaugate is left unchanged.
    if (!ok) {
        m_strLastError = core::ErrorLine(signature, err);
        return false;
    }
    if (pAdaugate)
        *pAdaugate = adaugate;
    // Nothing stored means the list in memory is still current, so there is no log line and no
    // reload.
    if (adaugate == 0)
        return true;
    core::WriteLog("Sarbatorile legale ale anului " + std::to_string(iAn) +
                   " au fost calculate si salvate: " + std::to_string(adaugate));
    // Returns the result of the reload, which replaces the whole list through Load's Clear.
    return Load(db);
}

// ---------------------------------------------------------------------------------------------

bool _NConstanteSistem::Load(core::Database& db) {
    Clear();
    return loadRows(db, "SELECT * FROM ATN_CS ", "_NConstanteSistem::Load(int iAnul, int iLuna)",
                    m_strLastError, [this](core::Statement& st) {
                        auto r = std::make_unique<__tagCS>();
                        r->iAn = st.GetInt("AN");
                        r->iLuna = st.GetInt("LN");
                        r->strCS = st.GetText("CS");
                        r->fValoare = st.GetDouble("VALOARE");
                        m_records.push_back(std::move(r));
                    });
}

// Matches year and month exactly and the name ignoring case; the first match wins. A constant
// stored as -1.0 looks like a missing one, so only the last error tells which happened.
double _NConstanteSistem::GetValoare(const std::string& strCS, int iAn, int iLuna) {
    m_strLastError.clear();
    for (auto& r : m_records)
        if (r->iAn == iAn && r->iLuna == iLuna && EqualsNoCase(r->strCS, strCS))
            return r->fValoare;
    m_strLastError = "Constanta de sistem negasita";
    return -1.0;
}

// ---------------------------------------------------------------------------------------------

bool _NOptiuniApp::Load(core::Database& db) {
    Clear();
    return loadRows(db, "SELECT * FROM ATO_OPTIUNI ", "_NOptiuniApp::Load()", m_strLastError,
                    [this](core::Statement& st) {
                        auto r = std::make_unique<__tagOptiuniApp>();
                        r->strParametru = st.GetText("PARAMETRU");
                        r->strValoare = st.GetText("VALOARE");
                        r->strDescriere = st.GetText("DESCRIERE");
                        m_records.push_back(std::move(r));
                    });
}

// Gives the index of the first option whose name matches ignoring case, or -1 when none does.
// Update uses it to find the record it changes in memory.
int _NOptiuniApp::Find(const std::string& strParametru) const {
    for (size_t i = 0; i < m_records.size(); ++i)
        if (EqualsNoCase(m_records[i]->strParametru, strParametru))
            return static_cast<int>(i);
    return -1;
}

// An unknown option and an empty value both give ""; being const, it sets no last error.
std::string _NOptiuniApp::GetValoare(const std::string& strParametru) const {
    int i = Find(strParametru);
    return i < 0 ? std::string() : m_records[static_cast<size_t>(i)]->strValoare;
}

namespace {
// 64 bytes hold the message for any int value.
std::string badPosition(int i) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "Pozitia %d este invalida.", i);
    return buf;
}
} // namespace

// An invalid index is named in the last error; for example, -1 gives "Pozitia -1 este invalida."
std::string _NOptiuniApp::GetParametru(int i) {
    m_strLastError.clear();
    if (auto* r = At(i))
        return r->strParametru;
    m_strLastError = badPosition(i);
    return {};
}
std::string _NOptiuniApp::GetValoare(int i) {
    m_strLastError.clear();
    if (auto* r = At(i))
        return r->strValoare;
    m_strLastError = badPosition(i);
    return {};
}
std::string _NOptiuniApp::GetDescriere(int i) {
    m_strLastError.clear();
    if (auto* r = At(i))
        return r->strDescriere;
    m_strLastError = badPosition(i);
    return {};
}

bool _NOptiuniApp::Update(core::Database& db, const std::string& strParametru,
                          const std::string& strValoare) {
    m_strLastError.clear();
    core::Transaction tr(db);
    try {
        tr.Start();
        core::Statement st(tr);
        // The UPDATE runs before the option is looked up in memory; when the lookup fails, the
        // rollback below undoes it.
        st.Execute("UPDATE ATO_OPTIUNI SET VALOARE = ? WHERE PARAMETRU = ?",
                   {strValoare, strParametru});
        int i = Find(strParametru);
        // An option missing from memory, or one whose row has gone from the table, is not
        // updated: reporting success there would leave the user believing a value was kept.
        if (i < 0 || st.RowsAffected() == 0) {
            tr.Rollback();
            // With i < 0 the last error stays empty; only a known option whose row is missing gets
            // a message.
            if (i >= 0)
                m_strLastError = "Parametrul " + strParametru + " nu exista in baza de date.";
            return false;
        }
        // The commit comes before the record in memory changes, so memory never takes a value the
        // database did not keep.
        tr.Commit();
        m_records[static_cast<size_t>(i)]->strValoare = strValoare;
        return true;
    } catch (const core::DbError& e) {
        // Rollback may itself throw once the connection has failed. That exception is swallowed so
        // the original error is the one reported and logged.
        try {
            tr.Rollback();
        } catch (...) {
        }
        m_strLastError =
            std::string("[ERR][_NOptiuniApp::Update(CString strParametru, CString strValoare)] "
                        "oo-->> ") +
            e.what();
        core::WriteLog(m_strLastError);
        return false;
    }
}

// ---------------------------------------------------------------------------------------------

bool CListaUnica::Add(const std::string& strText) {
    // Duplicates are judged on the trimmed, case-folded text, while the trimmed text keeps its own
    // case. For example, after "Ana", " ANA " returns false and is not stored.
    std::string t = core::Trim(strText);
    if (!m_folded.insert(core::FoldCase(t)).second)
        return false;
    m_items.push_back(std::move(t));
    return true;
}

bool CListaUnica::Contains(const std::string& strText) const {
    // One hash lookup of the folded text instead of a scan of m_items.
    return m_folded.count(core::FoldCase(strText)) > 0;
}

std::string CListaUnica::At(int i) const {
    // An index outside the list gives "".
    return i >= 0 && i < GetCount() ? m_items[static_cast<size_t>(i)] : std::string();
}
