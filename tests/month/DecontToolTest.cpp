// vortapl-decont run as a user runs it, on a working folder whose month was saved by the month
// the program saves: what it shows is what the database holds, its export is the program's.
// It opens the database it is given as well as the working folder's, and backs it up and
// restores it.
#include "MonthFixture.h"
#include "core/DetailId.h"
#include "exchange/ExportLuna.h"
#include "platform/Clock.h"

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

#include <cstdlib>

using monthfix::Conventie;
using monthfix::MonthDb;

namespace {

// One run of the tool: exit code, or -1 when it did not exit normally, with its captured output.
struct Rezultat {
    int cod = -1;
    std::string out, err;
};

// Puts --home and the folder before the case's own arguments, so every run names its working
// folder; waits at most 120 s.
Rezultat Ruleaza(const std::filesystem::path& home, const QStringList& args) {
    QProcess p;
    QStringList all = {"--home", QString::fromStdString(home.string())};
    all += args;
    p.start(VORTAPL_BIN_DIR "/vortapl-decont", all);
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            p.readAllStandardOutput().toStdString(), p.readAllStandardError().toStdString()};
}

const Conventie kIon{"100000000000001", "1800101123456", "POPESCU", "ION"};
// The second person sets two more fields that the first leaves at their defaults.
const Conventie kAna{"100000000000002", "2800101123456", "POPESCU", "ANA", 14, "B"};

// March 2024 of two persons, saved (and finalized) by the program's own save.
void LunaSalvata(MonthDb& d, bool bFinalizata) {
    // Both persons are added before the month is made, so the month holds both; income row 0 is
    // Ion's and row 1 is Ana's, in the order added.
    d.Adauga(kIon);
    d.Adauga(kAna);
    auto m = d.Add();
    m->ApplyNorm8();
    m->MarkPresent();
    std::string err;
    ASSERT_TRUE(m->SetIncome(0, "4000", err));
    ASSERT_TRUE(m->SetIncome(1, "3500", err));
    ASSERT_TRUE(m->SetWageFund(20000, err));
    // The month is finalized only when bFinalizata is true; the export and annex cases further
    // down refuse a month that is not.
    d.Save(*m, bFinalizata);
}

// Every column of every row of a detail table, by CNP, as the database holds them.
std::map<std::string, std::map<std::string, double>> Numere(core::Database& db,
                                                            const std::string& tabela) {
    // Keyed by CNP as text, then by column name.
    std::map<std::string, std::map<std::string, double>> randuri;
    core::Transaction tr(db, core::TransactionMode::ReadOnly);
    tr.Start();
    core::Statement st(tr);
    // The month is fixed at March 2024, the one LunaSalvata saves.
    st.Execute("SELECT * FROM " + tabela + " WHERE AN = 2024 AND LN = 3");
    const char* const coloane[] = {"ORE_IN_CONVENTIE", "SUMA_CONVENTIE", "SUMA_PLATITA",
                                   "VENIT_BRUT_NOEL", "VENIT_BRUT_IN_CONVENTIE", "NOEL",
                                   "MAX_PE_PERIOADA", "ID_MA", "ID_PERS", "TASCA"};
    // Only columns the table has and whose values are not null are kept, so each table is compared
    // on what it holds. CNP goes through to_string, as the JSON side does at the row check.
    while (st.Fetch())
        for (const char* c : coloane)
            if (st.Has(c) && !st.IsNull(c))
                randuri[std::to_string(st.GetInt64("CNP"))][c] = st.GetDouble(c);
    tr.Commit();
    return randuri;
}

} // namespace

