/*
 * Tests the database query helpers against a freshly started application. Each test opens a
 * StartedApp, seeds rows through addAgent, setConstants or raw SQL, then checks both the helper's
 * bool result and its output parameters. For most helpers a true result means the query ran, and
 * when no row matches the outputs keep the values the caller gave them. The last test points the
 * application at an empty database: every helper then returns false, leaves its outputs alone and
 * writes an error line carrying its own signature.
 */
#include "core/Queries.h"
#include "WorkFolder.h"
#include "core/Database.h"
#include "shell/VORTAPLApp.h"

#include <gtest/gtest.h>

using testsupport::StartedApp;

namespace {
// Inserts one ATN_AGENTI row in its own transaction and commits it before returning. Values are
// bound as parameters, so a CIF containing a quote, such as "O'2", needs no escaping. COD_JUDET is
// always '12', which is the county GetDateAgentImplicit is later expected to report.
void addAgent(StartedApp& s, const std::string& cif, int curent, const std::string& den = "FIRMA",
              int tipCalcul = 0) {
    auto& db = s.App().m_db;
    core::Transaction tr(db);
    core::Statement st(tr);
    st.Execute("INSERT INTO ATN_AGENTI (CIF, CURENT, COD_JUDET, DENUMIRE, TIP_CALCUL) VALUES (?, "
               "?, '12', ?, ?)",
               {cif, std::int64_t(curent), den, std::int64_t(tipCalcul)});
    tr.Commit();
}

// Builds each INSERT by concatenation, so a code must not contain a quote. Every code gets the
// same value 1234.5678, so the formatting checks in ConstantsOfAMonth differ only by each
// constant's decimals.
void setConstants(StartedApp& s, int an, int ln, const std::vector<std::string>& codes) {
    for (auto& c : codes)
        s.Exec("INSERT INTO ATN_CS (AN, LN, CS, VALOARE) VALUES (" + std::to_string(an) + ", " +
               std::to_string(ln) + ", '" + c + "', 1234.5678)");
}
} // namespace

TEST(Queries, EmployerQueries) {
    StartedApp s;
    EXPECT_FALSE(IsAgentDefined(s.App().m_db, "RO1"));
    std::string cif = "unchanged", den = "unchanged", jud = "unchanged";
    // No agent is marked current yet, so the call still succeeds and the three outputs stay as
    // they were.
    EXPECT_TRUE(GetDateAgentImplicit(s.App().m_db, cif, den,
                                     jud)); // no default employer: outputs untouched
    EXPECT_EQ(cif, "unchanged");

    addAgent(s, "RO1", 1, "PRIMA");
    // This agent is not current and has TIP_CALCUL 3. The quote in its CIF shows that the lookups
    // handle it.
    addAgent(s, "O'2", 0, "A DOUA", 3);
    EXPECT_TRUE(IsAgentDefined(s.App().m_db, "RO1"));
    EXPECT_TRUE(IsAgentDefined(s.App().m_db, "O'2"));

    // After this call, the default agent read back is O'2, even though RO1 was inserted as
    // current.
    EXPECT_TRUE(SetAgentImplicit(s.App().m_db, "O'2"));
    EXPECT_TRUE(GetDateAgentImplicit(s.App().m_db, cif, den, jud));
    EXPECT_EQ(cif, "O'2");
    EXPECT_EQ(den, "A DOUA");
    EXPECT_EQ(jud, "12");
    std::string only;
    EXPECT_TRUE(GetAgentImplicit(s.App().m_db, only));
    EXPECT_EQ(only, "O'2");

    std::string probe = "o'2";
    int fara = -1;
    // fara receives the agent's TIP_CALCUL. It starts at -1 so that an untouched output can be
    // seen.
    EXPECT_TRUE(GetModCalculAgent(s.App().m_db, probe, fara));
    EXPECT_EQ(probe, "o'2"); // CIF match is exact: no row, outputs untouched
    EXPECT_EQ(fara, -1);
    probe = "O'2";
    EXPECT_TRUE(GetModCalculAgent(s.App().m_db, probe, fara));
    EXPECT_EQ(fara, 3);

    // Raw SQL, unlike addAgent, so the quote in the CIF must be doubled here.
    s.Exec("INSERT INTO ATN_AGENTI_DETALII (CIF, PROPRIETATE, VALOARE) VALUES ('O''2', 'IBAN', "
           "'RO49AAAA1B31007593840000')");
    std::string val = "none";
    EXPECT_TRUE(GetDetaliuAgentImplicit(s.App().m_db, "IBAN", val));
    EXPECT_EQ(val, "RO49AAAA1B31007593840000");
    val = "none";
    // The default agent has no CAEN row: the call succeeds and val keeps "none".
    EXPECT_TRUE(GetDetaliuAgentImplicit(s.App().m_db, "CAEN", val));
    EXPECT_EQ(val, "none");
}

