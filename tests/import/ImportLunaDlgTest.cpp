// The preview dialog and the pages' tables on the assembled main window, offscreen, with a real
// database: files chosen through the file dialogs (or typed), a column the headers do not name
// chosen by hand, "Aplica" writing the month and nothing else, the choices back at the next
// import of the employer; and every table page saved where the user says.
#include "import/gui/ImportLunaDlg.h"
#include "ImportFixture.h"
#include "LunaTest.h"
#include "gui/FileDialogs.h"
#include "gui/MessageBox.h"
#include "gui/ModalDialog.h"
#include "import/gui/AfisarePlan.h"
#include "import/gui/AlegereColoane.h"
#include "main/MainWindowRunner.h"
#include "shell/Commands.h"
#include "shell/VORTAPLApp.h"
#include "shell/VORTAPLDlg.h"
#include "tabular/CititorCsv.h"
#include "tabular/CititorXlsx.h"
#include "widgets/TabStrip.h"
#include "widgets/XSimGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using testsupport::StartedApp;

namespace {

const std::string kPontaj = VORTAPL_DOC_DIR "/exemplu-pontaj.csv";
const std::string kD112 = VORTAPL_DOC_DIR "/exemplu-d112.xml";

// March 2024 of the month walk's two persons open on the main window, nothing saved.
struct Fereastra {
    StartedApp s;
    std::unique_ptr<CVORTAPLDlg> w;
    std::unique_ptr<month::Month> m;
    testfiles::TempDir dir;

    Fereastra() {
        s.Exec("INSERT INTO ATN_AGENTI (CIF, CURENT, COD_JUDET, DENUMIRE, TIP_CALCUL) VALUES "
               "('12345678', 1, '12', 'SC Exemplu SRL', 0)");
        for (const monthfix::Conventie& c : {importfix::kPopescu, importfix::kIonescu})
            s.Exec("INSERT INTO ATO_INFO_CONVENTII (CIF, CNP, CNP_CORECT, NUME, PRENUME, ID_PERS, "
                   "STARE_PERS, DATA_ANG, CATEGORIE_PERS, ID_MA, TIP_MA, DATA_START, "
                   "DATA_SFARSIT, DOC_NR, DOC_DATA, STARE_MA, TIPCM, SUMA_BAZA_CALCUL_L116) "
                   "VALUES ('12345678', " +
                   c.cnp + ", " + c.cnp + ", '" + c.nume + "', '" + c.prenume + "', " +
                   std::to_string(c.idMa - 200000) + ", 0, '2024-01-01', '" + c.categorie + "', " +
                   std::to_string(c.idMa) + ", " + std::to_string(c.tipMa) +
                   ", '2024-01-01', '2025-12-31', 'D1', '2024-01-10', 1, 0, 0)");
        w = CreateMainWindow();
        m = testsupport::AddMonth({"12345678", 2024, 3});
        w->SetMonth(m.get());
    }
    ~Fereastra() { w->SetMonth(nullptr); }

    std::string Fisier(const std::string& nume, const std::string& text) {
        testfiles::WriteFile(dir.file(nume), text);
        return dir.file(nume);
    }
    const month::RandPontaj& Pontaj(const monthfix::Conventie& c) {
        for (int i = 0; i < m->Timesheet().Count(); ++i)
            if (m->Timesheet().Rand(i).strCnp == c.cnp)
                return m->Timesheet().Rand(i);
        throw std::runtime_error(c.cnp);
    }
    // Runs the import command, the dialog driven by drive (its result is the dialog's).
    void Importa(const std::function<void(CImportLunaDlg&)>& drive) {
        platform::ScopedModalHook hook([&](QDialog& d) {
            auto* imp = dynamic_cast<CImportLunaDlg*>(&d);
            if (!imp)
                return int(QDialog::Rejected);
            imp->show();
            drive(*imp);
            return imp->result();
        });
        w->RunCommand(cmd::ImportPontajStat);
    }
};

void Alege(CImportLunaDlg& imp, CImportLunaDlg::Sursa sursa, const std::string& cale) {
    platform::ScopedFileAnswer raspuns(cale);
    imp.Alege(sursa)->click();
}

// A payroll whose income column has a header the import does not know.
const char* const kStatNecunoscut = "CNP;Salariat;Castig lunar;Observatii\r\n"
                                    "1850212123410;Popescu Ion;4000;\r\n"
                                    "2990101000011;Ionescu Maria;3500;\r\n";

} // namespace

