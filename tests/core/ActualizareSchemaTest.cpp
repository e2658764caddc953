// The schema's upgrade steps on a database made by the shipped schema: a person's full name
// (55 + 1 + 55 characters) fits every table of the month afterwards, a step is applied whole or
// not at all, and a new file gets the same schema an old one is upgraded to.
#include "core/ActualizareSchema.h"
#include "WorkFolder.h"
#include "core/Database.h"
#include "core/Schema.h"
#include "gui/MessageBox.h"
#include "shell/VORTAPLApp.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using testsupport::WorkFolder;

namespace {

const char* const kTabele[] = {"ATO_RAPORTARE_PONTAJ",  "ATO_RAPORTARE_STATDEPLATA",
                               "ATO_RAPORTARE_ART80",   "ATO_RAPORTARE_ART85",
                               "ATO_RAPORTARE_ART93_4", "ATO_RAPORTARE_L116",
                               "ATO_RAPORTARE_L72"};

// A database as the program created it before the upgrades existed.
void CreeazaVeche(const WorkFolder& f) {
    core::CreateInitialDatabase(f.File("VORTAPL.DAT").string(), {}, 0);
}

std::string Versiune(core::Database& db) {
    core::Transaction tr(db, core::TransactionMode::ReadOnly);
    core::Statement st(tr);
    st.Execute("SELECT VERSIUNE FROM ATO_VERSIUNE");
    return st.Fetch() ? st.GetText("VERSIUNE") : "";
}

// Characters NUME holds in a table, as the catalogue says.
long long LungimeNume(core::Database& db, const std::string& tabela) {
    return testsupport::CountRows(
        db, "SELECT F.RDB$CHARACTER_LENGTH AS NR FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON "
            "R.RDB$FIELD_SOURCE = F.RDB$FIELD_NAME WHERE R.RDB$RELATION_NAME = '" +
                tabela + "' AND R.RDB$FIELD_NAME = 'NUME'");
}

// A detail row of the month with the given name; false when the engine refuses it.
bool ScrieRand(core::Database& db, const std::string& tabela, const std::string& nume) {
    static int id = 0;
    const bool bSuma = tabela == "ATO_RAPORTARE_L116" || tabela == "ATO_RAPORTARE_ART93_4";
    try {
        core::Transaction tr(db);
        tr.Start();
        core::Statement st(tr);
        st.Execute(std::string("INSERT INTO ") + tabela +
                       " (ID, AN, LN, CIF, CNP, CNP_CORECT, NUME" +
                       (bSuma ? ", CATEGORIE, SUMA_BC, ORE_IN_CONVENTIE, SUMA_CONVENTIE, ID_MA, "
                                "ID_PERS) VALUES (?, 2026, 11, 'RO1', 1, 1, ?, 'A', 0, 0, 0, 1, 1)"
                              : ") VALUES (?, 2026, 11, 'RO1', 1, 1, ?)"),
                   {core::Timestamp{2026, 11, 1, 0, 0, 0, ++id}, nume});
        tr.Commit();
        return true;
    } catch (const core::DbError&) {
        return false;
    }
}

std::string Nume(size_t n) {
    // Letters of two bytes in UTF-8: the column counts characters, not bytes.
    std::string s;
    for (size_t i = 0; i < n; ++i)
        s += i % 2 ? "ş" : "A";
    return s;
}

} // namespace

