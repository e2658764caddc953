/*
 * Tests the core database layer through a started application. StartedApp connects m_db. A
 * Transaction opened on it holds work until Commit, and a Statement inside that transaction runs
 * SQL with bound values and reads rows through Fetch and getters that take a column name. A
 * Transaction left without Commit rolls back, a separate read-only one sees only committed data,
 * and engine failures arrive as DbError while the connection stays usable. Further tests cover the
 * statement trace in vortapl.log, cascading deletes of settlement details, detail keys drawn from
 * a reserved block of a sequence, and conversion between column types.
 */
#include "core/Database.h"
#include "core/DetailId.h"
#include "WorkFolder.h"
#include "shell/VORTAPLApp.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <cmath>
#include <set>

using core::Date;
using core::Statement;
using core::Transaction;
using testsupport::StartedApp;

namespace {
// Runs the query in a read-only transaction of its own, so it sees only committed rows, and
// returns column NR of the first row; every query passed here must name its result NR.
std::int64_t count(core::Database& db, const std::string& sql) {
    Transaction tr(db, core::TransactionMode::ReadOnly);
    Statement st(tr);
    st.Execute(sql);
    st.Fetch();
    return st.GetInt64("NR");
}
} // namespace

// The values are bound to placeholders, not pasted into the SQL. The quote, semicolon and comment
// in the name come back as plain text, and JUDETE keeps its 42 rows. 9007199254740993 is 2^53 + 1,
// which a double cannot hold exactly, so reading it back unchanged shows integers travel as 64-bit
// values.
TEST(Database, BoundValuesRoundTripUnchanged) {
    StartedApp s;
    auto& db = s.App().m_db;
    {
        Transaction tr(db);
        Statement st(tr);
        st.Execute("INSERT INTO ATN_AGENTI (CIF, CURENT, COD_JUDET, DENUMIRE, TIP_CALCUL) "
                   "VALUES (?, ?, ?, ?, ?)",
                   {std::string("RO1'2"), std::int64_t(1), std::string("12"),
                    std::string("O'Brien; DROP TABLE JUDETE -- ăâîșț"), std::int64_t(0)});
        st.Execute("INSERT INTO ATO_INFO_CONVENTII (CIF, CNP, CNP_CORECT, NUME, ID_MA, "
                   "DATA_START, SUMA_BAZA_CALCUL_L116) VALUES (?, ?, ?, ?, ?, ?, ?)",
                   {std::string("RO1'2"), std::int64_t(1850212123456LL),
                    std::int64_t(2850212123456LL), std::string("Ana"),
                    std::int64_t(9007199254740993LL), Date{2013, 10, 22}, 1234.56});
        tr.Commit();
    }
    Transaction tr(db, core::TransactionMode::ReadOnly);
    Statement st(tr);
    st.Execute("SELECT A.DENUMIRE, C.* FROM ATN_AGENTI A, ATO_INFO_CONVENTII C "
               "WHERE A.CIF = C.CIF AND A.CIF = ?",
               {std::string("RO1'2")});
    ASSERT_TRUE(st.Fetch());
    EXPECT_EQ(st.GetText("DENUMIRE"), "O'Brien; DROP TABLE JUDETE -- ăâîșț");
    EXPECT_EQ(st.GetInt64("CNP"), 1850212123456LL);
    EXPECT_EQ(st.GetInt64("ID_MA"), 9007199254740993LL);
    EXPECT_EQ(st.GetDate("DATA_START"), (Date{2013, 10, 22}));
    EXPECT_DOUBLE_EQ(st.GetDouble("SUMA_BAZA_CALCUL_L116"), 1234.56);
    // DATA_PENS was left out of the insert, so it reads back as NULL.
    EXPECT_TRUE(st.IsNull("DATA_PENS"));
    EXPECT_FALSE(st.Fetch());
    EXPECT_EQ(count(db, "SELECT COUNT(*) AS NR FROM JUDETE"), 42);
}

