// Backups through the engine's own backup, restored only after the restored copy has passed
// the engine's validation; a bad copy or a busy server leaves the database as it was.
#include "core/CopieSiguranta.h"
#include "LunaDeTest.h"
#include "WorkFolder.h"
#include "core/Database.h"
#include "core/IstoricDecont.h"
#include "core/MesajEroareBD.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {
// The login that may replace the database: the server's administrator, or the embedded user.
core::Credentials owner(const testsupport::WorkFolder& f) {
    return testsupport::TheTestServer() ? testsupport::TheTestServer()->admin : f.Login();
}

bool hasMonth(core::Database& db, int ln) {
    return core::CitesteIstoricDecont(db, "RO100", 2024, ln).bExista;
}

// What Firebird's own gfix -v -full says of the database (empty when it is sound).
std::string gfix(const core::DatabaseLocation& loc, const core::Credentials& login) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ISC_USER", QString::fromStdString(login.strUser));
    env.insert("ISC_PASSWORD", QString::fromStdString(login.strPassword));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start("gfix", {"-v", "-full", QString::fromStdString(loc.ConnectionString())});
    p.waitForFinished(120000);
    return p.readAll().toStdString() +
           (p.exitCode() ? " (exit code " + std::to_string(p.exitCode()) + ")" : "");
}
} // namespace

TEST(CopieSiguranta, ARestoreBringsBackWhatTheBackupHeld) {
    testsupport::WorkFolder f;
    core::Database db;
    f.Connect(db); // the accountant's program, given the administrator's login for the copy
    testsupport::SalveazaLuna(db, "RO100", 2024, 5, 20, {});
    std::vector<std::pair<std::int64_t, std::int64_t>> steps;
    const std::string copie = f.File("copie.fbk").string();
    core::CopieSiguranta(
        db, copie, [&](std::int64_t a, std::int64_t b) { steps.emplace_back(a, b); }, owner(f));
    ASSERT_FALSE(steps.empty());
    for (size_t i = 1; i < steps.size(); ++i)
        EXPECT_GE(steps[i].first, steps[i - 1].first);
    EXPECT_EQ(steps.back().first, static_cast<std::int64_t>(fs::file_size(copie)));
    EXPECT_EQ(steps.back().first, steps.back().second);
    EXPECT_EQ(fs::status(copie).permissions() & fs::perms::others_read, fs::perms::none);

    testsupport::SalveazaLuna(db, "RO100", 2024, 6, 20, {});
    steps.clear();
    core::RestaurareCopie(
        db, copie, [&](std::int64_t a, std::int64_t b) { steps.emplace_back(a, b); }, owner(f));
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back().first, steps.back().second);
    // Open again, on the restored database, with its own login.
    ASSERT_TRUE(db.Connected());
    EXPECT_EQ(db.Login().strUser, f.Login().strUser);
    EXPECT_TRUE(hasMonth(db, 5));
    EXPECT_FALSE(hasMonth(db, 6));
    EXPECT_EQ(testsupport::CountRows(db, "SELECT COUNT(*) AS NR FROM ATO_RAPORTARE_PONTAJ"), 20);
    db.Disconnect(); // the validation wants the database to itself
    EXPECT_TRUE(core::ValidareBazaDeDate(f.Location(), owner(f)).empty());
    if (!testsupport::TheTestServer()) {
        // The database it replaced stays beside it, with the month saved after the backup.
        core::Database old;
        old.Connect(f.File("VORTAPL.DAT.inainte-de-restaurare").string(), core::kDbUser,
                    core::kDbPassword);
        EXPECT_TRUE(hasMonth(old, 6));
    }
    EXPECT_FALSE(fs::exists(f.File("VORTAPL.DAT.restaurare")));
}

