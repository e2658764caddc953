// The conventions import window on a real database: load, save, the checks before saving, the
// failures that must leave the database as it was, and the download from the agency's site.

#include "ContextTest.h"
#include "exchange/gui/ImportConventiiKrenoDlg.h"

#include "ExchangeDb.h"
#include "LocalHttpServer.h"
#include "PinFiles.h"
#include "TestFiles.h"
#include "WorkFolder.h"
#include "entry/LimiteColoane.h"
#include "exchange/ConventiiKreno.h"
#include "exchange/TransferFile.h"
#include "exchange/gui/DescarcareFisier.h"
#include "exchange/gui/VerificaPINDlg.h"
#include "gui/FileDialogs.h"
#include "gui/MessageBox.h"
#include "gui/ModalDialog.h"
#include "shell/VORTAPLApp.h"
#include "widgets/XSimGrid.h"

#include <QCryptographicHash>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

using testdb::Count;
using testdb::Rows;
using testfiles::DataFile;
using testfiles::ReadFile;
using testfiles::WriteFile;
namespace fs = std::filesystem;

namespace {

// The 23 columns of ATO_INFO_CONVENTII in the order Rows joins them; snapshots and the expected
// saved rows use this same order.
const std::vector<std::string> kCols = {"CIF",
                                        "CNP",
                                        "CNP_CORECT",
                                        "NUME",
                                        "PRENUME",
                                        "ID_PERS",
                                        "STARE_PERS",
                                        "DATA_STARE",
                                        "INFO_STARE",
                                        "DATA_PENS",
                                        "DATA_ANG",
                                        "CATEGORIE_PERS",
                                        "ID_MA",
                                        "TIP_MA",
                                        "DATA_START",
                                        "DATA_SFARSIT",
                                        "DOC_NR",
                                        "DOC_DATA",
                                        "STARE_MA",
                                        "DOC_NUME_PERS",
                                        "DOC_NUME_FUNCTIE",
                                        "TIPCM",
                                        "SUMA_BAZA_CALCUL_L116"};

// The message of a completed save; tests compare against it to tell a finished save from every
// other box.
const char* const kOk = "Import efectuat cu succes!";

using platform::ScopedFileAnswer;

// Two employers and three stored conventions, two of them the current employer's, plus one
// recorded import digest, so a test can show that a save replaces only that employer's rows and
// adds a digest row.
class ImportDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        s.Exec("INSERT INTO ATN_AGENTI (CIF, CURENT, COD_JUDET, DENUMIRE) VALUES ('12345678', 1, "
               "'12', 'SC Exemplu SRL')");
        s.Exec("INSERT INTO ATN_AGENTI (CIF, CURENT, COD_JUDET, DENUMIRE) VALUES ('87654321', 0, "
               "'40', 'SC Alta SRL')");
        // Conventions already imported: two of this employer, one of another.
        s.Exec("INSERT INTO ATO_INFO_CONVENTII (CIF, CNP, NUME, ID_MA, TIP_MA) VALUES "
               "('12345678', 1111111111111, 'Vechi Unu', 1, 13)");
        s.Exec("INSERT INTO ATO_INFO_CONVENTII (CIF, CNP, NUME, ID_MA, TIP_MA) VALUES "
               "('12345678', 2222222222222, 'Vechi Doi', 2, 14)");
        s.Exec("INSERT INTO ATO_INFO_CONVENTII (CIF, CNP, NUME, ID_MA, TIP_MA) VALUES "
               "('87654321', 3333333333333, 'Alt Angajator', 3, 13)");
        s.Exec("INSERT INTO ATO_IMPORT_CONVENTII (CIF, FILE_HASH) VALUES ('12345678', "
               "'00000000000000000000000000000000')");
        // Makes 12345678 the current employer; the download builds its paths from its county code
        // 12 and this CIF, as 12_12345678.
        theApp().m_strCIF = "12345678";
    }

    // The plain document enciphered as the agency would send it, in the working folder.
    std::string Crypt(const std::string& name, const std::string& plain) {
        // The plain text is written as name.xml, enciphered into the crypt file returned, and then
        // removed, so no clear copy stays in the working folder.
        const std::string xml = s.Folder().File(name + ".xml").string();
        WriteFile(xml, plain);
        std::string crypt, error;
        EXPECT_TRUE(EncryptTransferFile(xml, crypt, error)) << error;
        fs::remove(xml);
        return crypt;
    }

    // The file dialog is answered with the path only while the answer object lives, which covers
    // the select click; the load then uses the path the selection set.
    void Load(CImportConventiiKrenoDlg& dlg, const std::string& path) {
        ScopedFileAnswer answer(path);
        dlg.SelectButton()->click();
        dlg.LoadButton()->click();
    }

    // Both tables the import writes, convention rows first and then digests tagged "import", so
    // one comparison shows whether a save changed anything.
    std::vector<std::string> Snapshot() {
        auto rows = Rows("SELECT * FROM ATO_INFO_CONVENTII ORDER BY CIF, ID_MA", kCols);
        for (auto& r : Rows("SELECT CIF, FILE_HASH FROM ATO_IMPORT_CONVENTII ORDER BY FILE_HASH",
                            {"CIF", "FILE_HASH"}))
            rows.push_back("import " + r);
        return rows;
    }

    // Data cells start at row 1; row 0 holds the column captions and is not counted by
    // GetRowCount.
    std::string Cell(CImportConventiiKrenoDlg& dlg, int r, int c) {
        return GetCellText(*dlg.Grid(), r, c);
    }

    testsupport::StartedApp s;
    platform::ScopedMessageRecorder rec;
};