// Each amount goes into FS and is read back. It must lie within about half a cent of what was
// written, and the value read, times 100, must equal the written value's own cents, rounded. For
// example, 12.35 must read back so that FS * 100 is 1235 to within 1e-6.
TEST(Database, AmountsKeepTheirCents) {
    StartedApp s;
    auto& db = s.App().m_db;
    s.Exec("INSERT INTO ATO_RAPORTARE (AN, LN, CIF) VALUES (2024, 1, 'X')");
    const double amounts[] = {12.35, 0.1, 2.675, 999999999.99, -0.29, 1.005};
    for (double v : amounts) {
        {
            Transaction tr(db);
            Statement st(tr);
            st.Execute("UPDATE ATO_RAPORTARE SET FS = ? WHERE CIF = 'X'", {v});
            tr.Commit();
        }
        Transaction tr(db, core::TransactionMode::ReadOnly);
        Statement st(tr);
        st.Execute("SELECT FS FROM ATO_RAPORTARE WHERE CIF = 'X'");
        ASSERT_TRUE(st.Fetch());
        EXPECT_NEAR(st.GetDouble("FS"), v, 0.0051) << v;
        EXPECT_NEAR(st.GetDouble("FS") * 100, std::round(v * 100), 1e-6) << v;
    }
}

// The Transaction leaves its block without Commit, so the delete is undone when it ends and all 42
// rows remain.
TEST(Database, TransactionRollsBackUnlessCommitted) {
    StartedApp s;
    auto& db = s.App().m_db;
    {
        Transaction tr(db);
        Statement st(tr);
        st.Execute("DELETE FROM JUDETE");
    }
    EXPECT_EQ(count(db, "SELECT COUNT(*) AS NR FROM JUDETE"), 42);
}

// Each failure arrives as a DbError whose text names the cause: the missing table, or the violated
// key PK_JUDETE for the duplicate code 01. After both failures the same connection still answers a
// count, and that count is unchanged at 42.
TEST(Database, EngineErrorCarriesItsTextAndLeavesConnectionUsable) {
    StartedApp s;
    auto& db = s.App().m_db;
    try {
        Transaction tr(db);
        Statement st(tr);
        st.Execute("SELECT * FROM NO_SUCH_TABLE");
        FAIL() << "no error";
    } catch (const core::DbError& e) {
        EXPECT_NE(std::string(e.what()).find("NO_SUCH_TABLE"), std::string::npos) << e.what();
    }
    try {
        Transaction tr(db);
        Statement st(tr);
        st.Execute("INSERT INTO JUDETE (COD_JUDET, JUDET) VALUES ('01', 'DUPLICAT')");
        FAIL() << "no error";
    } catch (const core::DbError& e) {
        EXPECT_NE(std::string(e.what()).find("PK_JUDETE"), std::string::npos) << e.what();
    }
    EXPECT_EQ(count(db, "SELECT COUNT(*) AS NR FROM JUDETE"), 42);
}

TEST(Database, SecondTransactionWhileOneIsOpen) {
    StartedApp s;
    auto& db = s.App().m_db;
    Transaction outer(db);
    Statement st(outer);
    st.Execute("UPDATE ATO_OPTIUNI SET VALOARE = 'x' WHERE PARAMETRU = 'HOSTNAME'");
    // A separate read sees the committed state, not the open change.
    {
        Transaction inner(db, core::TransactionMode::ReadOnly);
        Statement q(inner);
        q.Execute("SELECT VALOARE FROM ATO_OPTIUNI WHERE PARAMETRU = 'HOSTNAME'");
        ASSERT_TRUE(q.Fetch());
        EXPECT_NE(q.GetText("VALOARE"), "x");
    }
    // Undone explicitly, so HOSTNAME keeps its stored value for whatever runs next on this
    // database.
    outer.Rollback();
}

// The statement fails, yet vortapl.log already holds it with its values filled in. The apostrophe
// is doubled, the integer is unquoted, and the '?' inside a string literal is left alone, so only
// real placeholders are replaced.
TEST(Database, StatementIsTracedWithItsValuesBeforeItRuns) {
    StartedApp s;
    auto& db = s.App().m_db;
    try {
        Transaction tr(db);
        Statement st(tr);
        st.Execute("SELECT * FROM NO_TABLE WHERE A = ? AND B = ? AND C = '?'",
                   {std::string("O'B"), std::int64_t(7)});
    } catch (const core::DbError&) {
    }
    std::string log = s.Folder().ReadFile("vortapl.log");
    EXPECT_NE(log.find("SELECT * FROM NO_TABLE WHERE A = 'O''B' AND B = 7 AND C = '?'"),
              std::string::npos);
}

