// Engine errors reach the user as a Romanian sentence, with the engine's text kept under it.
#include "core/MesajEroareBD.h"
#include "WorkFolder.h"
#include "core/Database.h"
#include "core/DbOperation.h"
#include "shell/VORTAPLApp.h"

#include <gtest/gtest.h>

// Each engine text is run through MesajEroareBD and checked for its sentence, or, for an unknown
// error, checked to come back unchanged.
TEST(MesajEroareBD, CommonEngineErrorsAreExplained) {
    struct Case {
        const char* engine;
        const char* explanation; // a part of the sentence; empty: not a known error
    } cases[] = {
        {"violation of PRIMARY or UNIQUE KEY constraint \"PK_ATN_AGENTI\" on table \"ATN_AGENTI\"",
         "exista deja"},
        {"I/O error during \"lock\" operation for file \"/home/u/VORTAPL.DAT\"\n-Database already "
         "opened with engine instance, incompatible with current",
         "alt program VORTAPL"},
        {"I/O error during \"write\" operation for file \"VORTAPL.DAT\"\n-Error while trying to "
         "write to file\n-No space left on device",
         "Discul"},
        {"attempt to write a readonly database", "doar pentru citire"},
        {"I/O error during \"open\" operation for file \"VORTAPL.DAT\"\n-Permission denied",
         "doar pentru citire"},
        {"deadlock\n-update conflicts with concurrent update\n-concurrent transaction number is "
         "1234",
         "modificate intre timp de un alt utilizator"},
        {"Unable to perform operation.  You must be either SYSDBA or owner of the database",
         "doar administratorul serverului"},
        {"Column unknown CNPX", ""},
    };
    for (const Case& c : cases) {
        const std::string text = core::MesajEroareBD(c.engine);
        // An empty explanation marks an error with no sentence: the engine text is returned as it
        // is.
        if (*c.explanation == '\0') {
            EXPECT_EQ(text, c.engine);
            continue;
        }
        EXPECT_NE(text.find(c.explanation), std::string::npos) << text;
        // The engine text stays, below the sentence, for support.
        EXPECT_GT(text.find(c.engine), text.find(c.explanation)) << text;
    }
}

TEST(MesajEroareBD, ADuplicateEmployerIsExplainedToTheCaller) {
    testsupport::StartedApp s;
    // The same CIF on both runs, so the second insert breaks the primary key PK_ATN_AGENTI.
    auto insert = [](core::Statement& st) {
        st.Execute("INSERT INTO ATN_AGENTI (CIF, CURENT, DENUMIRE) VALUES (?, 0, ?)",
                   {std::string("12345678"), std::string("Brutaria Lună")});
    };
    std::string err;
    ASSERT_TRUE(core::RunLogged(s.App().m_db, "Test()", insert, core::TransactionMode::ReadWrite,
                                core::LockResolution::Wait, &err));
    // RunLogged reports the failure by returning false and writing the explained message into err.
    EXPECT_FALSE(core::RunLogged(s.App().m_db, "Test()", insert, core::TransactionMode::ReadWrite,
                                 core::LockResolution::Wait, &err));
    // The message starts with the sentence and still carries the constraint name further on.
    EXPECT_EQ(err.find("Inregistrarea exista deja"), 0u) << err;
    EXPECT_NE(err.find("PK_ATN_AGENTI"), std::string::npos) << err;
    // The trace log keeps the engine's text alone.
    const std::string log = s.Folder().ReadFile("vortapl.log");
    EXPECT_NE(log.find("[ERR][Test()] oo-->> "), std::string::npos);
    // The Romanian sentence is only for the caller, never written to the log.
    EXPECT_EQ(log.find("Inregistrarea exista deja"), std::string::npos);
}

TEST(MesajEroareBD, AnEmployerSavedByTwoAccountantsAtOnceIsNotOverwrittenUnseen) {
    testsupport::WorkFolder f;
    core::Database ana, ion;
    f.Connect(ana);
    f.Connect(ion);
    ana.ExecuteImmediate("INSERT INTO ATN_AGENTI (CIF, CURENT, DENUMIRE) VALUES ('RO1', 0, 'A')");
    // ION's save has begun when ANA's is committed: the engine refuses his, and he is told.
    core::Transaction tr(ion);
    core::Statement st(tr);
    // The SELECT runs ION's transaction before ANA's update, which ExecuteImmediate commits at
    // once; his later update of the same row then meets her committed change.
    st.Execute("SELECT COUNT(*) AS NR FROM ATN_AGENTI");
    ana.ExecuteImmediate("UPDATE ATN_AGENTI SET DENUMIRE = 'ANA SRL' WHERE CIF = 'RO1'");
    try {
        st.Execute("UPDATE ATN_AGENTI SET DENUMIRE = 'ION SRL' WHERE CIF = 'RO1'");
        FAIL() << "the second save went through";
    } catch (const core::DbError& e) {
        // The engine's update-conflict error must map to the sentence about data changed in the
        // meantime.
        EXPECT_EQ(core::MesajEroareBD(e.what()).find("Aceleasi date au fost modificate intre timp"),
                  0u)
            << e.what();
    }
    // ION's failed transaction is undone, so ANA's name is the only one stored.
    tr.Rollback();
    EXPECT_EQ(testsupport::CountRows(ana, "SELECT COUNT(*) AS NR FROM ATN_AGENTI WHERE DENUMIRE = "
                                          "'ANA SRL'"),
              1);
}