// Hex MD5 of the enciphered file exactly as it is on disk, the value a successful save is expected
// to record in FILE_HASH.
std::string Md5Hex(const std::string& path) {
    const std::string bytes = ReadFile(path);
    return QCryptographicHash::hash(QByteArray(bytes.data(), qsizetype(bytes.size())),
                                    QCryptographicHash::Md5)
        .toHex()
        .toStdString();
}

// The root is a parameter so that the loader's check on it can be exercised, including a
// lower-case spelling it accepts.
std::string Document(const std::string& persons, const std::string& root = "exportKRENO") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><" + root + ">" + persons + "</" + root + ">";
}

// Every person shares the same CNP and names and differs only by CIF, ID_MA and the extra
// attributes, which are inserted verbatim before the closing slash.
std::string Person(const std::string& cif, const std::string& idMa, const std::string& extra = "") {
    return "<asigurat CIF=\"" + cif +
           "\" CNP=\"1850101123456\" NUME=\"Pop\" PRENUME=\"Ion\" ID_MA=\"" + idMa +
           "\" TIP_MA=\"13\" STARE_MA=\"1\" DATA_START=\"2023-01-01\" " + extra + "/>";
}

} // namespace

TEST_F(ImportDlgTest, OpensWithTheLocalSourceAndOnlyTheCaptionRow) {
    CImportConventiiKrenoDlg dlg(exchangetest::Context());
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "Import Conventii KRENO");
    // The window opens with the local source chosen, the path field read-only, and Close as the
    // default button.
    EXPECT_TRUE(dlg.LocalRadio()->isChecked());
    EXPECT_EQ(dlg.LocalRadio()->text(), "Fisierul este salvat local");
    EXPECT_EQ(dlg.WebRadio()->text(), "Descarca fisierul de pe site-ul VORT");
    EXPECT_TRUE(dlg.PathEdit()->isReadOnly());
    EXPECT_TRUE(dlg.CloseButton()->isDefault());
    EXPECT_EQ(dlg.SaveButton()->text(), "&Salveaza");
    EXPECT_FALSE(dlg.Progress()->isVisible());
    EXPECT_EQ(dlg.Grid()->GetRowCount(), 0);
    // Captions follow kCampuriConventie in order, column c showing the attribute of entry c-1; the
    // last column is the Law 116 base.
    ASSERT_EQ(dlg.Grid()->GetColCount(), 23);
    for (int c = 1; c <= 23; ++c)
        EXPECT_EQ(Cell(dlg, 0, c), kCampuriConventie[static_cast<std::size_t>(c - 1)].szAtribut);
    EXPECT_EQ(Cell(dlg, 0, 23), "BAZA_CALCUL_L116");

    // The radio buttons choose which of the two sources can be used.
    for (bool web : {true, false, true}) {
        (web ? dlg.WebRadio() : dlg.LocalRadio())->click();
        EXPECT_EQ(dlg.SelectButton()->isEnabled(), !web);
        EXPECT_EQ(dlg.LoadButton()->isEnabled(), !web);
        EXPECT_EQ(dlg.DownloadButton()->isEnabled(), web);
    }
}

TEST_F(ImportDlgTest, RunImportConventiiRunsTheDialogModally) {
    std::string title;
    platform::ScopedModalHook hook([&](QDialog& d) {
        title = d.windowTitle().toStdString();
        return int(QDialog::Rejected);
    });
    // The run helper shows the window modally; the hook reads its title and closes it at once.
    RunImportConventii(exchangetest::Context(), nullptr);
    EXPECT_EQ(title, "Import Conventii KRENO");
}

TEST_F(ImportDlgTest, SelectingAFileEmptiesTheTableWhetherChosenOrCancelled) {
    const std::string path = Crypt("12_12345678", ReadFile(DataFile("conventii.xml")));
    CImportConventiiKrenoDlg dlg(exchangetest::Context());
    platform::FileDialogRequest seen;
    {
        // seen receives the request the select click made, so its filter can be checked below.
        ScopedFileAnswer answer(path, &seen);
        dlg.SelectButton()->click();
    }
    EXPECT_EQ(dlg.PathEdit()->text().toStdString(), path);
    EXPECT_NE(seen.filter.find("*.crypt"), std::string::npos);
    dlg.LoadButton()->click();
    EXPECT_EQ(dlg.Grid()->GetRowCount(), 4);
    {
        // A cancelled selection keeps the previous path, yet the grid is emptied anyway, keeping
        // its 23 columns.
        ScopedFileAnswer cancel(std::nullopt);
        dlg.SelectButton()->click();
    }
    EXPECT_EQ(dlg.PathEdit()->text().toStdString(), path);
    EXPECT_EQ(dlg.Grid()->GetRowCount(), 0);
    EXPECT_EQ(dlg.Grid()->GetColCount(), 23);
    EXPECT_TRUE(rec.messages().empty()) << rec.lastText();
}