TEST(Queries, SettlementQueries) {
    StartedApp s;
    EXPECT_FALSE(ExistaDecont(s.App().m_db, 2024, 5, "RO1"));
    EXPECT_FALSE(IsLunaFinala(s.App().m_db, 2024, 5, "RO1"));
    // A single row with STARE 1 makes the month both existing and final. DeschideLuna then clears
    // the final state but keeps the row.
    s.Exec("INSERT INTO ATO_RAPORTARE (AN, LN, CIF, STARE) VALUES (2024, 5, 'RO1', 1)");
    EXPECT_TRUE(ExistaDecont(s.App().m_db, 2024, 5, "RO1"));
    EXPECT_FALSE(ExistaDecont(s.App().m_db, 2024, 6, "RO1"));
    EXPECT_TRUE(IsLunaFinala(s.App().m_db, 2024, 5, "RO1"));
    EXPECT_TRUE(DeschideLuna(s.App().m_db, 2024, 5, "RO1"));
    EXPECT_FALSE(IsLunaFinala(s.App().m_db, 2024, 5, "RO1"));
    EXPECT_TRUE(ExistaDecont(s.App().m_db, 2024, 5, "RO1"));
}

TEST(Queries, ConstantsOfAMonth) {
    StartedApp s;
    EXPECT_FALSE(ExistaCS(s.App().m_db, 2024, 1));
    // Four of the five required codes; ExistaCS needs ZILELUC as well before it reports the month
    // complete.
    setConstants(s, 2024, 1, {"ISR", "SMB", "SMN", "PROC_ANGAJATOR"});
    EXPECT_FALSE(ExistaCS(s.App().m_db, 2024, 1)); // one missing
    setConstants(s, 2024, 1, {"ZILELUC"});
    EXPECT_TRUE(ExistaCS(s.App().m_db, 2024, 1));
    // A leftover row of a constant that is no longer valid makes the month incomplete.
    s.Exec(
        "INSERT INTO ATN_PROPRIETATI_CS (CS, PINTREAGA, ZECIMALE, VALID) VALUES ('OLD', 3, 5, 0)");
    setConstants(s, 2024, 1, {"OLD"});
    EXPECT_FALSE(ExistaCS(s.App().m_db, 2024, 1));

    std::string text = "before";
    // PROC_ANGAJATOR is shown with two decimals, so 1234.5678 becomes "1234.57". SMB below is
    // shown with none, so it becomes "1235".
    EXPECT_TRUE(GetCSAsString(s.App().m_db, "PROC_ANGAJATOR", 2024, 1, text));
    EXPECT_EQ(text, "1234.57");
    EXPECT_TRUE(GetCSAsString(s.App().m_db, "SMB", 2024, 1, text));
    EXPECT_EQ(text, "1235");
    // Month 2 has no rows. Unlike the agent lookups, this lookup returns false when nothing is
    // found, and text keeps "1235".
    EXPECT_FALSE(GetCSAsString(s.App().m_db, "SMB", 2024, 2, text));
    EXPECT_EQ(text, "1235");
    // Five decimals is outside 0..4: found, text unchanged.
    s.Exec("UPDATE ATN_PROPRIETATI_CS SET VALID = 1 WHERE CS = 'OLD'");
    text = "same";
    EXPECT_TRUE(GetCSAsString(s.App().m_db, "OLD", 2024, 1, text));
    EXPECT_EQ(text, "same");
}