TEST(DecontTool, ShowsWhatTheDatabaseHoldsPersonByPerson) {
    MonthDb d;
    LunaSalvata(d, false);
    std::map<std::string, std::map<std::string, std::map<std::string, double>>> stocat;
    for (const char* t :
         {"ATO_RAPORTARE_PONTAJ", "ATO_RAPORTARE_STATDEPLATA", "ATO_RAPORTARE_ART80",
          "ATO_RAPORTARE_ART85"})
        stocat[t] = Numere(d.db, t);
    const std::string sub80 = d.Decont("SUB80REC"), fs = d.Decont("FS");
    // The tool must open the database file on its own, so this process lets it go first.
    d.db.Disconnect(); // embedded: the tool opens the file alone

    const Rezultat r = Ruleaza(d.folder.Path(), {"--month", "03.2024", "show", "--json"});
    ASSERT_EQ(r.cod, 0) << r.err;
    const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object();
    // The totals the tool shows must equal what the fixture's own reader takes from the database.
    EXPECT_EQ(o["ATO_RAPORTARE"].toObject()["SUB80REC"].toDouble(), std::stod(sub80));
    EXPECT_EQ(o["ATO_RAPORTARE"].toObject()["FS"].toDouble(), std::stod(fs));
    for (const auto& [tabela, randuri] : stocat) {
        SCOPED_TRACE(tabela);
        const QJsonArray a = o[QString::fromStdString(tabela)].toArray();
        // The same number of rows per table. Each JSON row must then have a stored CNP, and every
        // stored column must match.
        ASSERT_EQ(a.size(), static_cast<qsizetype>(randuri.size()));
        for (const QJsonValue& v : a) {
            const QJsonObject p = v.toObject();
            const std::string cnp = std::to_string(p["CNP"].toInteger());
            ASSERT_TRUE(randuri.count(cnp)) << cnp;
            for (const auto& [coloana, valoare] : randuri.at(cnp))
                EXPECT_EQ(p[QString::fromStdString(coloana)].toDouble(), valoare)
                    << cnp << " " << coloana;
        }
    }
    const Rezultat text = Ruleaza(d.folder.Path(), {"--month", "03.2024", "show"});
    ASSERT_EQ(text.cod, 0) << text.err;
    // The month was saved without finalizing, hence the IN CONSTRUCTIE state in the text form.
    EXPECT_NE(text.out.find("Decontul lunii 03.2024 al CIF 12345678: IN CONSTRUCTIE"),
              std::string::npos)
        << text.out;
    const Rezultat check = Ruleaza(d.folder.Path(), {"--month", "03.2024", "check"});
    EXPECT_EQ(check.cod, 0) << check.out;
}

TEST(DecontTool, ExportsTheBytesTheProgramExports) {
    MonthDb d;
    // Saved finalized, since the tool refuses to export a month that is not.
    LunaSalvata(d, true);
    d.db.Disconnect();
    const auto out = d.folder.Path() / "export";
    std::filesystem::create_directory(out);
    const Rezultat r =
        Ruleaza(d.folder.Path(), {"--month", "03.2024", "export", "--out",
                                  QString::fromStdString(out.string())});
    ASSERT_EQ(r.cod, 0) << r.err;
    // The first line of stdout is the path of the written file.
    const std::string cale = r.out.substr(0, r.out.find('\n'));
    // The file's name says when it was written: the program, at that time, writes the same.
    const QRegularExpressionMatch t =
        QRegularExpression("-(\\d{4})(\\d\\d)(\\d\\d)(\\d\\d)(\\d\\d)(\\d\\d)\\.crypt$")
            .match(QString::fromStdString(cale));
    ASSERT_TRUE(t.hasMatch()) << cale;
    // The timestamp in the file name is fed to the program's export so that it writes the same
    // name. For example, "-20240315093007.crypt" gives 2024, 3, 15, 9, 30, 7.
    const platform::DateTime acum =
        platform::MakeDateTime(t.captured(1).toInt(), t.captured(2).toInt(), t.captured(3).toInt(),
                               t.captured(4).toInt(), t.captured(5).toInt(), t.captured(6).toInt());
    // Reconnects to load the saved month through the program's own path.
    d.db.Connect(d.folder.File(core::kDatabaseFile).string(), core::kDbUser, core::kDbPassword);
    auto m = d.Load();
    const auto dinProgram = d.folder.Path() / "program";
    std::filesystem::create_directory(dinProgram);
    std::string strCale, strEroare;
    ASSERT_TRUE(ExportaLuna(d.db, *m, dinProgram.string(), acum, strCale, strEroare)) << strEroare;
    EXPECT_EQ(std::filesystem::path(strCale).filename(), std::filesystem::path(cale).filename());
    QFile a(QString::fromStdString(cale)), b(QString::fromStdString(strCale));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // The two exports must match byte for byte.
    EXPECT_EQ(a.readAll(), b.readAll());
}