TEST_F(ImportDlgTest, LoadFillsTheTableWithTheFileAndNeverWritesItInClear) {
    const std::string path = Crypt("12_12345678", ReadFile(DataFile("conventii.xml")));
    // A file of the user's own that bears the name the plain document would have.
    const fs::path own = s.Folder().File("12_12345678.xml");
    WriteFile(own.string(), "fisierul meu");

    CImportConventiiKrenoDlg dlg(exchangetest::Context());
    Load(dlg, path);
    EXPECT_TRUE(rec.messages().empty()) << rec.lastText();
    CXSimGrid& g = *dlg.Grid();
    ASSERT_EQ(g.GetRowCount(), 4);
    ASSERT_EQ(g.GetColCount(), 23);
    EXPECT_EQ(Cell(dlg, 1, 1), "12345678");
    EXPECT_EQ(Cell(dlg, 1, 4), "Ștefănescu");
    EXPECT_EQ(Cell(dlg, 1, 5), "Țurcanu Ioana-Mădălina");
    // The Law 116 base is shown as "1234.57".
    EXPECT_EQ(Cell(dlg, 1, 23), "1234.57");
    EXPECT_EQ(Cell(dlg, 2, 4), "O'Brien");
    // An attribute absent from the file shows as an empty cell.
    EXPECT_EQ(Cell(dlg, 3, 6), "");
    EXPECT_EQ(Cell(dlg, 4, 4), "Marinescu");
    // Loaded cells are locked against editing, from the first data cell to the last.
    EXPECT_TRUE(g.IsLocked(1, 1));
    EXPECT_TRUE(g.IsLocked(4, 23));
    EXPECT_FALSE(dlg.Progress()->isVisible());
    EXPECT_EQ(ReadFile(own.string()), "fisierul meu");

    // Loading again shows the persons of the file once.
    dlg.LoadButton()->click();
    // A second load replaces the rows instead of appending them.
    EXPECT_EQ(g.GetRowCount(), 4);
}

TEST_F(ImportDlgTest, SaveReplacesOnlyThisEmployersConventionsAndRecordsTheDigest) {
    const std::string path = Crypt("12_12345678", ReadFile(DataFile("conventii.xml")));
    const std::string digest = Md5Hex(path);
    CImportConventiiKrenoDlg dlg(exchangetest::Context());
    dlg.show();
    Load(dlg, path);
    // While the rows go in, the bar is shown with one step per person and nothing can be
    // pressed.
    std::string shownSteps;
    // The slot keeps a progress value only while the bar is visible with a maximum of four, one
    // per person, and bLocked stays true only if Save and Close were disabled at every step.
    bool bLocked = true;
    QObject::connect(dlg.Progress(), &QProgressBar::valueChanged, [&](int v) {
        if (dlg.Progress()->isVisible() && dlg.Progress()->maximum() == 4)
            shownSteps += std::to_string(v);
        bLocked = bLocked && !dlg.SaveButton()->isEnabled() && !dlg.CloseButton()->isEnabled();
    });
    dlg.SaveButton()->click();
    // The steps 1, 2, 3 and 4 must appear in sequence.
    EXPECT_NE(shownSteps.find("1234"), std::string::npos) << shownSteps;
    EXPECT_TRUE(bLocked);
    // Once the save is done, Save can be pressed again.
    EXPECT_TRUE(dlg.SaveButton()->isEnabled());

    ASSERT_EQ(rec.messages().size(), 1u) << rec.lastText();
    EXPECT_EQ(rec.messages()[0].text, kOk);
    EXPECT_EQ(rec.messages()[0].caption, "VORTAPL");
    EXPECT_EQ(rec.messages()[0].icon, platform::Icon::Information);
    // A successful save clears the path and the rows but keeps the column layout.
    EXPECT_TRUE(dlg.PathEdit()->text().isEmpty());
    EXPECT_EQ(dlg.Grid()->GetRowCount(), 0);
    EXPECT_EQ(dlg.Grid()->GetColCount(), 23);
    EXPECT_FALSE(dlg.Progress()->isVisible());

    const auto mine =
        Rows("SELECT * FROM ATO_INFO_CONVENTII WHERE CIF = '12345678' ORDER BY ID_MA", kCols);
    const std::vector<std::string> expected = {
        "12345678|1850101123456|1850101123456|Ștefănescu|Țurcanu Ioana-Mădălina|700001|0|"
        "2023-01-10|activ|2050-01-01|2023-01-15|A45|900001|14|2023-01-15|2025-01-14|123/2023|"
        "2023-01-12|1|Îndrăgitu Ână|Director executiv|1|1234.57",
        "12345678|2900202123457|2900202123457|O'Brien|Mary-Ann|700002|-1|2022-03-15|"
        "d'Artagnan & co|<NULL>|2022-03-15|ABS|900002|13|2022-03-15|2024-03-14|45|2022-03-10|2|"
        "Ion Pop|Sef|0|0.29",
        // Missing attributes: NULL, except TIPCM and the Law 116 base, which get 0.
        "12345678|1990303123458|<NULL>|Georgescu|Dan|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>|"
        "<NULL>|900003|22|2023-11-01|2024-10-31|<NULL>|<NULL>|1|<NULL>|<NULL>|0|0",
        "12345678|5010404123459|5010404123459|Marinescu|Ana|700004|0|2024-01-05|<NULL>|<NULL>|"
        "2024-01-08|E72|900004|23|2024-01-08|2024-07-07|7|2024-01-05|1|Ion Pop|Sef|2|2500"};
    EXPECT_EQ(mine, expected);
    // The other employer's convention survives, so the delete is limited to the current CIF.
    EXPECT_EQ(Rows("SELECT * FROM ATO_INFO_CONVENTII WHERE CIF <> '12345678'", {"CIF", "NUME"}),
              std::vector<std::string>{"87654321|Alt Angajator"});
    // The old digest stays and the new one is added after it, in import order.
    EXPECT_EQ(Rows("SELECT CIF, FILE_HASH FROM ATO_IMPORT_CONVENTII ORDER BY DATA_IMPORT",
                   {"CIF", "FILE_HASH"}),
              (std::vector<std::string>{"12345678|00000000000000000000000000000000",
                                        "12345678|" + digest}));
    // Every statement went to the trace log with its values, the apostrophe doubled.
    const std::string log = s.Folder().ReadFile("vortapl.log");
    EXPECT_NE(log.find("DELETE FROM ATO_INFO_CONVENTII WHERE CIF = '12345678'"), std::string::npos);
    // Values are logged as literals, with the apostrophe doubled.
    EXPECT_NE(log.find("'O''Brien'"), std::string::npos);

    // The same file once more: the same replacement, and its digest recorded again.
    Load(dlg, path);
    dlg.SaveButton()->click();
    EXPECT_EQ(rec.lastText(), kOk);
    EXPECT_EQ(Count("SELECT COUNT(*) AS NR FROM ATO_INFO_CONVENTII WHERE CIF = '12345678'"), 4);
    EXPECT_EQ(
        Count("SELECT COUNT(*) AS NR FROM ATO_IMPORT_CONVENTII WHERE FILE_HASH = '" + digest + "'"),
        2);
}

