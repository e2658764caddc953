/*
 * Starts CVORTAPLApp over a temporary WorkFolder and checks what a start does to that folder and
 * its database. An empty folder gets a new database and a log written in a fixed order, and a
 * second start changes nothing. A dropped or half-built Art93_4 table is rebuilt with both keys.
 * An unreadable database or a missing list table ends the start with one error box, a folder
 * holding other files asks before a database is made, and stale temporary files are removed.
 * InitInstance takes a callback that runs after a successful start and not after a failed one,
 * while Startup returns whether the start succeeded.
 */
#include "WorkFolder.h"
#include "core/Database.h"
#include "core/Schema.h"
#include "gui/MessageBox.h"
#include "shell/VORTAPLApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

using testsupport::WorkFolder;

namespace {
// Runs SQL on the folder's database with a connection of its own, before the program starts.
void prepare(const WorkFolder& f, const std::string& sql) {
    // Uses a connection of its own, not the application's, so the change is already in the file
    // when the application under test connects.
    core::Database db;
    db.Connect(f.File("VORTAPL.DAT").string(), core::kDbUser, core::kDbPassword);
    db.ExecuteImmediate(sql);
}

} // namespace

// WorkFolder(false) gives a folder with no database, which the first start must create.
TEST(Startup, EmptyFolderGetsDatabaseAndLogInStartupOrder) {
    WorkFolder f(false);
    platform::ScopedMessageRecorder boxes;
    {
        CVORTAPLApp app;
        bool ran = false;
        // Success is read from ran, which the callback sets, while InitInstance itself returns
        // false here.
        EXPECT_FALSE(app.InitInstance([&] { ran = true; }));
        EXPECT_TRUE(ran);
        EXPECT_EQ(app.m_strDirector, f.Path().string());
        EXPECT_EQ(app.m_strVersiune, "1.0.0.0");
        EXPECT_EQ(app.m_strVersiuneBD, "1.3");
        EXPECT_FALSE(app.m_strAdresaWeb.empty());
        // 42 counties, the same number of JUDETE rows the second-start test counts.
        EXPECT_EQ(app.m_judete.GetCount(), 42);
    }
    // The first start says where the new database is.
    ASSERT_EQ(boxes.messages().size(), 1u) << boxes.lastText();
    // A match at position 0 requires the message to begin with the notice, the new database's path
    // and a newline; any text after that is not checked.
    EXPECT_EQ(boxes.lastText().find("A fost creata o baza de date noua:\n" +
                                    f.File("VORTAPL.DAT").string() + "\n"),
              0u)
        << boxes.lastText();
    ASSERT_TRUE(std::filesystem::exists(f.File("VORTAPL.DAT")));
    const std::string log = f.ReadFile("vortapl.log");
    // Log lines that must all appear in this order; other lines may sit between them.
    const char* order[] = {"CVORTAPLApp::MakeRegFile() oooo---->> IN",
                           "Ocx: print.ocx este deja inregistrat",
                           "Ocx: BCode.ocx este deja inregistrat",
                           "Directorul curent este: ",
                           "pdf417.ttf inregistrat cu succes.",
                           "code128.ttf inregistrat cu succes.",
                           "Versiune: 1.0.0.0",
                           "bool CTelmoraApp::ConnectToDB() ooo--->> IN",
                           "Conectare cu SUCCES la baza de date. ",
                           "SELECT VERSIUNE FROM ATO_VERSIUNE",
                           "Versiunea bazei de date este: 1.3",
                           "SELECT * FROM ATO_OPTIUNI ",
                           "Select count (*) from ATO_RAPORTARE_ART93_4",
                           "URL VORT este: ",
                           "HOSTNAME VORT este: ",
                           "SELECT * FROM JUDETE",
                           "SELECT * FROM ATN_SARBATORI_LEGALE ",
                           "SELECT * FROM ATN_CS "};
    // Each search starts where the previous entry matched, so an entry found only earlier in the
    // log fails as out of order.
    size_t pos = 0;
    for (const char* line : order) {
        size_t at = log.find(line, pos);
        ASSERT_NE(at, std::string::npos) << "missing or out of order: " << line;
        pos = at;
    }
}