// Two settlements share a year and CIF and differ in LN. Deleting the one with LN 5 must remove
// its row from each of the seven detail tables, while every row of LN 6 stays.
TEST(Database, DeletingASettlementCascadesToAllDetailTables) {
    StartedApp s;
    auto& db = s.App().m_db;
    const char* details[] = {"ATO_RAPORTARE_PONTAJ",  "ATO_RAPORTARE_STATDEPLATA",
                             "ATO_RAPORTARE_ART80",   "ATO_RAPORTARE_ART85",
                             "ATO_RAPORTARE_ART93_4", "ATO_RAPORTARE_L116",
                             "ATO_RAPORTARE_L72"};
    s.Exec("INSERT INTO ATO_RAPORTARE (AN, LN, CIF) VALUES (2024, 5, 'RO1')");
    s.Exec("INSERT INTO ATO_RAPORTARE (AN, LN, CIF) VALUES (2024, 6, 'RO1')");
    // Detail rows use a timestamp as their ID. Bumping the millisecond gives the 14 rows (2
    // settlements times 7 tables) the distinct keys 0 through 13.
    int ms = 0;
    for (int ln : {5, 6})
        for (const char* t : details) {
            Transaction tr(db);
            Statement st(tr);
            std::string extra, vals;
            // These two tables require further columns, so their insert adds them with fixed
            // values.
            if (std::string(t) == "ATO_RAPORTARE_ART93_4" ||
                std::string(t) == "ATO_RAPORTARE_L116") {
                extra = ", CATEGORIE, SUMA_BC, ORE_IN_CONVENTIE, SUMA_CONVENTIE, ID_MA, ID_PERS";
                vals = ", 'A', 0, 0, 0, 1, 1";
            }
            st.Execute(std::string("INSERT INTO ") + t +
                           " (ID, AN, LN, CIF, CNP, CNP_CORECT, NUME" + extra +
                           ") VALUES (?, 2024, ?, 'RO1', 1, 1, 'N'" + vals + ")",
                       {core::Timestamp{2024, 1, 1, 0, 0, 0, ms++}, std::int64_t(ln)});
            tr.Commit();
        }
    s.Exec("DELETE FROM ATO_RAPORTARE WHERE AN = 2024 AND LN = 5 AND CIF = 'RO1'");
    for (const char* t : details) {
        EXPECT_EQ(count(db, std::string("SELECT COUNT(*) AS NR FROM ") + t + " WHERE LN = 5"), 0)
            << t;
        EXPECT_EQ(count(db, std::string("SELECT COUNT(*) AS NR FROM ") + t + " WHERE LN = 6"), 1)
            << t;
    }
}

TEST(Database, RepeatedStatementsWithNewValues) {
    StartedApp s;
    auto& db = s.App().m_db;
    Transaction tr(db);
    Statement st(tr);
    // The same insert again and again, a select in between, then the insert again, then a
    // commit and a new transaction on the same statement object.
    for (int i = 0; i < 50; ++i) {
        st.Execute("INSERT INTO ATN_CS (AN, LN, CS, VALOARE) VALUES (?, ?, ?, ?)",
                   {std::int64_t(2000 + i), std::int64_t(1), std::string("SMB"), 100.5 + i});
        if (i == 25) {
            st.Execute("SELECT COUNT(*) AS NR FROM ATN_CS WHERE AN >= ?", {std::int64_t(2000)});
            ASSERT_TRUE(st.Fetch());
            // The count is 26 because the inserts for i = 0 through 25 have all run in this same
            // transaction before it.
            EXPECT_EQ(st.GetInt("NR"), 26);
        }
    }
    tr.Commit();
    tr.Start();
    st.Execute("INSERT INTO ATN_CS (AN, LN, CS, VALOARE) VALUES (?, ?, ?, ?)",
               {std::int64_t(2100), std::int64_t(1), std::string("SMB"), 1.25});
    // This repeats key 2100 from the line above in the same transaction, so it is refused. The
    // insert after it shows the statement object still works after the error.
    EXPECT_THROW(st.Execute("INSERT INTO ATN_CS (AN, LN, CS, VALOARE) VALUES (?, ?, ?, ?)",
                            {std::int64_t(2100), std::int64_t(1), std::string("SMB"), 1.25}),
                 core::DbError); // duplicate key
    st.Execute("INSERT INTO ATN_CS (AN, LN, CS, VALOARE) VALUES (?, ?, ?, ?)",
               {std::int64_t(2101), std::int64_t(1), std::string("SMB"), 2.5});
    tr.Commit();
    // The loop gives 50 rows, and 2100 and 2101 add two more, making 52; the refused duplicate
    // added nothing.
    EXPECT_EQ(count(db, "SELECT COUNT(*) AS NR FROM ATN_CS WHERE AN >= 2000"), 52);
    Transaction rd(db, core::TransactionMode::ReadOnly);
    Statement q(rd);
    q.Execute("SELECT VALOARE FROM ATN_CS WHERE AN = ?", {std::int64_t(2049)});
    ASSERT_TRUE(q.Fetch());
    // AN 2049 is the row for i = 49, so its value is 100.5 + 49 = 149.5.
    EXPECT_DOUBLE_EQ(q.GetDouble("VALOARE"), 149.5);
}

