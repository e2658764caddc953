// vortapl-decont import run as a user runs it, on a working folder of March 2024's two persons
// and the help page's example files: what it prints, its exit status, and what the database
// holds afterwards (nothing, unless it said it saved).
#include "ImportFixture.h"

#include <QProcess>

using monthfix::MonthDb;

namespace {

struct Rezultat {
    int cod = -1;
    std::string out, err;
};

const QString kPontaj = VORTAPL_DOC_DIR "/exemplu-pontaj.csv";
const QString kStat = VORTAPL_DOC_DIR "/exemplu-stat.xlsx";
const QString kD112 = VORTAPL_DOC_DIR "/exemplu-d112.xml";

struct Dosar {
    MonthDb d;
    testfiles::TempDir dir;

    Dosar() {
        d.Adauga(importfix::kPopescu);
        d.Adauga(importfix::kIonescu);
        d.db.Disconnect(); // embedded: the tool opens the file alone
    }
    Rezultat Ruleaza(const QStringList& args) {
        QProcess p;
        p.start(VORTAPL_BIN_DIR "/vortapl-decont",
                QStringList{"--home", QString::fromStdString(d.folder.Path().string()), "--month",
                            "03.2024", "import"} +
                    args);
        p.waitForFinished(120000);
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                p.readAllStandardOutput().toStdString(), p.readAllStandardError().toStdString()};
    }
    // The month's settlement state and its timesheet rows ("" when there is no settlement).
    std::string Stocat() {
        d.folder.Connect(d.db);
        std::string s = d.Decont("STARE");
        for (const std::string& r : importfix::Randuri(d.db, "ATO_RAPORTARE_PONTAJ"))
            s += "\n" + r;
        d.db.Disconnect();
        return s;
    }
    QString Fisier(const std::string& nume, const std::string& text) {
        testfiles::WriteFile(dir.file(nume), text);
        return QString::fromStdString(dir.file(nume));
    }
};

bool Are(const std::string& text, const std::string& parte) {
    return text.find(parte) != std::string::npos;
}

} // namespace

TEST(ImportTool, DryRunThenSaveOfTheExampleFiles) {
    Dosar f;
    const QStringList fisiere = {"--timesheet", kPontaj, "--payroll",   kStat,
                                 "--d112",      kD112,   "--wage-fund", "20000"};
    const Rezultat proba = f.Ruleaza(fisiere + QStringList{"--dry-run"});
    EXPECT_EQ(proba.cod, 0) << proba.out << proba.err;
    EXPECT_TRUE(Are(proba.out, "POPESCU ION (CNP 1850212123410): pontaj 18 zile lucrate, norma 8"))
        << proba.out;
    EXPECT_TRUE(Are(proba.out, "Total: 2 persoane, 0 randuri respinse, venituri 7500 (acum 0)"))
        << proba.out;
    EXPECT_TRUE(Are(proba.out, "Nimic nu a fost salvat (--dry-run)")) << proba.out;
    EXPECT_EQ(f.Stocat(), "<none>"); // the month was not even added

    const Rezultat r = f.Ruleaza(fisiere);
    EXPECT_EQ(r.cod, 0) << r.out << r.err;
    EXPECT_TRUE(Are(r.out, "Luna 03.2024 a fost salvata (IN CONSTRUCTIE).")) << r.out;
    const std::string stocat = f.Stocat();
    EXPECT_EQ(stocat.substr(0, 2), "0\n") << stocat;
    EXPECT_TRUE(Are(stocat, "Z04=-1 Z05=-2 Z06=-2")) << stocat;
    EXPECT_TRUE(Are(stocat, "NORMA=6")) << stocat;
}

TEST(ImportTool, RefusalsSaveNothing) {
    const std::string strain = "CNP;Venit brut;Venit brut CBFS\r\n1850212123410;4000;300\r\n"
                               "2990101000011;3500;\r\n1111111111111;3000;\r\n";
    struct Caz {
        const char* ce;
        QStringList args; // beside the timesheet's
        int cod;
        const char* mesaj; // on the standard error, or on the output for a success
        bool bSalvat;
    };
    Dosar f;
    const QString stat = f.Fisier("stat.csv", strain);
    const Caz cazuri[] = {
        {"a row refused",
         {"--payroll", stat, "--wage-fund", "20000"},
         1,
         "Randuri respinse: nimic nu a fost salvat (--force salveaza restul).",
         false},
        {"a row refused, dry run",
         {"--payroll", stat, "--wage-fund", "20000", "--dry-run"},
         1,
         "Randuri respinse",
         false},
        {"a wage fund below the payroll",
         {"--payroll", kStat, "--wage-fund", "100"},
         1,
         "Verificarile opresc salvarea: nimic nu a fost salvat.",
         false},
        {"a row refused, dry run forced",
         {"--payroll", stat, "--wage-fund", "20000", "--dry-run", "--force"},
         0,
         "Nimic nu a fost salvat (--dry-run).",
         false},
        {"a row refused, forced",
         {"--payroll", stat, "--wage-fund", "20000", "--force"},
         0,
         "a fost salvata (IN CONSTRUCTIE)",
         true},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.ce);
        const Rezultat r = f.Ruleaza(QStringList{"--timesheet", kPontaj} + c.args);
        EXPECT_EQ(r.cod, c.cod) << r.out << r.err;
        EXPECT_TRUE(Are(c.cod ? r.err : r.out, c.mesaj)) << r.out << r.err;
        EXPECT_EQ(f.Stocat() != "<none>", c.bSalvat);
        // The plan names the file and line of the refused row.
        if (c.args.contains(stat)) {
            EXPECT_TRUE(Are(r.out, "stat.csv, linia 4: (CNP 1111111111111): CNP-ul 1111111111111 "
                                   "nu are nicio conventie"))
                << r.out;
        }
    }

    // Finalized: refused before any file is read.
    f.d.folder.Connect(f.d.db);
    f.d.Exec("UPDATE ATO_RAPORTARE SET STARE = 1 WHERE AN = 2024 AND LN = 3");
    f.d.db.Disconnect();
    const Rezultat fin = f.Ruleaza({"--timesheet", kPontaj, "--wage-fund", "20000"});
    EXPECT_EQ(fin.cod, 1);
    EXPECT_TRUE(Are(fin.err, "Luna 03.2024 este finalizata: nu se mai poate importa in ea."))
        << fin.err;
}
