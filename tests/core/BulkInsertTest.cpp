// Rows inserted in blocks: every row stored with its values, every row traced as its own
// INSERT, a failing row failing the whole of what it belongs to.
#include "core/BulkInsert.h"
#include "WorkFolder.h"
#include "core/Database.h"
#include "shell/VORTAPLApp.h"

#include <gtest/gtest.h>

namespace {
const std::vector<std::string> kColumns{
    "ID",        "AN", "LN", "CIF", "CNP", "CNP_CORECT", "NUME", "CATEGORIE", "SUMA_CONVENTIE",
    "OBSERVATIE"};

std::vector<core::Value> row(int i) {
    return {core::Timestamp{2024, 5, 1, 10, 0, i / 1000, i % 1000},
            std::int64_t(2024),
            std::int64_t(5),
            std::string("RO1"),
            std::int64_t(1850212000000LL + i),
            std::int64_t(2850212000000LL + i),
            "O'Brien Ștefănescu " + std::to_string(i),
            std::string("ABS"),
            1234.56 + i,
            i % 2 ? core::Value(core::Null{}) : core::Value(std::string("obs"))};
}

long long rows(core::Database& db) {
    return testsupport::CountRows(db, "SELECT COUNT(*) AS NR FROM ATO_RAPORTARE_ART80");
}
} // namespace

TEST(BulkInsert, EveryRowIsStoredAndTracedWhateverTheBlocks) {
    testsupport::StartedApp s;
    auto& db = s.App().m_db;
    s.Exec("INSERT INTO ATO_RAPORTARE (AN, LN, CIF) VALUES (2024, 5, 'RO1')");
    int next = 0;
    // 40 values a block for ten columns: blocks of 40 rows, then what is left.
    for (int n : {0, 1, 39, 40, 41, 122}) {
        core::Transaction tr(db);
        tr.Start();
        core::BulkInsert bulk(tr, "ATO_RAPORTARE_ART80", kColumns);
        for (int i = 0; i < n; ++i)
            bulk.Add(row(next++));
        bulk.Flush();
        tr.Commit();
    }
    EXPECT_EQ(rows(db), next);
    core::Transaction tr(db, core::TransactionMode::ReadOnly);
    core::Statement st(tr);
    st.Execute("SELECT * FROM ATO_RAPORTARE_ART80 WHERE CNP = ?",
               {std::int64_t(1850212000000LL + 41)});
    ASSERT_TRUE(st.Fetch());
    EXPECT_EQ(st.GetText("NUME"), "O'Brien Ștefănescu 41");
    EXPECT_EQ(st.GetInt64("CNP_CORECT"), 2850212000041LL);
    EXPECT_DOUBLE_EQ(st.GetDouble("SUMA_CONVENTIE"), 1275.56);
    EXPECT_TRUE(st.IsNull("OBSERVATIE"));
    EXPECT_EQ(st.GetTimestamp("ID"), (core::Timestamp{2024, 5, 1, 10, 0, 0, 41}));

    // Each row in the trace as the single INSERT would have written it.
    const std::string log = s.Folder().ReadFile("vortapl.log");
    const std::string insert = "INSERT INTO ATO_RAPORTARE_ART80 (ID, AN, LN, CIF, CNP, CNP_CORECT, "
                               "NUME, CATEGORIE, SUMA_CONVENTIE, OBSERVATIE) VALUES (?, ?, ?, ?, "
                               "?, ?, ?, ?, ?, ?)";
    for (int i : {0, 39, 41, 121})
        EXPECT_NE(log.find(core::FormatStatement(insert, row(i))), std::string::npos) << i;
    EXPECT_EQ(log.find("EXECUTE BLOCK"), std::string::npos);
}

TEST(BulkInsert, AFailingRowFailsTheSaveAndRowsNotFlushedAreDropped) {
    testsupport::StartedApp s;
    auto& db = s.App().m_db;
    s.Exec("INSERT INTO ATO_RAPORTARE (AN, LN, CIF) VALUES (2024, 5, 'RO1')");
    {
        core::Transaction tr(db);
        tr.Start();
        core::BulkInsert bulk(tr, "ATO_RAPORTARE_ART80", kColumns);
        for (int i = 0; i < 50; ++i)
            bulk.Add(row(i));
        // The key of row 3 again, in the second block.
        EXPECT_THROW(
            {
                bulk.Add(row(3));
                bulk.Flush();
            },
            core::DbError);
        tr.Rollback();
    }
    EXPECT_EQ(rows(db), 0);
    {
        core::Transaction tr(db);
        tr.Start();
        core::BulkInsert bulk(tr, "ATO_RAPORTARE_ART80", kColumns);
        bulk.Add(row(1));
        EXPECT_THROW(bulk.Add({std::int64_t(1)}), core::DbError); // a row of the wrong width
        tr.Commit();                                              // never flushed: nothing added
    }
    EXPECT_EQ(rows(db), 0);
}