TEST(ImportLunaDlg, FilesPreviewedAppliedToTheMonthAndTheColumnsKeptForTheEmployer) {
    Fereastra f;
    const std::string stat = f.Fisier("stat.csv", kStatNecunoscut);
    platform::ScopedMessageRecorder boxes;
    f.Importa([&](CImportLunaDlg& imp) {
        Alege(imp, CImportLunaDlg::SursaPontaj, kPontaj);
        EXPECT_TRUE(boxes.messages().empty()) << boxes.lastText();
        EXPECT_EQ(imp.Persoane()->GetRowCount(), 2);
        EXPECT_EQ(imp.FaraRand()->count(), 0);

        // The income column is not found: the user is told and chooses it.
        Alege(imp, CImportLunaDlg::SursaStat, stat);
        ASSERT_EQ(boxes.messages().size(), 1u);
        EXPECT_NE(boxes.lastText().find("nu are o coloana cu venitul brut"), std::string::npos)
            << boxes.lastText();
        EXPECT_NE(boxes.lastText().find("Alegeti coloanele fisierului in pagina \"Coloane stat "
                                        "de plata\""),
                  std::string::npos)
            << boxes.lastText();
        EXPECT_EQ(imp.Pagini()->currentWidget(), imp.AlegereStat());
        QComboBox* cnp = imp.AlegereStat()->Camp(0);
        cnp->setCurrentIndex(cnp->findData(0));
        QComboBox* venit = imp.AlegereStat()->Camp(3);
        EXPECT_EQ(venit->itemText(venit->findData(2)), "C: Castig lunar");
        venit->setCurrentIndex(venit->findData(2));
        EXPECT_TRUE(imp.Respinse()->count() == 0) << imp.Respinse()->item(0)->text().toStdString();

        // A path typed and Enter: the declaration, whose hours agree with the timesheet.
        imp.Cale(CImportLunaDlg::SursaD112)->setText(QString::fromStdString(kD112));
        QTest::keyClick(imp.Cale(CImportLunaDlg::SursaD112), Qt::Key_Return);
        EXPECT_EQ(imp.Diferente()->count(), 0);
        EXPECT_EQ(imp.Totaluri()->text().toStdString(),
                  "2 persoane: pontaj pentru 2, venituri pentru 2. Randuri respinse: 0. Persoane "
                  "fara rand in fisiere: 0. Venituri brute: 7500 lei (acum 0 lei).");

        // Each person with what the files write beside what the month holds.
        CXSimGrid& g = *imp.Persoane();
        const int r = g.GetCellText(1, afisareplan::ColCnp) == "1850212123410" ? 1 : 2;
        EXPECT_EQ(g.GetCellText(r, afisareplan::ColVenitAcum), "");
        EXPECT_EQ(g.GetCellText(r, afisareplan::ColVenitNou), "4000");
        EXPECT_EQ(g.GetCellText(r, afisareplan::ColOreNoi), "144");
        EXPECT_EQ(g.GetCellText(r, afisareplan::ColOreD112), "144");
        EXPECT_EQ(g.GetCellText(r, afisareplan::ColPrimaZi + 3), "-1"); // CO on the 4th

        // A letter code of the user's own, kept with the columns.
        QTableWidget* coduri = imp.Coduri();
        const int nou = coduri->rowCount() - 1;
        coduri->setItem(nou, 0, new QTableWidgetItem("zl"));
        coduri->setItem(nou, 1, new QTableWidgetItem("-4"));
        imp.AplicaButton()->click();
    });
    // The pages show the month with the files' values; nothing is in the database yet.
    EXPECT_EQ(f.Pontaj(importfix::kPopescu).Zi(4), "-1");
    EXPECT_EQ(f.Pontaj(importfix::kIonescu).strNorma, "6");
    EXPECT_EQ(f.w->TabStrip()->Current(), CVORTAPLDlg::TabPontaj);
    EXPECT_EQ(boxes.lastText(), "Datele din fisiere au fost preluate in luna 03.2024: 2 "
                                "persoane.\nVerificati paginile lunii si salvati luna [CTRL + "
                                "S]; pana atunci nimic nu este scris in baza de date.");
    EXPECT_EQ(testsupport::CountRows(f.s.App().m_db, "SELECT COUNT(*) AS NR FROM ATO_RAPORTARE"),
              0);

    // The next import of the employer reads the payroll with the columns chosen, silently.
    boxes.clear();
    f.Importa([&](CImportLunaDlg& imp) {
        Alege(imp, CImportLunaDlg::SursaStat, stat);
        EXPECT_TRUE(boxes.messages().empty()) << boxes.lastText();
        EXPECT_EQ(imp.AlegereStat()->Camp(3)->currentData().toInt(), 2);
        EXPECT_EQ(imp.AlegereStat()->Nota()->text(),
                  "Coloanele alese la importul anterior al acestui angajator.");
        EXPECT_EQ(imp.Persoane()->GetRowCount(), 2);
        EXPECT_FALSE(imp.Coduri()->findItems("ZL", Qt::MatchExactly).isEmpty());
        imp.findChild<QPushButton*>("renunt")->click();
    });
    EXPECT_TRUE(boxes.messages().empty()) << boxes.lastText();
}

