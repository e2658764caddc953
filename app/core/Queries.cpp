/*
 * Implements the shared queries: each hands a lambda to core::RunLogged together with a signature
 * for the log, a transaction mode and a lock resolution. Output arguments are written only when a
 * row is fetched, so the caller's value stays when nothing matches. Queries returning ok && found
 * report false for both a database error and an absent row; the others return true whenever the
 * statement ran, even with no row.
 */
#include "core/Queries.h"

#include "core/Database.h"
#include "core/DbOperation.h"
#include "core/IstoricDecont.h"
#include "core/Utilizator.h"

#include <cstdio>
#include <functional>

using core::Date;
using core::Statement;
using core::Value;

namespace {

// Only puts the arguments in the order RunLogged takes them: the lambda before mode and lock.
bool runQuery(core::Database& db, const std::string& signature, core::TransactionMode mode,
              core::LockResolution lock, const std::function<void(Statement&)>& fn) {
    return core::RunLogged(db, signature, fn, mode, lock);
}

// Short names for the mode and lock arguments passed below.
const auto RO = core::TransactionMode::ReadOnly;
const auto RW = core::TransactionMode::ReadWrite;
const auto WAIT = core::LockResolution::Wait;
const auto NOWAIT = core::LockResolution::NoWait;

// Builds the log signature: args3("IsLunaFinala") gives "IsLunaFinala( int iAnul, int iLuna,
// CString strCIF)".
std::string args3(const char* name) {
    return std::string(name) + "( int iAnul, int iLuna, CString strCIF)";
}

} // namespace

bool GetDBVersion(core::Database& db, std::string& strVersion) {
    return runQuery(db, "GetDBVersion(CString& strVersion)", RO, WAIT, [&](Statement& st) {
        st.Execute("SELECT VERSIUNE FROM ATO_VERSIUNE");
        if (st.Fetch())
            strVersion = st.GetText("VERSIUNE");
    });
}

bool IsAgentDefined(core::Database& db, const std::string& strCIF) {
    bool found = false;
    // An unknown CIF and a failed query both yield false.
    bool ok = runQuery(db, "IsAgentDefined (CString strCIF)", RO, NOWAIT, [&](Statement& st) {
        st.Execute("SELECT COUNT(*) AS NR FROM ATN_AGENTI WHERE CIF = ?", {strCIF});
        found = st.Fetch() && st.GetInt("NR") > 0;
    });
    return ok && found;
}

bool IsLunaFinala(core::Database& db, int iAnul, int iLuna, const std::string& strCIF) {
    bool final = false;
    // A STARE greater than 0 counts as finalized; no settlement row gives false.
    bool ok = runQuery(db, args3("IsLunaFinala"), RO, NOWAIT, [&](Statement& st) {
        st.Execute("SELECT STARE FROM ATO_RAPORTARE WHERE AN = ? AND LN = ? AND CIF = ?",
                   {std::int64_t(iAnul), std::int64_t(iLuna), strCIF});
        final = st.Fetch() && st.GetInt("STARE") > 0;
    });
    return ok && final;
}

bool ExistaDecont(core::Database& db, int iAnul, int iLuna, const std::string& strCIF) {
    bool found = false;
    bool ok = runQuery(db, args3("ExistaDecont"), RO, NOWAIT, [&](Statement& st) {
        st.Execute("SELECT COUNT(*) AS NR FROM ATO_RAPORTARE WHERE AN = ? AND LN = ? AND CIF = ?",
                   {std::int64_t(iAnul), std::int64_t(iLuna), strCIF});
        found = st.Fetch() && st.GetInt("NR") > 0;
    });
    return ok && found;
}

// The history read, the reset of STARE and the record of who reopened share one transaction.
bool DeschideLuna(core::Database& db, int iAnul, int iLuna, const std::string& strCIF) {
    return runQuery(db, args3("DeschideLuna"), RW, WAIT, [&](Statement& st) {
        core::Transaction& tr = st.Tranzactie();
        // Read before the UPDATE so the record keeps the state the month had before reopening.
        const core::IstoricDecont anterior = core::CitesteIstoricDecont(tr, strCIF, iAnul, iLuna);
        st.Execute("UPDATE ATO_RAPORTARE SET STARE = 0, DATA_STARE = CURRENT_TIMESTAMP WHERE AN "
                   "= ? AND LN = ? AND CIF = ?",
                   {std::int64_t(iAnul), std::int64_t(iLuna), strCIF});
        // Who reopened it and when, recorded with the reopening itself.
        core::ConsemneazaActiune(tr, strCIF, iAnul, iLuna, core::ActiuneDecont::Redeschidere,
                                 core::NumeUtilizator(tr.Db()), anterior);
    });
}

bool SetAgentImplicit(core::Database& db, const std::string& strCIF) {
    return runQuery(db, "SetAgentImplicit (CString strCIF)", RW, WAIT, [&](Statement& st) {
        // Clearing every flag first, in the same transaction, leaves at most one agent current; an
        // unknown CIF leaves none.
        st.Execute("UPDATE ATN_AGENTI SET CURENT = 0");
        st.Execute("UPDATE ATN_AGENTI SET CURENT = 1 WHERE CIF = ?", {strCIF});
    });
}

bool GetAgentImplicit(core::Database& db, std::string& strCIF) {
    return runQuery(db, "GetAgentImplicit(CString& strCIF)", RO, WAIT, [&](Statement& st) {
        // With several current rows only the first fetched is returned.
        st.Execute("SELECT CIF FROM ATN_AGENTI WHERE CURENT = 1 ");
        if (st.Fetch())
            strCIF = st.GetText("CIF");
    });
}