TEST_F(ImportDlgTest, TheDigestRecordedIsThatOfTheFileWhosePersonsWereSaved) {
    const std::string path = Crypt("12_12345678", ReadFile(DataFile("conventii.xml")));
    const std::string digest = Md5Hex(path);
    CImportConventiiKrenoDlg dlg(exchangetest::Context());
    Load(dlg, path);
    // The file is replaced on disk after it was loaded: the rows saved are still the first's.
    WriteFile(path, EncryptTransferData(Document(Person("12345678", "77"))));
    dlg.SaveButton()->click();
    EXPECT_EQ(rec.lastText(), kOk);
    EXPECT_EQ(Count("SELECT COUNT(*) AS NR FROM ATO_INFO_CONVENTII WHERE CIF = '12345678'"), 4);
    EXPECT_EQ(
        Count("SELECT COUNT(*) AS NR FROM ATO_IMPORT_CONVENTII WHERE FILE_HASH = '" + digest + "'"),
        1);
}

TEST_F(ImportDlgTest, AWindows1250FileSavesItsNamesWithTheirDiacritics) {
    // A Windows-1250 source is decoded at load, so the cedilla letters and other diacritics are
    // stored as the same characters.
    const std::string path = Crypt("12_12345678", ReadFile(DataFile("conventii_cp1250.xml")));
    CImportConventiiKrenoDlg dlg(exchangetest::Context());
    Load(dlg, path);
    dlg.SaveButton()->click();
    EXPECT_EQ(rec.lastText(), kOk);
    EXPECT_EQ(Rows("SELECT NUME, PRENUME FROM ATO_INFO_CONVENTII WHERE CIF = '12345678' ORDER BY "
                   "ID_MA",
                   {"NUME", "PRENUME"}),
              (std::vector<std::string>{"Şerbănescu|Ioţu Mădălina Îngeriţa",
                                        "Brâncoveanu|Ştefan Ţepeş"}));
}

TEST_F(ImportDlgTest, ADocumentThatCannotBeLoadedSaysWhyAndLeavesTheTableEmpty) {
    struct Case {
        std::string plain;
        std::string message;
        std::string caption;
        platform::Icon icon;
        int rows;
    };
    // A lower-case root loads one row with no message, so the root check ignores letter case;
    // another root, an empty root, an empty text, a root without persons, and a parse error each
    // give their own box, the parse error in the reader's words with its position and no icon.
    const Case cases[] = {
        {Document(Person("12345678", "1"), "exportkreno"), "", "", platform::Icon::None, 1},
        {Document(Person("12345678", "1"), "importKRENO"),
         "Fisierul XML nu contine tagul 'exportKRENO'!", "VORTAPL", platform::Icon::Error, 0},
        {Document(""), "Fisierul XML nu are fii!", "VORTAPL", platform::Icon::Error, 0},
        {"", "Fisierul XML nu are fii!", "VORTAPL", platform::Icon::Error, 0},
        {Document("<antet/>"), "Fisierul XML nu contine nicio persoana (tagul 'asigurat')!",
         "VORTAPL", platform::Icon::Error, 0},
        // The reader's own text, in a plain box.
        {"<exportKRENO><asigurat CIF=\"12345678\"", "Error parsing element attribute (pozitia 28)",
         "VORTAPL", platform::Icon::None, 0},
    };
    for (const Case& c : cases) {
        const std::string path = Crypt("12_12345678", c.plain);
        CImportConventiiKrenoDlg dlg(exchangetest::Context());
        // A file loaded before must not stay on screen once another was asked for, even when
        // the path changes without a file dialog (as a download puts it there).
        Load(dlg, Crypt("anterior", ReadFile(DataFile("conventii.xml"))));
        ASSERT_EQ(dlg.Grid()->GetRowCount(), 4);
        rec.clear();
        dlg.PathEdit()->setText(QString::fromStdString(path));
        dlg.LoadButton()->click();
        if (c.message.empty()) {
            EXPECT_TRUE(rec.messages().empty()) << rec.lastText();
        } else {
            ASSERT_EQ(rec.messages().size(), 1u) << c.plain;
            EXPECT_EQ(rec.messages()[0].text, c.message);
            EXPECT_EQ(rec.messages()[0].caption, c.caption);
            EXPECT_EQ(rec.messages()[0].icon, c.icon);
        }
        // Every refused load leaves no rows but keeps the 23 columns.
        EXPECT_EQ(dlg.Grid()->GetRowCount(), c.rows) << c.plain;
        EXPECT_EQ(dlg.Grid()->GetColCount(), 23);
        rec.clear();
    }

    // A path whose file has gone.
    CImportConventiiKrenoDlg dlg(exchangetest::Context());
    // A path to a file that does not exist is reported as unreadable, naming the path.
    const std::string gone = s.Folder().File("disparut.crypt").string();
    Load(dlg, gone);
    EXPECT_EQ(rec.lastText(), "Fisierul " + gone + " nu a putut fi deschis pentru citire!");
}