TEST(CopieSiguranta, ABadCopyLeavesTheDatabaseAsItWas) {
    testsupport::WorkFolder f;
    core::Database db;
    db.Connect(f.Location(), owner(f));
    testsupport::SalveazaLuna(db, "RO100", 2024, 5, 5, {});
    const std::string copie = f.File("copie.fbk").string();
    core::CopieSiguranta(db, copie);
    std::string bytes;
    {
        std::ifstream in(copie, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // A copy cut in half, and a file that is no copy at all.
    const std::string halved = f.File("jumatate.fbk").string(), text = f.File("text.fbk").string();
    std::ofstream(halved, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    std::ofstream(text, std::ios::binary) << "nu este o copie";
    for (const std::string& bad : {halved, text}) {
        try {
            core::RestaurareCopie(db, bad);
            ADD_FAILURE() << bad << " was restored";
        } catch (const core::DbError& e) {
            EXPECT_NE(std::string(e.what()).find("ramas neschimbata"), std::string::npos)
                << e.what();
        }
        ASSERT_TRUE(db.Connected());
        EXPECT_TRUE(hasMonth(db, 5)) << bad;
    }
    EXPECT_FALSE(fs::exists(f.File("VORTAPL.DAT.restaurare")));
    // A backup that cannot be written leaves no file where it was to go.
    EXPECT_THROW(core::CopieSiguranta(db, f.File("nu/exista/copie.fbk").string()), core::DbError);
}

TEST(CopieSiguranta, OnAServerARestoreWaitsForEveryDeskToLeave) {
    if (!testsupport::TheTestServer())
        GTEST_SKIP() << "an embedded database is opened by one program at a time";
    testsupport::WorkFolder f;
    core::Database db, desk;
    db.Connect(f.Location(), owner(f));
    f.Connect(desk);
    testsupport::SalveazaLuna(db, "RO100", 2024, 5, 5, {});
    const std::string copie = f.File("copie.fbk").string();
    core::CopieSiguranta(db, copie);
    testsupport::SalveazaLuna(db, "RO100", 2024, 6, 5, {});
    EXPECT_THROW(core::RestaurareCopie(db, copie), core::DbError);
    ASSERT_TRUE(db.Connected());
    EXPECT_TRUE(hasMonth(db, 6));
    // The engine lets only the administrator back up or restore, and the program says so.
    const std::string alta = f.File("alta.fbk").string();
    for (auto op : {+[](core::Database&d, const std::string&, const std::string&a) {
                        core::CopieSiguranta(d, a);
                    },
                    +[](core::Database&d, const std::string&c, const std::string&) {
                        core::RestaurareCopie(d, c);
                    }})
        try {
            op(desk, copie, alta);
            ADD_FAILURE() << "an accountant was let through";
        } catch (const core::DbError& e) {
            EXPECT_NE(core::MesajEroareBD(e.what()).find("doar administratorul serverului"),
                      std::string::npos)
                << e.what();
        }
    EXPECT_TRUE(hasMonth(desk, 6));
    desk.Disconnect();
    core::RestaurareCopie(db, copie);
    EXPECT_FALSE(hasMonth(db, 6));
}

TEST(CopieSiguranta, ABackupTakenWhileAnotherDeskWritesHoldsEveryCommittedRow) {
    if (!testsupport::TheTestServer())
        GTEST_SKIP() << "an embedded database is opened by one program at a time";
    testsupport::WorkFolder f;
    QProcess writer;
    writer.start(VORTAPL_OFFICE_CLIENT, {"write"});
    auto lastCommitted = [&](long long atLeast) {
        long long n = 0;
        while (n < atLeast || writer.canReadLine()) {
            while (!writer.canReadLine())
                if (!writer.waitForReadyRead(30000))
                    return n;
            const QByteArray line = writer.readLine().trimmed();
            if (line.startsWith("COMMITTED "))
                n = line.mid(10).toLongLong();
        }
        return n;
    };
    const long long before = lastCommitted(50);
    ASSERT_GE(before, 50);
    core::Database db;
    db.Connect(f.Location(), owner(f));
    const std::string copie = f.File("copie.fbk").string();
    core::CopieSiguranta(db, copie);
    EXPECT_GT(lastCommitted(before + 20), before + 10); // it kept writing meanwhile
    writer.kill();
    writer.waitForFinished();

    core::RestaurareCopie(db, copie);
    db.Disconnect();
    EXPECT_EQ(gfix(f.Location(), owner(f)), "");
    db.Connect(f.Location(), owner(f));
    // Every row committed before the backup began, and no gap: a snapshot of one moment.
    core::Transaction tr(db, core::TransactionMode::ReadOnly);
    core::Statement st(tr);
    st.Execute("SELECT COUNT(*) AS NR, MIN(VALOARE) AS PRIMUL, MAX(VALOARE) AS ULTIMUL FROM "
               "ATN_CS WHERE CS = 'SCRIS'");
    ASSERT_TRUE(st.Fetch());
    EXPECT_GE(st.GetInt64("NR"), before);
    EXPECT_EQ(st.GetDouble("PRIMUL"), 1.0);
    EXPECT_EQ(st.GetDouble("ULTIMUL"), static_cast<double>(st.GetInt64("NR")));
}