// Two starts over an existing database keep its one agent row, its 42 JUDETE rows and its 25 user
// tables, so neither start recreates or reseeds anything.
TEST(Startup, SecondStartLeavesTheDatabaseAsItWas) {
    WorkFolder f;
    prepare(
        f,
        "INSERT INTO ATN_AGENTI (CIF, CURENT, COD_JUDET, DENUMIRE) VALUES ('RO1', 1, '12', 'F')");
    for (int run = 0; run < 2; ++run) {
        CVORTAPLApp app;
        ASSERT_TRUE(app.Startup());
        EXPECT_EQ(testsupport::CountRows(app.m_db, "SELECT COUNT(*) AS NR FROM ATN_AGENTI"), 1);
        EXPECT_EQ(testsupport::CountRows(app.m_db, "SELECT COUNT(*) AS NR FROM JUDETE"), 42);
        // Rows of RDB$RELATIONS with RDB$SYSTEM_FLAG 0 are the user tables and views in Firebird.
        EXPECT_EQ(testsupport::CountRows(app.m_db, "SELECT COUNT(*) AS NR FROM RDB$RELATIONS WHERE "
                                                   "RDB$SYSTEM_FLAG = 0"),
                  25); // the shipped schema's 22 tables, the two of the month locks and the
                       // remembered import columns
    }
}

// A file of 4096 'z' bytes where the database should be ends the start with one VORTAPL error box
// carrying non-empty text, and the callback never runs.
TEST(Startup, UnreadableDatabaseEndsWithTheEngineMessage) {
    WorkFolder f(false);
    {
        std::ofstream out(f.File("VORTAPL.DAT"), std::ios::binary);
        out << std::string(4096, 'z');
    }
    platform::ScopedMessageRecorder boxes;
    CVORTAPLApp app;
    bool ran = false;
    app.InitInstance([&] { ran = true; });
    EXPECT_FALSE(ran);
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_EQ(boxes.messages()[0].caption, "VORTAPL");
    EXPECT_EQ(boxes.messages()[0].icon, platform::Icon::Error);
    EXPECT_FALSE(boxes.messages()[0].text.empty());
    EXPECT_EQ(std::filesystem::file_size(f.File("VORTAPL.DAT")), 4096u); // never overwritten
}

// With ATO_OPTIUNI empty, unlike dropped as in AListThatCannotBeLoadedEndsTheStart, the start
// succeeds silently and the web address and host name stay empty.
TEST(Startup, MissingWebOptionsAreNotAnError) {
    WorkFolder f;
    prepare(f, "DELETE FROM ATO_OPTIUNI");
    platform::ScopedMessageRecorder boxes;
    CVORTAPLApp app;
    ASSERT_TRUE(app.Startup());
    EXPECT_TRUE(app.m_strAdresaWeb.empty());
    EXPECT_TRUE(app.m_strHostName.empty());
    EXPECT_TRUE(boxes.messages().empty());
}

// With the Art93_4 table dropped, a start recreates it with a primary key and a foreign key whose
// delete and update rules are both CASCADE. The test also expects the log to hold an [ERR] entry
// from CreareTabelaArt93_4.
TEST(Startup, UpgradeAddsTheArt93_4TableWithBothKeys) {
    WorkFolder f;
    prepare(f, "DROP TABLE ATO_RAPORTARE_ART93_4");
    CVORTAPLApp app;
    ASSERT_TRUE(app.Startup());
    EXPECT_EQ(testsupport::CountRows(app.m_db,
                                     "SELECT COUNT(*) AS NR FROM RDB$RELATION_CONSTRAINTS WHERE "
                                     "RDB$RELATION_NAME = 'ATO_RAPORTARE_ART93_4' AND "
                                     "RDB$CONSTRAINT_TYPE IN ('PRIMARY KEY', 'FOREIGN KEY')"),
              2);
    EXPECT_EQ(testsupport::CountRows(app.m_db,
                                     "SELECT COUNT(*) AS NR FROM RDB$REF_CONSTRAINTS WHERE "
                                     "RDB$CONSTRAINT_NAME = 'FK_ATO_RAPORTARE_ART93_4' AND "
                                     "RDB$DELETE_RULE = 'CASCADE' AND RDB$UPDATE_RULE = 'CASCADE'"),
              1);
    EXPECT_NE(f.ReadFile("vortapl.log")
                  .find("[ERR][CVORTAPLApp::CreareTabelaArt93_4(IBPP::"
                        "Transaction& tr)] oo-->> "),
              std::string::npos);
}