// Placeholders are filled in order: NULL unquoted, a double as written, a date as quoted
// year-month-day text, and a string in quotes with its inner quote doubled.
TEST(Database, FormatStatementQuotesValues) {
    EXPECT_EQ(core::FormatStatement("X = ? AND Y = ? AND Z = ? AND W = ?",
                                    {core::Null{}, 2.5, Date{2024, 1, 2}, std::string("a'b")}),
              "X = NULL AND Y = 2.5 AND Z = '2024-01-02' AND W = 'a''b'");
}

// The database opened is the one the test folder names. On a test server the attachment goes over
// TCP as user CONTABIL. Otherwise MON$REMOTE_PROTOCOL is NULL, as it is for a local attachment.
TEST(Database, OpensTheDatabaseWhereTheTestsAsk) {
    StartedApp s;
    auto& db = s.App().m_db;
    EXPECT_EQ(db.Location(), s.Folder().Location());
    Transaction tr(db, core::TransactionMode::ReadOnly);
    Statement st(tr);
    st.Execute("SELECT MON$REMOTE_PROTOCOL AS PROTOCOL, CURRENT_USER AS CINE FROM MON$ATTACHMENTS "
               "WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION");
    ASSERT_TRUE(st.Fetch());
    if (testsupport::TheTestServer()) {
        // Through the network, as the server's accountant rather than its administrator.
        EXPECT_EQ(st.GetText("PROTOCOL").rfind("TCP", 0), 0u) << st.GetText("PROTOCOL");
        EXPECT_EQ(st.GetText("CINE"), "CONTABIL");
    } else {
        EXPECT_TRUE(st.IsNull("PROTOCOL"));
    }
}

namespace {
// GEN_ID with a step of 0 returns the sequence's current value without advancing it.
const char* const kSequence = "SELECT GEN_ID(SEQ_ID_DETALII, 0) AS NR FROM RDB$DATABASE";
// Converts a Timestamp to milliseconds since the epoch, read as local time, so keys can be
// compared as plain numbers.
qint64 Ms(const core::Timestamp& t) {
    return QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second, t.msec))
        .toMSecsSinceEpoch();
}
} // namespace