bool GetDateAgentImplicit(core::Database& db, std::string& strCIF, std::string& strDEN,
                          std::string& strCodJudet) {
    return runQuery(
        db, "GetDateAgentImplicit(CString& strCIF, CString& strDEN, CString& strCodJudet)", RO,
        WAIT, [&](Statement& st) {
            st.Execute("SELECT CIF,DENUMIRE,COD_JUDET FROM ATN_AGENTI WHERE CURENT = 1 ");
            if (st.Fetch()) {
                strCIF = st.GetText("CIF");
                strDEN = st.GetText("DENUMIRE");
                strCodJudet = st.GetText("COD_JUDET");
            }
        });
}

bool GetDetaliuAgentImplicit(core::Database& db, const std::string& strProp, std::string& strVal) {
    return runQuery(db, "GetDetaliuAgentImplicit(CString strProp, CString& strVal)", RO, WAIT,
                    [&](Statement& st) {
                        // Reads the property from the detail rows of the current agent only;
                        // strVal is kept when it has none.
                        st.Execute("SELECT D.PROPRIETATE, D.VALOARE  FROM ATN_AGENTI A, "
                                   "ATN_AGENTI_DETALII D  WHERE  A.CIF = D.CIF AND A.CURENT = 1 "
                                   "AND D.PROPRIETATE = ? ",
                                   {strProp});
                        if (st.Fetch())
                            strVal = st.GetText("VALOARE");
                    });
}

bool GetModCalculAgent(core::Database& db, std::string& strCIF, int& bFaraRotunjire) {
    return runQuery(db, "GetModCalculAgent (CString& strCIF, bool bFaraRotunjire)", RO, WAIT,
                    [&](Statement& st) {
                        // strCIF is both the key and an output; TIP_CALCUL is stored as an int,
                        // unconverted.
                        st.Execute("SELECT CIF,TIP_CALCUL FROM ATN_AGENTI WHERE CIF = ?", {strCIF});
                        if (st.Fetch()) {
                            strCIF = st.GetText("CIF");
                            bFaraRotunjire = st.GetInt("TIP_CALCUL");
                        }
                    });
}

bool GetCSAsString(core::Database& db, const std::string& strCS, int iAnul, int iLuna,
                   std::string& strVal) {
    bool found = false;
    bool ok = runQuery(
        db, "GetCSAsString(CString strCS, int iAnul, int iLuna, CString& strVal)", RO, WAIT,
        [&](Statement& st) {
            // The month is matched as AN*100+LN: 2024 and 3 give 202403. Properties with VALID
            // other than 1 are not found.
            st.Execute("SELECT A.VALOARE, B.PINTREAGA, B.ZECIMALE FROM ATN_CS AS A, "
                       "ATN_PROPRIETATI_CS AS B WHERE A.CS = B.CS AND A.AN*100 + A.LN = ? AND "
                       "A.CS = ? AND B.VALID = 1",
                       {std::int64_t(iAnul * 100 + iLuna), strCS});
            if (!st.Fetch())
                return;
            // Set before the decimals check, so a row with ZECIMALE outside 0..4 returns true with
            // strVal unchanged.
            found = true;
            const double v = st.GetDouble("VALOARE");
            const int dec = st.GetInt("ZECIMALE");
            if (dec < 0 || dec > 4)
                return; // the text stays as it was
            char buf[64];
            // Rounds to the stored number of decimals: 2.5 with 2 decimals gives "2.50".
            std::snprintf(buf, sizeof buf, "%.*f", dec, v);
            strVal = buf;
        });
    return ok && found;
}

bool ExistaCS(core::Database& db, int iAn, int iLn) {
    // Different start values, so a count that is never fetched cannot make the two equal.
    long long nMonth = -1, nValid = -2;
    bool ok = runQuery(db, "bool ExistaCS( int iAn, int iLn)", RO, NOWAIT, [&](Statement& st) {
        st.Execute("SELECT COUNT(*) AS NR FROM ATN_CS WHERE AN = ? AND LN = ? ",
                   {std::int64_t(iAn), std::int64_t(iLn)});
        if (st.Fetch())
            nMonth = st.GetInt64("NR");
        st.Execute("SELECT COUNT(*) AS NR FROM ATN_PROPRIETATI_CS WHERE VALID <> 0 ");
        if (st.Fetch())
            nValid = st.GetInt64("NR");
    });
    // True when the month has exactly as many constant rows as there are valid properties; the
    // first count includes rows of any property.
    return ok && nMonth == nValid;
}

bool GetNewMA(core::Database& db, const std::string& strCIF, int iAnul, int iLuna, int& iNewMA) {
    return core::RunLogged(
        db, "GetNewMA(CString strCIF, int iAnul, int iLuna, int& iNewMA)",
        [&](Statement& st) {
            // Takes conventions of the CIF that end on or after the first day of the month; NEW_MA
            // is 1 when the start date of the first row fetched reaches the cutoff written in the
            // query. iNewMA is kept when no row comes back.
            st.Execute(std::string(" select case when min(data_start) >='2013-10-22' then 1 else "
                                   "0 end as NEW_MA from  (") +
                           "  SELECT DATA_START " +
                           " FROM ATO_INFO_CONVENTII A, ATN_STARI_MA_PERSOANE B, atn_stari_ma D " +
                           " WHERE A.CIF = ? AND A.stare_pers = B.stare_pers AND A.stare_ma = "
                           "D.stare_ma " +
                           " AND A.STARE_MA > 0 AND (A.STARE_PERS = 0 OR A.STARE_PERS > 0) AND "
                           "A.DATA_SFARSIT >= ? " +
                           " ORDER BY TIP_MA, ID_MA, CNP )as a group by data_start ",
                       {strCIF, Date{iAnul, iLuna, 1}});
            if (st.Fetch())
                iNewMA = st.GetInt("NEW_MA");
        },
        RO, WAIT);
}