TEST_F(ImportDlgTest, TheChecksBeforeSavingWriteNothing) {
    struct Case {
        std::string persons;
        std::string message;
    };
    // Each case loads without a message and is refused only at save: mixed CIFs, a CIF not among
    // the agents, 31 February, a non-integer state, 4000 characters where 255 are allowed (quoted
    // as its first 40 and "..."), a negative amount, a start after the end, and a person with no
    // CNP; the unknown TIP_MA2 is passed over.
    const Case cases[] = {
        {Person("12345678", "1") + Person("87654321", "2"),
         "Fisierul care urmeaza sa fie importat este eronat!\nToate persoanele trebuie sa aiba "
         "acelasi CIF."},
        {Person("99999999", "1"),
         "CIF-ul pt care doriti sa faceti importul nu este definit!\nVa rugam sa definiti CIF-ul."},
        {Person("12345678", "1") + Person("12345678", "2", "DATA_SFARSIT=\"31.02.2024\""),
         "Fisierul care urmeaza sa fie importat este eronat!\nPersoana de pe randul 2 (Pop Ion): "
         "atributul DATA_SFARSIT are valoarea \"31.02.2024\", care nu este o data calendaristica "
         "valida."},
        {Person("12345678", "1", "TIP_MA2=\"x\" STARE_PERS=\"activ\""),
         "Fisierul care urmeaza sa fie importat este eronat!\nPersoana de pe randul 1 (Pop Ion): "
         "atributul STARE_PERS are valoarea \"activ\", care nu este un numar intreg valid."},
        {Person("12345678", "1", "INFO_STARE=\"" + std::string(4000, 'w') + "\""),
         "Fisierul care urmeaza sa fie importat este eronat!\nPersoana de pe randul 1 (Pop Ion): "
         "atributul INFO_STARE are valoarea \"" +
             std::string(40, 'w') +
             "...\", care are 4000 caractere, iar cel mult 255 sunt permise."},
        // Values no convention can have, and rows that are no convention.
        {Person("12345678", "1") + Person("12345678", "2", "BAZA_CALCUL_L116=\"-3000\""),
         "Fisierul care urmeaza sa fie importat este eronat!\nPersoana de pe randul 2 (Pop Ion): "
         "atributul BAZA_CALCUL_L116 are valoarea \"-3000\", care este o suma negativa."},
        {Person("12345678", "1", "DATA_SFARSIT=\"2022-12-31\""),
         "Fisierul care urmeaza sa fie importat este eronat!\nPersoana de pe randul 1 (Pop Ion): "
         "atributul DATA_START are valoarea \"2023-01-01\", care este dupa DATA_SFARSIT "
         "(\"2022-12-31\")."},
        {Person("12345678", "1") + "<asigurat CIF=\"12345678\"/>",
         "Fisierul care urmeaza sa fie importat este eronat!\nPersoana de pe randul 2: atributul "
         "CNP lipseste."},
    };
    const auto before = Snapshot();
    for (const Case& c : cases) {
        const std::string path = Crypt("12_12345678", Document(c.persons));
        CImportConventiiKrenoDlg dlg(exchangetest::Context());
        Load(dlg, path);
        ASSERT_TRUE(rec.messages().empty()) << rec.lastText();
        dlg.SaveButton()->click();
        ASSERT_EQ(rec.messages().size(), 1u);
        EXPECT_EQ(rec.messages()[0].text, c.message);
        EXPECT_EQ(rec.messages()[0].caption, "VORTAPL");
        EXPECT_EQ(rec.messages()[0].icon, platform::Icon::Error);
        // Neither table changes, and the rows stay on screen so the user can see the file that was
        // refused.
        EXPECT_EQ(Snapshot(), before);
        EXPECT_GT(dlg.Grid()->GetRowCount(), 0); // nothing was lost on screen either
        rec.clear();
    }

    // Nothing to save yet.
    CImportConventiiKrenoDlg dlg(exchangetest::Context());
    // Without a path, both Save and Load ask for a file; with a path chosen but nothing loaded,
    // Save asks for the load first.
    dlg.SaveButton()->click();
    EXPECT_EQ(rec.lastText(), "Va rugam sa selecati fisierul pentru import!");
    dlg.LoadButton()->click();
    EXPECT_EQ(rec.lastText(), "Va rugam sa selecati fisierul pentru import!");
    {
        ScopedFileAnswer answer(Crypt("12_12345678", Document(Person("12345678", "1"))));
        dlg.SelectButton()->click();
    }
    dlg.SaveButton()->click();
    EXPECT_EQ(rec.lastText(), "Va rugam incarcati fisierul inainte de salvare!");
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(ImportDlgTest, RowsDifferingOnlyInLetterCaseAreKeptUnderTheEmployersCif) {
    s.Exec("INSERT INTO ATN_AGENTI (CIF, CURENT, COD_JUDET, DENUMIRE) VALUES ('RO777', 0, '12', "
           "'SC Litere SRL')");
    // Both rows are stored under "RO777" although the second reads "ro777", so the same-CIF check
    // ignores letter case and the employer's CIF is what gets written.
    const std::string path =
        Crypt("12_RO777", Document(Person("RO777", "1") + Person("ro777", "2")));
    CImportConventiiKrenoDlg dlg(exchangetest::Context());
    Load(dlg, path);
    dlg.SaveButton()->click();
    EXPECT_EQ(rec.lastText(), kOk);
    EXPECT_EQ(Rows("SELECT CIF, ID_MA FROM ATO_INFO_CONVENTII WHERE CIF = 'RO777' ORDER BY ID_MA",
                   {"CIF", "ID_MA"}),
              (std::vector<std::string>{"RO777|1", "RO777|2"}));
}

TEST_F(ImportDlgTest, ADatabaseErrorMidSaveRollsEverythingBackAndShowsItsText) {
    // A trigger raises an exception when one particular person of the file is inserted, so the
    // save fails after the delete and earlier inserts have run; the unchanged snapshot shows they
    // were all undone together.
    s.Exec("CREATE EXCEPTION E_RESPINS 'Persoana respinsa de baza de date'");
    s.Exec("CREATE TRIGGER T_RESPINS FOR ATO_INFO_CONVENTII BEFORE INSERT AS BEGIN IF (NEW.NUME "
           "= 'Georgescu') THEN EXCEPTION E_RESPINS; END");
    const auto before = Snapshot();
    const std::string path = Crypt("12_12345678", ReadFile(DataFile("conventii.xml")));
    CImportConventiiKrenoDlg dlg(exchangetest::Context());
    Load(dlg, path);
    dlg.SaveButton()->click();

    ASSERT_EQ(rec.messages().size(), 1u);
    const std::string text = rec.messages()[0].text;
    EXPECT_NE(text.find("Persoana respinsa de baza de date"), std::string::npos) << text;
    EXPECT_EQ(rec.messages()[0].caption, "VORTAPL");
    EXPECT_EQ(rec.messages()[0].icon, platform::Icon::Error);
    EXPECT_EQ(Snapshot(), before);
    // The log records the error under OnOK with the same text the user saw.
    EXPECT_NE(s.Folder()
                  .ReadFile("vortapl.log")
                  .find("[ERR][CImportConventiiKrenoDlg::OnOK ()] oo-->> " + text),
              std::string::npos);
    // The user can put the cause right and save again.
    EXPECT_EQ(dlg.PathEdit()->text().toStdString(), path);
    EXPECT_EQ(dlg.Grid()->GetRowCount(), 4);
    EXPECT_FALSE(dlg.Progress()->isVisible());
    EXPECT_TRUE(dlg.SaveButton()->isEnabled());
    s.Exec("DROP TRIGGER T_RESPINS");
    rec.clear();
    dlg.SaveButton()->click();
    EXPECT_EQ(rec.lastText(), kOk);
    EXPECT_EQ(Count("SELECT COUNT(*) AS NR FROM ATO_INFO_CONVENTII WHERE CIF = '12345678'"), 4);
}

// --- download from the agency's site ----------------------------------------------------------

namespace {

// A PIN file of one block whose PIN is "2468".
QByteArray PinFile() {
    // The PIN file is enciphered with the same transfer cipher as the data files.
    const std::string crypt = EncryptTransferData(pintest::PinBlock("2468", 'q'));
    return QByteArray(crypt.data(), qsizetype(crypt.size()));
}

using pintest::TypePin;

} // namespace

class ImportDownloadTest : public ImportDlgTest {
protected:
    // The base SetUp runs first, so the employers and stored rows exist before the site address
    // points to the loopback server.
    void SetUp() override {
        ImportDlgTest::SetUp();
        ASSERT_TRUE(server.Listening());
        theApp().m_strAdresaWeb = server.BaseUrl();
    }
    testhttp::LocalHttpServer server;
};

TEST_F(ImportDownloadTest, DownloadChecksThePinThenLoadsTheEmployersFile) {
    // The PIN file is served at the employer's name with the suffix _1, next to the conventions
    // file itself.
    server.Serve("/dump_date_angajator/12_12345678_1.crypt", PinFile());
    const std::string crypt = EncryptTransferData(ReadFile(DataFile("conventii.xml")));
    server.Serve("/dump_date_angajator/12_12345678.crypt",
                 QByteArray(crypt.data(), qsizetype(crypt.size())));
    int shown = 0;
    platform::ScopedModalHook hook(TypePin("2468", &shown));

    CImportConventiiKrenoDlg dlg(exchangetest::Context());
    dlg.WebRadio()->click();
    dlg.DownloadButton()->click();
    EXPECT_TRUE(rec.messages().empty()) << rec.lastText();
    // The PIN dialog is shown exactly once, and only after the PIN matches is the conventions file
    // fetched, saved into the working folder and loaded.
    EXPECT_EQ(shown, 1);
    const fs::path local = s.Folder().File("12_12345678.crypt");
    EXPECT_EQ(dlg.PathEdit()->text().toStdString(), local.string());
    EXPECT_EQ(ReadFile(local.string()), crypt);
    EXPECT_EQ(dlg.Grid()->GetRowCount(), 4);
    EXPECT_EQ(Cell(dlg, 1, 4), "Ștefănescu");
    EXPECT_TRUE(dlg.DownloadButton()->isEnabled());
    // After a download the web source stays chosen: Download is enabled, Load is not.
    EXPECT_FALSE(dlg.LoadButton()->isEnabled());
    // The requests prove the order: the PIN file first, then the conventions file.
    EXPECT_EQ(server.Requests(),
              (std::vector<std::string>{"/dump_date_angajator/12_12345678_1.crypt",
                                        "/dump_date_angajator/12_12345678.crypt"}));
    dlg.SaveButton()->click();
    EXPECT_EQ(rec.lastText(), kOk);
}

TEST_F(ImportDownloadTest, AFailedDownloadNamesTheEmployerAndChangesNothing) {
    server.Serve("/dump_date_angajator/12_12345678_1.crypt", PinFile());
    server.Serve("/dump_date_angajator/12_12345678.crypt", "lipsa", 404);
    int shown = 0;
    platform::ScopedModalHook hook(TypePin("2468", &shown));
    const auto before = Snapshot();

    CImportConventiiKrenoDlg dlg(exchangetest::Context());
    dlg.WebRadio()->click();
    dlg.DownloadButton()->click();
    ASSERT_EQ(rec.messages().size(), 1u);
    // A 404 on the conventions file after a correct PIN names the employer; the path and grid stay
    // empty, no local file is written, and no table changes.
    EXPECT_EQ(rec.messages()[0].text,
              "A aparut o eroare la descarcarea datelor de pe internet!\nVa rugam sa contactati "
              "KRENO pe raza caruia apartine agentul economic\npentru care doriti actualizarea "
              "datelor(SC Exemplu SRL).");
    EXPECT_EQ(rec.messages()[0].caption, "VORTAPL");
    EXPECT_TRUE(dlg.PathEdit()->text().isEmpty());
    EXPECT_EQ(dlg.Grid()->GetRowCount(), 0);
    EXPECT_FALSE(fs::exists(s.Folder().File("12_12345678.crypt")));
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(ImportDownloadTest, AWrongOrMissingPinStopsBeforeTheConventionsFile) {
    int shown = 0;
    platform::ScopedModalHook hook(TypePin("1111", &shown));
    CImportConventiiKrenoDlg dlg(exchangetest::Context());
    dlg.WebRadio()->click();

    // No PIN file on the site.
    dlg.DownloadButton()->click();
    // Without a PIN file on the site, the connection message appears and the PIN dialog is never
    // shown.
    EXPECT_EQ(rec.lastText(), "A aparut o eroare la verificarea codului PIN!\nVa rugam sa "
                              "verificati conexiunea la internet!");
    EXPECT_EQ(shown, 0);

    // A PIN that is not the file's.
    server.Serve("/dump_date_angajator/12_12345678_1.crypt", PinFile());
    rec.clear();
    dlg.DownloadButton()->click();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(rec.lastText(), "PIN incorect!");
    // After a wrong PIN, no request ever asks for the conventions file.
    for (const std::string& r : server.Requests())
        EXPECT_EQ(r.find("12_12345678.crypt"), std::string::npos) << r;
    EXPECT_TRUE(dlg.PathEdit()->text().isEmpty());
}

// Documents the XML reader would read in part: each is refused, nothing reaches the table, and
// the employer's conventions stay as they were.
TEST_F(ImportDlgTest, DocumentsThatAreNotWellFormedLeaveTheDatabaseAsItWas) {
    const std::string person = Person("12345678", "9");
    // Two roots, trailing text, an undefined entity and a reference to character zero: each must
    // be refused as a whole rather than read in part.
    const std::string cases[] = {
        Document(person) + "<exportKRENO>" + person + "</exportKRENO>",
        Document(person) + "gunoi",
        Document(Person("12345678", "9", "NUME_X=\"&nedefinit;\"")),
        Document(Person("12345678", "9", "INFO_STARE=\"&#0;\"")),
    };
    const auto before = Snapshot();
    std::vector<std::string> all(std::begin(cases), std::end(cases));
    // A file cut short: the reader's own text tells where.
    all.push_back(Document(person).substr(0, Document(person).size() - 5));
    for (const std::string& plain : all) {
        rec.clear();
        CImportConventiiKrenoDlg dlg(exchangetest::Context());
        Load(dlg, Crypt("12_12345678", plain));
        ASSERT_EQ(rec.messages().size(), 1u) << plain;
        if (plain != all.back()) {
            EXPECT_EQ(rec.lastText(), "Fisierul XML este in format incorect!") << plain;
        }
        EXPECT_EQ(dlg.Grid()->GetRowCount(), 0) << plain;
        rec.clear();
        // After a refused load, Save asks for a load, so nothing half-read can be saved.
        dlg.SaveButton()->click();
        EXPECT_EQ(rec.lastText(), "Va rugam incarcati fisierul inainte de salvare!");
        EXPECT_EQ(Snapshot(), before) << plain;
    }
}

// The same person's convention twice in one file: the user is told which, and it is saved once.
TEST_F(ImportDlgTest, AConventionListedTwiceIsImportedOnceWithAWarning) {
    // The pair of CNP and ID_MA "5" appears three times, and "06" repeats "6" by number; the
    // warning lists each repeated pair once, as written at its repeat, and the copy carrying
    // DOC_NR "a doua" is not the one stored.
    const std::string path =
        Crypt("12_12345678",
              Document(Person("12345678", "5") + Person("12345678", "6") +
                       Person("12345678", "5", "DOC_NR=\"a doua\"") + Person("12345678", "7") +
                       Person("12345678", "06") + Person("12345678", "5")));
    CImportConventiiKrenoDlg dlg(exchangetest::Context());
    Load(dlg, path);
    ASSERT_EQ(dlg.Grid()->GetRowCount(), 6);
    rec.clear();
    dlg.SaveButton()->click();
    // Two boxes in turn: the warning, then the success message.
    ASSERT_EQ(rec.messages().size(), 2u) << rec.lastText();
    EXPECT_EQ(rec.messages()[0].text,
              "Fisierul contine aceeasi conventie de mai multe ori. Fiecare conventie va fi "
              "importata o singura data:\nCNP 1850101123456, ID_MA 5\nCNP 1850101123456, ID_MA 06");
    EXPECT_EQ(rec.messages()[0].icon, platform::Icon::Warning);
    EXPECT_EQ(rec.messages()[1].text, kOk);
    EXPECT_EQ(Rows("SELECT ID_MA, DOC_NR FROM ATO_INFO_CONVENTII WHERE CIF = '12345678' ORDER BY "
                   "ID_MA",
                   {"ID_MA", "DOC_NR"}),
              (std::vector<std::string>{"5|<NULL>", "6|<NULL>", "7|<NULL>"}));
}

// Enter in the path field leaves the window open (the default button would close it).
TEST_F(ImportDlgTest, EnterInThePathFieldDoesNotCloseTheWindow) {
    CImportConventiiKrenoDlg dlg(exchangetest::Context());
    dlg.show();
    dlg.PathEdit()->setText("x.crypt");
    dlg.PathEdit()->setFocus();
    // Neither Return nor Enter in the path field may close the window or set a result, and neither
    // shows a message.
    QTest::keyClick(dlg.PathEdit(), Qt::Key_Return);
    QTest::keyClick(dlg.PathEdit(), Qt::Key_Enter);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), 0);
    EXPECT_TRUE(rec.messages().empty()) << rec.lastText();
}