// A table left alone or with only its primary key is completed at the next start, and a second
// start over the result must also succeed with exactly two keys and no message.
TEST(Startup, AnUpgradeCutShortIsCompletedAtTheNextStart) {
    // The table was committed but a kill or an error stopped the upgrade before its keys.
    struct Case {
        const char* what;
        std::vector<std::string> sql;
    } cases[] = {
        {"table alone", {"DROP TABLE ATO_RAPORTARE_ART93_4", core::kArt93_4Create}},
        {"table with its primary key",
         {"DROP TABLE ATO_RAPORTARE_ART93_4", core::kArt93_4Create, core::kArt93_4PrimaryKey}},
    };
    for (const Case& c : cases) {
        WorkFolder f;
        for (const std::string& sql : c.sql)
            prepare(f, sql);
        platform::ScopedMessageRecorder boxes;
        for (int run = 0; run < 2; ++run) { // the second start finds nothing left to do
            CVORTAPLApp app;
            ASSERT_TRUE(app.Startup()) << c.what << ": " << boxes.lastText();
            EXPECT_EQ(testsupport::CountRows(
                          app.m_db, "SELECT COUNT(*) AS NR FROM RDB$RELATION_CONSTRAINTS "
                                    "WHERE RDB$RELATION_NAME = 'ATO_RAPORTARE_ART93_4' AND "
                                    "RDB$CONSTRAINT_TYPE IN ('PRIMARY KEY', 'FOREIGN KEY')"),
                      2)
                << c.what;
            // Each run uses its own CIF, RO0 then RO1, for a parent row that comes first because
            // the detail row inserted next refers to it through the foreign key.
            app.m_db.ExecuteImmediate("INSERT INTO ATO_RAPORTARE (AN, LN, CIF) VALUES (2024, "
                                      "1, 'RO" +
                                      std::to_string(run) + "')");
            app.m_db.ExecuteImmediate(
                "INSERT INTO ATO_RAPORTARE_ART93_4 (AN, LN, CIF, CNP, CNP_CORECT, NUME, "
                "CATEGORIE, SUMA_BC, ORE_IN_CONVENTIE, SUMA_CONVENTIE, ID_MA, ID_PERS) VALUES "
                "(2024, 1, 'RO" +
                std::to_string(run) + "', 1, 1, 'A', 'C', 0, 0, 0, 1, 1)");
            // The cascade works: deleting the settlement takes its detail row along.
            app.m_db.ExecuteImmediate("DELETE FROM ATO_RAPORTARE");
            EXPECT_EQ(testsupport::CountRows(app.m_db,
                                             "SELECT COUNT(*) AS NR FROM ATO_RAPORTARE_ART93_4"),
                      0);
        }
        EXPECT_TRUE(boxes.messages().empty()) << c.what;
    }
}

// Dropping any one of the four list tables ends the start with one VORTAPL box naming that list
// and an [ERR] entry in the log, and the callback never runs.
TEST(Startup, AListThatCannotBeLoadedEndsTheStart) {
    struct Case {
        const char* drop;
        const char* message;
    } cases[] = {
        {"DROP TABLE ATO_OPTIUNI", "Eroare la preluarea optiunilor aplicatiei."},
        {"DROP TABLE JUDETE", "Eroare la preluarea nomenclatorului de JUDETE."},
        {"DROP TABLE ATN_SARBATORI_LEGALE", "Eroare la preluarea nomenclatorului de SARBATORI."},
        {"DROP TABLE ATN_CS", "Eroare la preluarea nomenclatorului de CONSTANTE SISTEM."},
    };
    for (const Case& c : cases) {
        WorkFolder f;
        prepare(f, c.drop);
        platform::ScopedMessageRecorder boxes;
        CVORTAPLApp app;
        bool ran = false;
        app.InitInstance([&] { ran = true; });
        EXPECT_FALSE(ran) << c.drop;
        ASSERT_EQ(boxes.messages().size(), 1u) << c.drop;
        EXPECT_EQ(boxes.messages()[0].text, c.message);
        EXPECT_EQ(boxes.messages()[0].caption, "VORTAPL");
        EXPECT_NE(f.ReadFile("vortapl.log").find("[ERR]["), std::string::npos);
    }
}