TEST(DecontTool, RefusesWhatItCannotDo) {
    MonthDb d;
    LunaSalvata(d, false);
    d.db.Disconnect();
    struct {
        QStringList args;
        int cod;
        // Usage errors exit with 2; refusals about the data exit with 1.
        const char* mesaj;
    } const cazuri[] = {
        {{"show", "--pdf", "x.pdf"}, 2, "nu se potriveste"},
        {{"annex", "art81", "--pdf", "x.pdf"}, 2, "Tabel necunoscut"},
        {{"--month", "13.2024", "show"}, 2, "LL.AAAA"},
        {{"frobnicate"}, 2, "Comanda necunoscuta"},
        {{"--month", "02.2024", "show"}, 1, "Nu exista nici o declaratie"},
        {{"--cif", "999", "--month", "03.2024", "show"}, 1, "nu exista in baza de date"},
        // Only a finalized month leaves for the agency or the printer.
        {{"--month", "03.2024", "export"}, 1, "nu este finalizata"},
        {{"--month", "03.2024", "annex", "art80", "--pdf", "a.pdf"}, 1, "nu este finalizata"},
    };
    // Every case runs against the same unfinalized March 2024.
    for (const auto& c : cazuri) {
        const Rezultat r = Ruleaza(d.folder.Path(), c.args);
        EXPECT_EQ(r.cod, c.cod) << c.args.join(' ').toStdString() << "\n" << r.err;
        EXPECT_NE(r.err.find(c.mesaj), std::string::npos) << r.err;
    }
    // The database held by another program: refused with the program's explanation.
    d.db.Connect(d.folder.File(core::kDatabaseFile).string(), core::kDbUser, core::kDbPassword);
    const Rezultat ocupat = Ruleaza(d.folder.Path(), {"--month", "03.2024", "show"});
    EXPECT_EQ(ocupat.cod, 1);
    EXPECT_NE(ocupat.err.find("deschisa de un alt program"), std::string::npos) << ocupat.err;
    // A working folder that does not exist also ends with 1.
    const Rezultat fara = Ruleaza(d.folder.Path() / "nicaieri", {"show"});
    EXPECT_EQ(fara.cod, 1);
}

TEST(DecontTool, OpensTheDatabaseItIsGivenAndRestoresItsBackup) {
    MonthDb d;
    LunaSalvata(d, false);
    const std::string sub80 = d.Decont("SUB80REC");
    d.db.Disconnect();
    const std::string baza = d.folder.File(core::kDatabaseFile).string();
    // From a working folder without a database: --database names it.
    const auto gol = d.folder.Path() / "gol";
    std::filesystem::create_directory(gol);
    // Shared prefix that names the database and month for the show runs below.
    const QStringList luna = {"--database", QString::fromStdString(baza), "--month", "03.2024"};
    const Rezultat show = Ruleaza(gol, luna + QStringList{"show"});
    ASSERT_EQ(show.cod, 0) << show.err;
    EXPECT_NE(show.out.find("Decontul lunii 03.2024"), std::string::npos) << show.out;
    // Or VORTAPL_DATABASE does.
    setenv("VORTAPL_DATABASE", baza.c_str(), 1);
    const Rezultat dinMediu = Ruleaza(gol, {"--month", "03.2024", "show"});
    unsetenv("VORTAPL_DATABASE");
    EXPECT_EQ(dinMediu.out, show.out) << dinMediu.err;

    const QString copie = QString::fromStdString((d.folder.Path() / "copie.fbk").string());
    const Rezultat backup = Ruleaza(gol, {"--database", QString::fromStdString(baza), "backup",
                                          copie});
    ASSERT_EQ(backup.cod, 0) << backup.err;
    // The backup reports its progress on stderr, ending at 100%.
    EXPECT_NE(backup.err.find("100%"), std::string::npos) << backup.err;
    ASSERT_TRUE(std::filesystem::file_size(copie.toStdString()) > 0);

    // The month deleted after the backup comes back with the restore.
    d.db.Connect(baza, core::kDbUser, core::kDbPassword);
    // Emptying all five tables removes the month, so the show after it exits with 1.
    for (const char* t : {"ATO_RAPORTARE_PONTAJ", "ATO_RAPORTARE_STATDEPLATA",
                          "ATO_RAPORTARE_ART80", "ATO_RAPORTARE_ART85", "ATO_RAPORTARE"})
        d.Exec(std::string("DELETE FROM ") + t);
    d.db.Disconnect();
    EXPECT_EQ(Ruleaza(gol, luna + QStringList{"show"}).cod, 1);
    const Rezultat restore = Ruleaza(gol, {"--database", QString::fromStdString(baza),
                                           "restore", copie});
    ASSERT_EQ(restore.cod, 0) << restore.err;
    const Rezultat json = Ruleaza(gol, luna + QStringList{"show", "--json"});
    ASSERT_EQ(json.cod, 0) << json.err;
    const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object();
    EXPECT_EQ(o["ATO_RAPORTARE"].toObject()["SUB80REC"].toDouble(), std::stod(sub80));
    // Both persons' rows are back after the restore.
    EXPECT_EQ(o["ATO_RAPORTARE_PONTAJ"].toArray().size(), 2);
    // A copy that is not one leaves the database as it was.
    const Rezultat stricata = Ruleaza(gol, {"--database", QString::fromStdString(baza),
                                            "restore", QString::fromStdString(baza)});
    EXPECT_EQ(stricata.cod, 1) << stricata.err;
    EXPECT_EQ(Ruleaza(gol, luna + QStringList{"show"}).cod, 0);
}