// A download never follows a link at its local path nor replaces a protected file; the user
// reads why, not a word about the network.
TEST_F(ImportDlgTest, ADownloadLeavesALinkOrAProtectedFileAsItIs) {
    const std::string target = s.Folder().File("altundeva.txt").string();
    WriteFile(target, "al altcuiva");
    const std::string link = s.Folder().File("12_12345678.crypt").string();
    // A symbolic link at the conventions file's local name and a read-only file at the PIN file's
    // name.
    fs::create_symlink(target, link);
    const std::string locked = s.Folder().File("12_12345678_1.crypt").string();
    WriteFile(locked, "vechi");
    fs::permissions(locked, fs::perms::owner_read);
    CDescarcareFisier download;
    // Both downloads are refused with a local message about the file itself, and both files stay
    // exactly as they were.
    EXPECT_FALSE(download.DownloadToFile("http://127.0.0.1:9/x.crypt", link));
    EXPECT_EQ(download.GetLocalError(),
              "Fisierul " + link + " este o legatura simbolica si nu va fi inlocuit!");
    EXPECT_FALSE(download.DownloadToFile("http://127.0.0.1:9/x.crypt", locked));
    EXPECT_EQ(download.GetLocalError(),
              "Fisierul " + locked + " este protejat la scriere si nu va fi inlocuit!");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFile(target), "al altcuiva");
    EXPECT_EQ(ReadFile(locked), "vechi");
    fs::permissions(locked, fs::perms::owner_all);
}