TEST(Startup, AFolderWithOtherFilesAndNoDatabaseAsksFirst) {
    WorkFolder f(false);
    { std::ofstream(f.File("scrisoare.odt")) << "nu e o baza de date"; }
    // Sorted names of the folder's entries, so the before and after listings compare equal
    // whatever order the directory returns them in.
    auto listing = [&] {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(f.Path()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> before = listing();
    // No comes first and then Yes, in the same folder: No leaves the folder exactly as it was, Yes
    // creates the database, and the start after both finds it and asks nothing.
    for (platform::Answer answer : {platform::Answer::No, platform::Answer::Yes}) {
        platform::ScopedMessageRecorder boxes;
        boxes.queue(answer);
        {
            CVORTAPLApp app;
            EXPECT_EQ(app.Startup(), answer == platform::Answer::Yes);
        }
        ASSERT_GE(boxes.messages().size(), 1u);
        EXPECT_EQ(boxes.messages()[0].buttons, platform::Buttons::YesNo);
        EXPECT_NE(boxes.messages()[0].text.find(f.Path().string() +
                                                "\nnu contine baza de date VORTAPL.DAT"),
                  std::string::npos)
            << boxes.messages()[0].text;
        if (answer == platform::Answer::No) {
            // "Nu" leaves the folder as it was: no database, not even a trace log.
            EXPECT_EQ(listing(), before);
            EXPECT_EQ(boxes.messages().size(), 1u);
        } else {
            EXPECT_TRUE(std::filesystem::exists(f.File("VORTAPL.DAT")));
        }
    }
    // Once the folder holds its database nothing more is asked.
    platform::ScopedMessageRecorder boxes;
    {
        CVORTAPLApp app;
        EXPECT_TRUE(app.Startup());
    }
    EXPECT_TRUE(boxes.messages().empty()) << boxes.lastText();
}

// Leftover temporary files of a killed save or printout are deleted at start, while look-alike
// user files stay. All of them are dated five minutes back, so age does not separate the two
// groups.
TEST(Startup, WhatAKilledSaveOrPrintoutLeftIsRemoved) {
    WorkFolder f;
    std::filesystem::create_directory(f.File("LISTE"));
    const std::vector<std::filesystem::path> stale = {f.File(".anexa80_03.pdf.Ab12Cd.tmp"),
                                                      f.File(".anexa80_03.pdf.Ab12Cd"),
                                                      f.File("LISTE/ipdAb12Cd.tmp")};
    const std::vector<std::filesystem::path> kept = {f.File(".bashrc.backup"),
                                                     f.File("LISTE/raport.pdf")};
    const auto longAgo = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5);
    for (const auto& p : stale)
        std::ofstream(p) << "nume si coduri numerice personale";
    for (const auto& p : kept)
        std::ofstream(p) << "al utilizatorului";
    for (const auto& p : stale)
        std::filesystem::last_write_time(p, longAgo);
    for (const auto& p : kept)
        std::filesystem::last_write_time(p, longAgo);
    platform::ScopedMessageRecorder boxes;
    {
        CVORTAPLApp app;
        app.InitInstance([] {});
    }
    for (const auto& p : stale)
        EXPECT_FALSE(std::filesystem::exists(p)) << p;
    for (const auto& p : kept)
        EXPECT_TRUE(std::filesystem::exists(p)) << p;
    // Each deletion is logged as "sters: " followed by the full path.
    EXPECT_NE(f.ReadFile("vortapl.log").find("sters: " + f.File("LISTE/ipdAb12Cd.tmp").string()),
              std::string::npos);
}