TEST(ImportLunaDlg, RefusedRowsAreShownAndAskedAbout) {
    Fereastra f;
    const std::string pontaj = f.Fisier(
        "pontaj.csv", importfix::CsvPontaj({{importfix::kPopescu.cnp, "Popescu", {{4, "X"}}},
                                            {importfix::kIonescu.cnp, "Ionescu", {}},
                                            {"1111111111111", "Strain", {}}}));
    platform::ScopedMessageRecorder boxes;
    boxes.queue(platform::Answer::No);
    f.Importa([&](CImportLunaDlg& imp) {
        Alege(imp, CImportLunaDlg::SursaPontaj, pontaj);
        ASSERT_EQ(imp.Respinse()->count(), 2);
        EXPECT_EQ(imp.Respinse()->item(0)->text().toStdString(),
                  "pontaj.csv, linia 2: Popescu (CNP 1850212123410): ziua 4 este zi lucratoare si "
                  "nu poate fi X");
        EXPECT_EQ(imp.Pagini()->tabText(imp.Pagini()->indexOf(imp.Respinse())), "Respinse (2)");
        ASSERT_EQ(imp.FaraRand()->count(), 1);
        EXPECT_EQ(imp.FaraRand()->item(0)->text(), "POPESCU ION (CNP 1850212123410)");
        // "Nu" keeps the dialog open and the month as it was; "Da" takes the rest.
        imp.AplicaButton()->click();
        EXPECT_TRUE(imp.isVisible());
        EXPECT_EQ(f.Pontaj(importfix::kIonescu).Zi(1), "");
        boxes.queue(platform::Answer::Yes);
        imp.AplicaButton()->click();
    });
    ASSERT_GE(boxes.messages().size(), 2u);
    EXPECT_EQ(boxes.messages()[0].text.substr(0, 57),
              "2 randuri din fisiere sunt respinse si nu vor fi preluate");
    EXPECT_EQ(f.Pontaj(importfix::kIonescu).Zi(1), "8");
    EXPECT_EQ(f.Pontaj(importfix::kPopescu).Zi(1), "");
}

TEST(TabelPagina, EveryTablePageIsSavedWhereTheUserSays) {
    Fereastra f;
    f.m->ApplyNorm8();
    f.m->MarkPresent();
    std::string err;
    for (int i = 0; i < f.m->Payroll().Count(); ++i)
        ASSERT_TRUE(f.m->SetIncome(i, "4000", err)) << err;
    struct Caz {
        int tab;
        const char* fisier; // the answer of the file dialog
        const char* scris;  // the file written
        const char* propus; // the name the dialog proposes
        const char* primulAntet;
        int randuri; // below the header
    } cazuri[] = {
        {CVORTAPLDlg::TabPontaj, "pontaj.xlsx", "pontaj.xlsx", "Pontaj_2024_03.xlsx", "Nr.", 2},
        {CVORTAPLDlg::TabStatPlata, "stat.CSV", "stat.CSV", "Stat_de_Plata_2024_03.xlsx", "CNP", 2},
        {CVORTAPLDlg::TabArt80, "art80", "art80.xlsx", "Tabel_Articol_80_2024_03.xlsx",
         month::Definitie(lawrules::Tabel::Art80).coloane[1].szAntet,
         1 + static_cast<int>(month::Definitie(lawrules::Tabel::Art80).totaluri.size())},
        {CVORTAPLDlg::TabSubventii, "centralizator.csv", "centralizator.csv",
         "Subventii_Centralizator_2024_03.xlsx", "Subventii si scutiri", 6},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.fisier);
        f.w->ShowTab(c.tab);
        platform::FileDialogRequest cerere;
        platform::ScopedFileAnswer raspuns(f.dir.file(c.fisier), &cerere);
        platform::ScopedMessageRecorder boxes;
        f.w->RunCommand(cmd::SalveazaTabelPagina);
        EXPECT_EQ(std::filesystem::path(cerere.startPath).filename(), c.propus);
        ASSERT_EQ(boxes.messages().size(), 1u);
        EXPECT_EQ(boxes.lastText(), "Tabelul paginii \"" +
                                        std::string(CVORTAPLDlg::TabTitle(c.tab)) +
                                        "\" a fost salvat in\n" + f.dir.file(c.scris));
        Tabel t;
        EroareTabel e;
        const std::string cale = f.dir.file(c.scris);
        ASSERT_TRUE(std::string(c.scris).ends_with(".xlsx") ? CitesteXlsx(cale, "", t, e)
                                                            : CitesteCsv(cale, t, e))
            << e.Text();
        ASSERT_EQ(static_cast<int>(t.randuri.size()), 1 + c.randuri);
        EXPECT_EQ(t.randuri[0].celule[0].Afisare(), c.primulAntet);
    }
    // The conventions page has no table of the month to save.
    f.w->ShowTab(CVORTAPLDlg::TabConventii);
    platform::ScopedFileAnswer raspuns(f.dir.file("conventii.xlsx"));
    platform::ScopedMessageRecorder boxes;
    f.w->RunCommand(cmd::SalveazaTabelPagina);
    EXPECT_NE(boxes.lastText().find("nu are un tabel care sa poata fi salvat"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(f.dir.file("conventii.xlsx")));
}