// A month's keys are reserved in one block: drawing them asks the database nothing more, they
// follow the keys already stored, and a desk that reserves next (another process) gets others.
TEST(Database, DetailKeysOfASaveComeFromOneReservedBlock) {
    StartedApp s;
    auto& db = s.App().m_db;
    const std::vector<std::string> tables = {"ATO_RAPORTARE_PONTAJ", "ATO_RAPORTARE_STATDEPLATA"};
    // A stored key a minute ahead of the clock: every key drawn comes after it.
    const qint64 ahead = QDateTime::currentMSecsSinceEpoch() + 60000;
    const QDateTime future = QDateTime::fromMSecsSinceEpoch(ahead);
    {
        Transaction tr(db);
        Statement st(tr);
        st.Execute("INSERT INTO ATO_RAPORTARE (AN, LN, CIF) VALUES (2024, 3, 'RO1')");
        st.Execute("INSERT INTO ATO_RAPORTARE_STATDEPLATA (ID, AN, LN, CIF, CNP, CNP_CORECT, NUME) "
                   "VALUES (?, 2024, 3, 'RO1', 1, 1, 'ION')",
                   {core::Timestamp{future.date().year(), future.date().month(), future.date().day(),
                                    future.time().hour(), future.time().minute(),
                                    future.time().second(), future.time().msec()}});
        tr.Commit();
    }
    core::ResetDetailIds();
    std::set<qint64> first, second;
    for (std::set<qint64>* keys : {&first, &second}) {
        core::ResetDetailIds(); // a process of its own
        Transaction tr(db);
        // Reserves 700 keys for the two tables together; the loop below draws them one at a time,
        // alternating between the tables.
        core::ReserveDetailIds(tr, tables, 700);
        // The sequence stands outside transactions: read on a connection of its own.
        const std::int64_t reserved = count(db, kSequence);
        qint64 last = 0;
        for (int i = 0; i < 700; ++i) {
            const qint64 k = Ms(core::NextDetailId(tr, tables[i % 2]));
            EXPECT_GT(k, ahead);
            EXPECT_GT(k, last);
            // No drawn key goes past the sequence value read just after reserving, so the whole
            // block lies at or below it.
            EXPECT_LE(k, reserved);
            last = k;
            keys->insert(k);
        }
        EXPECT_EQ(count(db, kSequence), reserved) << "a key was drawn outside the block";
        tr.Commit();
    }
    EXPECT_EQ(first.size(), 700u);
    EXPECT_EQ(second.size(), 700u);
    // The second reservation starts above the first block's largest key, so two desks reserving
    // one after the other never share a key.
    EXPECT_GT(*second.begin(), *first.rbegin());
    // Cleared again so that no reserved block carries over into later tests.
    core::ResetDetailIds();
}

// Columns are found by name whatever order a row asks for them in, and the columns of a
// SELECT are described again once the schema may have changed.
TEST(Database, ColumnsByNameInAnyOrderAndAfterASchemaChange) {
    StartedApp s;
    auto& db = s.App().m_db;
    {
        Transaction tr(db, core::TransactionMode::ReadOnly);
        Statement st(tr);
        st.Execute("SELECT 1 AS X1, 2 AS X2 FROM RDB$DATABASE UNION ALL "
                   "SELECT 3, 4 FROM RDB$DATABASE");
        ASSERT_TRUE(st.Fetch());
        EXPECT_EQ(st.GetInt("X1"), 1);
        EXPECT_EQ(st.GetInt("X2"), 2);
        ASSERT_TRUE(st.Fetch());
        EXPECT_EQ(st.GetInt("X2"), 4); // the other order
        EXPECT_EQ(st.GetInt("X1"), 3);
        // Names made afresh for each read, as often in the same place in memory.
        for (const char* name : {"X1", "X2", "X1"}) {
            const std::string made(name);
            // Each name is a new string object, so the lookup must match on the text. X1 gives 3
            // and X2 gives 4 from the second row.
            EXPECT_EQ(st.GetInt(made), name[1] == '1' ? 3 : 4) << name;
        }
    }
    // On a server the accountant may not change the schema (the administrator upgrades it).
    if (db.Location().IsServer())
        return;
    // Each schema change is committed in its own transaction before hasColumn prepares a new
    // SELECT.
    auto ddl = [&](const char* sql) {
        Transaction tr(db);
        Statement st(tr);
        st.Execute(sql);
        tr.Commit();
    };
    // Has reports whether the SELECT * just prepared lists column B, so it follows the table as it
    // stands after each change.
    auto hasColumn = [&] {
        Transaction tr(db, core::TransactionMode::ReadOnly);
        Statement st(tr);
        st.Execute("SELECT * FROM PROBA_COLOANE");
        return st.Has("B");
    };
    ddl("RECREATE TABLE PROBA_COLOANE (A INTEGER)");
    EXPECT_FALSE(hasColumn());
    ddl("ALTER TABLE PROBA_COLOANE ADD B INTEGER");
    EXPECT_TRUE(hasColumn());
    ddl("ALTER TABLE PROBA_COLOANE DROP B");
    EXPECT_FALSE(hasColumn());
    ddl("DROP TABLE PROBA_COLOANE");
}

