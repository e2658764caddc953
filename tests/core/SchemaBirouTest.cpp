// A database made before the office's additions gains them in one step at the next start, or
// not at all; a server's accountant cannot make that step, its administrator does.
#include "core/ActualizareSchema.h"
#include "core/SchemaBirou.h"
#include "WorkFolder.h"
#include "core/Database.h"
#include "core/IstoricDecont.h"
#include "gui/MessageBox.h"
#include "shell/VORTAPLApp.h"

#include <gtest/gtest.h>

namespace {
// The administrator's login to the test's database (who owns its tables).
core::Credentials admin(const testsupport::WorkFolder& f) {
    return testsupport::TheTestServer() ? testsupport::TheTestServer()->admin : f.Login();
}

long long count(core::Database& db, const std::string& sql) {
    return testsupport::CountRows(db, sql);
}

long long officePieces(core::Database& db) {
    return count(db, "SELECT COUNT(*) AS NR FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                     "'ATO_RAPORTARE' AND RDB$FIELD_NAME IN ('MODIFICARI', 'SALVAT_DE', "
                     "'SALVAT_LA', 'FINALIZAT_DE', 'FINALIZAT_LA', 'REDESCHIS_DE', "
                     "'REDESCHIS_LA')") +
           count(db, "SELECT COUNT(*) AS NR FROM RDB$RELATIONS WHERE RDB$RELATION_NAME IN "
                     "('ATO_BLOCARE_LUNA', 'ATO_LUNA_DESCHISA')") +
           count(db, "SELECT COUNT(*) AS NR FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = "
                     "'SEQ_ID_DETALII'");
}

// Takes the database back to before the additions, with a settlement in it.
void makeOld(core::Database& db) {
    db.ExecuteImmediate("ALTER TABLE ATO_RAPORTARE DROP MODIFICARI, DROP SALVAT_DE, DROP "
                        "SALVAT_LA, DROP FINALIZAT_DE, DROP FINALIZAT_LA, DROP REDESCHIS_DE, "
                        "DROP REDESCHIS_LA");
    for (const char* sql : {"DROP TABLE ATO_BLOCARE_LUNA", "DROP TABLE ATO_LUNA_DESCHISA",
                            "DROP SEQUENCE SEQ_ID_DETALII", "DROP TABLE ATO_COLOANE_IMPORT",
                            "INSERT INTO ATO_RAPORTARE (AN, LN, CIF, STARE) VALUES (2020, 1, "
                            "'RO9', 1)",
                            "UPDATE ATO_VERSIUNE SET VERSIUNE = '1.1'"})
        db.ExecuteImmediate(sql);
    ASSERT_EQ(officePieces(db), 0);
}
} // namespace

TEST(SchemaBirou, AnOlderDatabaseGainsEverythingInOneStep) {
    testsupport::WorkFolder f;
    core::Database db;
    db.Connect(f.Location(), admin(f));
    EXPECT_EQ(officePieces(db), 10); // a new database has them from the start
    makeOld(db);

    // An index holding the name of a key the upgrade creates makes it fail after its first
    // statements: none of them stays.
    db.ExecuteImmediate("CREATE INDEX PK_ATO_BLOCARE_LUNA ON JUDETE (JUDET)");
    std::string err;
    EXPECT_FALSE(core::ActualizeazaSchema(db, core::PasiiSchemei(), &err));
    EXPECT_NE(err.find("PK_ATO_BLOCARE_LUNA"), std::string::npos) << err;
    EXPECT_EQ(officePieces(db), 0);

    db.ExecuteImmediate("DROP INDEX PK_ATO_BLOCARE_LUNA");
    ASSERT_TRUE(core::ActualizeazaSchema(db, core::PasiiSchemei(), &err)) << err;
    EXPECT_EQ(officePieces(db), 10);
    ASSERT_TRUE(core::ActualizeazaSchema(db, core::PasiiSchemei(), &err)) << err; // nothing left to do
    const core::IstoricDecont ist = core::CitesteIstoricDecont(db, "RO9", 2020, 1);
    EXPECT_TRUE(ist.bExista);
    EXPECT_EQ(ist.iStare, 1);
    EXPECT_EQ(ist.iVersiune, 0);
}

TEST(SchemaBirou, OnAServerTheAdministratorUpgradesNotTheAccountant) {
    if (!testsupport::TheTestServer())
        GTEST_SKIP() << "an embedded database has no other users";
    testsupport::WorkFolder f;
    {
        core::Database db;
        db.Connect(f.Location(), admin(f));
        makeOld(db);
    }
    {
        // The accountant's program says who can upgrade, and does not start.
        platform::ScopedMessageRecorder boxes;
        CVORTAPLApp app;
        EXPECT_FALSE(app.Startup());
        EXPECT_NE(boxes.lastText().find("vortapl-initdb --upgrade"), std::string::npos)
            << boxes.lastText();
        EXPECT_NE(boxes.lastText().find("no permission"), std::string::npos) << boxes.lastText();
    }
    core::Database db;
    db.Connect(f.Location(), admin(f));
    ASSERT_TRUE(core::ActualizeazaSchema(db, core::PasiiSchemei()));
    core::PermiteContabililor(db);
    db.Disconnect();
    CVORTAPLApp app;
    EXPECT_TRUE(app.Startup());
    core::Transaction tr(app.m_db);
    core::Statement st(tr);
    st.Execute("SELECT GEN_ID(SEQ_ID_DETALII, 1) AS V FROM RDB$DATABASE"); // granted too
    EXPECT_TRUE(st.Fetch());
}