TEST(Queries, NewMeasureFlagFromEarliestActiveStart) {
    StartedApp s;
    // Each row shares CIF RO1, CNP 1 and TIP_MA 22; only the measure state and the date range
    // vary.
    auto add = [&](const char* start, const char* end, int stareMa) {
        s.Exec(std::string("INSERT INTO ATO_INFO_CONVENTII (CIF, CNP, ID_MA, TIP_MA, STARE_PERS, "
                           "STARE_MA, DATA_START, DATA_SFARSIT) VALUES ('RO1', 1, 1, 22, 0, ") +
               std::to_string(stareMa) + ", '" + start + "', '" + end + "')");
    };
    int flag = 7;
    EXPECT_TRUE(GetNewMA(s.App().m_db, "RO1", 2024, 1, flag));
    EXPECT_EQ(flag, 7); // no conventions: unchanged
    add("2014-01-01", "2025-01-01", 1);
    EXPECT_TRUE(GetNewMA(s.App().m_db, "RO1", 2024, 1, flag));
    // With one active convention starting 2014-01-01 the flag is 1. Adding an earlier start
    // (2013-10-21) turns it to 0, so the earliest active start decides the flag.
    EXPECT_EQ(flag, 1);
    add("2013-10-21", "2025-01-01", 1);
    EXPECT_TRUE(GetNewMA(s.App().m_db, "RO1", 2024, 1, flag));
    EXPECT_EQ(flag, 0);
    // Only the return value is checked here; the flag set by this call is overwritten below.
    EXPECT_TRUE(GetNewMA(s.App().m_db, "RO1", 2025, 2, flag)); // both ended
    add("2012-01-01", "2030-01-01", 0);                        // inactive measure does not count
    flag = 9;
    EXPECT_TRUE(GetNewMA(s.App().m_db, "RO1", 2025, 2, flag));
    EXPECT_EQ(flag, 9);
}

TEST(Queries, DatabaseErrorsReturnFalseAndLogTheSignature) {
    StartedApp s;
    // Connect the application to a database without any table: every statement fails.
    auto& db = s.App().m_db;
    // The same Database object is reconnected, so every helper given s.App().m_db now runs against
    // the empty file.
    db.Disconnect();
    core::CreateDatabaseFile(s.Folder().File("EMPTY.DAT").string(), core::kDbUser,
                             core::kDbPassword);
    db.Connect(s.Folder().File("EMPTY.DAT").string(), core::kDbUser, core::kDbPassword);

    std::string a = "a", b = "b", c = "c";
    int f = 5;
    EXPECT_FALSE(GetDBVersion(s.App().m_db, a));
    EXPECT_FALSE(IsAgentDefined(s.App().m_db, "RO1"));
    EXPECT_FALSE(IsLunaFinala(s.App().m_db, 2024, 1, "RO1"));
    EXPECT_FALSE(ExistaDecont(s.App().m_db, 2024, 1, "RO1"));
    EXPECT_FALSE(DeschideLuna(s.App().m_db, 2024, 1, "RO1"));
    EXPECT_FALSE(SetAgentImplicit(s.App().m_db, "RO1"));
    EXPECT_FALSE(GetAgentImplicit(s.App().m_db, a));
    EXPECT_FALSE(GetDateAgentImplicit(s.App().m_db, a, b, c));
    EXPECT_FALSE(GetDetaliuAgentImplicit(s.App().m_db, "IBAN", a));
    EXPECT_FALSE(GetModCalculAgent(s.App().m_db, a, f));
    EXPECT_FALSE(GetCSAsString(s.App().m_db, "SMB", 2024, 1, a));
    EXPECT_FALSE(ExistaCS(s.App().m_db, 2024, 1));
    EXPECT_FALSE(GetNewMA(s.App().m_db, "RO1", 2024, 1, f));
    // A failed query leaves string and int outputs exactly as passed in.
    EXPECT_EQ(a, "a");
    EXPECT_EQ(f, 5);

    // The log is read from the work folder the application started in. Each helper's failure must
    // have left its own signature line there.
    const std::string log = s.Folder().ReadFile("vortapl.log");
    for (const char* line :
         {"[ERR][GetDBVersion(CString& strVersion)] oo-->> ",
          "[ERR][IsAgentDefined (CString strCIF)] oo-->> ",
          "[ERR][IsLunaFinala( int iAnul, int iLuna, CString strCIF)] oo-->> ",
          "[ERR][DeschideLuna( int iAnul, int iLuna, CString strCIF)] oo-->> ",
          "[ERR][SetAgentImplicit (CString strCIF)] oo-->> ",
          "[ERR][GetDateAgentImplicit(CString& strCIF, CString& strDEN, CString& "
          "strCodJudet)] "
          "oo-->> ",
          "[ERR][GetDetaliuAgentImplicit(CString strProp, CString& strVal)] oo-->> ",
          "[ERR][GetModCalculAgent (CString& strCIF, bool bFaraRotunjire)] oo-->> ",
          "[ERR][GetCSAsString(CString strCS, int iAnul, int iLuna, CString& "
          "strVal)] oo-->> ",
          "[ERR][bool ExistaCS( int iAn, int iLn)] oo-->> "})
        EXPECT_NE(log.find(line), std::string::npos) << line;
    // The engine's own message follows the signatures, so the log explains why each statement
    // failed.
    EXPECT_NE(log.find("Table unknown"), std::string::npos);
}