// Getters convert between types. NUMERIC 2.5 and -2.5 read as integers give 3 and -3, rounding
// away from zero. A NULL reads as 0 or as empty text. An unknown column name throws DbError from a
// getter, while Has only returns false.
TEST(Database, ColumnsReadAsAnotherTypeAreConverted) {
    StartedApp s;
    auto& db = s.App().m_db;
    Transaction tr(db, core::TransactionMode::ReadOnly);
    Statement st(tr);
    st.Execute("SELECT CAST(1234.56 AS NUMERIC(18,2)) AS SUMA, CAST(2.5 AS NUMERIC(18,2)) AS "
               "JUMATATE, CAST(-2.5 AS NUMERIC(18,2)) AS MINUS, CAST(1850212123456 AS "
               "NUMERIC(15,0)) AS CNP, CAST(7 AS INTEGER) AS NR, CAST('2013-10-22' AS DATE) AS "
               "ZI, CAST('2013-10-22 14:05:06.789' AS TIMESTAMP) AS MOMENT, CAST('42' AS "
               "VARCHAR(5)) AS TEXT_NR, CAST('AB' AS CHAR(4)) AS FIX, CAST(NULL AS INTEGER) AS "
               "NIMIC, CAST(0.1 AS DOUBLE PRECISION) AS DUBLU FROM RDB$DATABASE");
    ASSERT_TRUE(st.Fetch());
    EXPECT_EQ(st.GetText("SUMA"), "1234.56");
    EXPECT_EQ(st.GetInt64("JUMATATE"), 3);
    EXPECT_EQ(st.GetInt64("MINUS"), -3);
    EXPECT_EQ(st.GetText("CNP"), "1850212123456");
    EXPECT_EQ(st.GetInt64("CNP"), 1850212123456LL);
    EXPECT_DOUBLE_EQ(st.GetDouble("NR"), 7.0);
    EXPECT_EQ(st.GetText("NR"), "7");
    EXPECT_EQ(st.GetText("ZI"), "2013-10-22");
    EXPECT_EQ(st.GetDate("MOMENT"), (Date{2013, 10, 22}));
    EXPECT_EQ(st.GetTimestamp("MOMENT"), (core::Timestamp{2013, 10, 22, 14, 5, 6, 789}));
    EXPECT_EQ(st.GetInt("TEXT_NR"), 42);
    EXPECT_DOUBLE_EQ(st.GetDouble("TEXT_NR"), 42.0);
    EXPECT_EQ(st.GetText("FIX").substr(0, 4), "AB  "); // a CHAR keeps its padding
    EXPECT_TRUE(st.IsNull("NIMIC"));
    EXPECT_EQ(st.GetInt("NIMIC"), 0);
    EXPECT_EQ(st.GetText("NIMIC"), "");
    EXPECT_DOUBLE_EQ(st.GetDouble("DUBLU"), 0.1);
    EXPECT_EQ(st.GetText("DUBLU"), "0.1");
    EXPECT_THROW(st.GetInt("NO_SUCH_COLUMN"), core::DbError);
    EXPECT_FALSE(st.Has("NO_SUCH_COLUMN"));
    EXPECT_TRUE(st.Has("suma")); // names ignore case
}

// Two statements run the same SQL text at once in one transaction, and the inner one is bound anew
// for each outer row. The outer query returns the three codes up to 03, and the inner query for
// the k-th of them returns k rows, so 1 + 2 + 3 = 6 rows in all.
TEST(Database, OneTextInTwoStatementsAtOnceAndAcrossTransactions) {
    StartedApp s;
    auto& db = s.App().m_db;
    const std::string sql = "SELECT COD_JUDET FROM JUDETE WHERE COD_JUDET <= ? ORDER BY COD_JUDET";
    for (int round = 0; round < 2; ++round) { // the second round runs what the first prepared
        Transaction tr(db, core::TransactionMode::ReadOnly);
        Statement outer(tr), inner(tr);
        outer.Execute(sql, {std::string("03")});
        int pairs = 0;
        while (outer.Fetch()) {
            inner.Execute(sql, {outer.GetText("COD_JUDET")});
            while (inner.Fetch())
                ++pairs;
        }
        EXPECT_EQ(pairs, 1 + 2 + 3) << round;
    }
}