// The import's own length checks hold the limits of the receiving columns as the database
// declares them: a text of the column's length passes, one character more is refused in
// Romanian, naming the attribute, before any statement runs.
TEST_F(ImportDlgTest, TextLimitsAreThoseOfTheColumns) {
    int checked = 0;
    // For each field, the column's declared length is read from the database: a text of exactly
    // that length must convert, and one character more must fail, naming the attribute and the
    // limit.
    for (std::size_t c = 0; c < kCampuriConventie.size(); ++c) {
        const char* column = kCampuriConventie[c].szColoana;
        const int limit = LungimeColoana(s.App().m_db, "ATO_INFO_CONVENTII", column);
        if (limit == 0)
            continue; // no text column
        ++checked;
        ConventieRow row;
        ConventieValori values;
        std::string error;
        // Only field c is set; the other fields keep their defaults, and the first assertion shows
        // that such a row converts.
        row[c] = std::string(std::size_t(limit), 'A');
        EXPECT_TRUE(ConvertConventie(row, values, error)) << column << ": " << error;
        row[c] += "A";
        EXPECT_FALSE(ConvertConventie(row, values, error)) << column;
        EXPECT_NE(error.find(std::string("atributul ") + kCampuriConventie[c].szAtribut),
                  std::string::npos)
            << error;
        EXPECT_NE(error.find("cel mult " + std::to_string(limit)), std::string::npos) << error;
    }
    // Eight fields map to text columns with a declared length, so a field added to the list or a
    // column changed in the database changes this count.
    EXPECT_EQ(checked, 8);
}