TEST(ActualizareSchema, AnOldDatabaseTakesFullNamesAfterTheStart) {
    WorkFolder f(false);
    CreeazaVeche(f);
    {
        core::Database db;
        db.Connect(f.File("VORTAPL.DAT").string(), core::kDbUser, core::kDbPassword);
        db.ExecuteImmediate("INSERT INTO ATO_RAPORTARE (AN, LN, CIF) VALUES (2026, 11, 'RO1')");
        EXPECT_EQ(Versiune(db), "1.0");
        for (const char* t : kTabele) {
            EXPECT_EQ(LungimeNume(db, t), 55) << t;
            EXPECT_FALSE(ScrieRand(db, t, Nume(60))) << t;
        }
    }
    platform::ScopedMessageRecorder boxes;
    CVORTAPLApp app;
    ASSERT_TRUE(app.Startup()) << boxes.lastText();
    EXPECT_EQ(app.m_strVersiuneBD, "1.3");
    for (const char* t : kTabele) {
        EXPECT_EQ(LungimeNume(app.m_db, t), 111) << t;
        EXPECT_TRUE(ScrieRand(app.m_db, t, Nume(111))) << t;
        EXPECT_FALSE(ScrieRand(app.m_db, t, Nume(112))) << t;
    }
    const std::string log = f.ReadFile("vortapl.log");
    EXPECT_NE(log.find("Baza de date a fost actualizata la versiunea 1.1"), std::string::npos);
    EXPECT_NE(log.find("Baza de date a fost actualizata la versiunea 1.2"), std::string::npos);
    EXPECT_NE(log.find("Baza de date a fost actualizata la versiunea 1.3"), std::string::npos);
    EXPECT_NE(log.find("Versiunea bazei de date este: 1.3"), std::string::npos);
}

TEST(ActualizareSchema, AStepIsAppliedWholeOrNotAtAllAndOnlyOnce) {
    WorkFolder f(false);
    CreeazaVeche(f);
    core::Database db;
    db.Connect(f.File("VORTAPL.DAT").string(), core::kDbUser, core::kDbPassword);
    // A step whose last statement fails leaves nothing of its first one, nor its version.
    const std::vector<core::PasSchema> stricat = {
        {1,
         "proba",
         {"ALTER TABLE ATO_RAPORTARE_ART80 ALTER COLUMN NUME TYPE VARCHAR(111)",
          "ALTER TABLE NU_EXISTA ALTER COLUMN NUME TYPE VARCHAR(111)"}}};
    std::string err;
    EXPECT_FALSE(core::ActualizeazaSchema(db, stricat, &err));
    EXPECT_NE(err.find("NU_EXISTA"), std::string::npos) << err;
    EXPECT_EQ(LungimeNume(db, "ATO_RAPORTARE_ART80"), 55);
    EXPECT_EQ(Versiune(db), "1.0");

    ASSERT_TRUE(core::ActualizeazaSchema(db, core::PasiiSchemei(), &err)) << err;
    EXPECT_EQ(Versiune(db), "1.3");
    // Recorded: the same broken step is not run again on a database past it.
    EXPECT_TRUE(core::ActualizeazaSchema(db, stricat, &err));
    EXPECT_EQ(testsupport::CountRows(db, "SELECT COUNT(*) AS NR FROM ATO_VERSIUNE"), 1);

    // A new file is created with the same columns and version.
    fs::copy_file(testsupport::TemplateDatabase(), f.File("NOU.DAT"));
    core::Database nou;
    nou.Connect(f.File("NOU.DAT").string(), core::kDbUser, core::kDbPassword);
    EXPECT_EQ(Versiune(nou), "1.3");
    for (const char* t : kTabele)
        EXPECT_EQ(LungimeNume(nou, t), LungimeNume(db, t)) << t;
}

TEST(ActualizareSchema, VersionTexts) {
    struct Case {
        const char* text;
        int versiune;
    } cases[] = {{"1.0", 0}, {"1.1", 1}, {"1.12", 12}, {"", 0}, {"abc", 0}, {"1.0 beta", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(core::VersiuneSchema(c.text), c.versiune) << c.text;
    // A database of a later program is newer than every step known here.
    EXPECT_GT(core::VersiuneSchema("2.0"), core::PasiiSchemei().back().iVersiune + 1000);
    EXPECT_EQ(core::TextVersiune(core::PasiiSchemei().back().iVersiune), "1.3");
}
