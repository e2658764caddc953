// The two downloads of the agency's site: the version check and the legal holidays, read from
// bytes and then fetched from a loopback server into a real working folder and database.

#include "ContextTest.h"
#include "exchange/DocumenteWeb.h"
#include "exchange/gui/ActualizareSarbatoriLegaleDlg.h"
#include "exchange/gui/VersiuneNouaDlg.h"

#include "ExchangeDb.h"
#include "LocalHttpServer.h"
#include "WorkFolder.h"
#include "gui/MessageBox.h"
#include "gui/ModalDialog.h"
#include "platform/Clock.h"
#include "shell/VORTAPLApp.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

using testdb::Rows;

namespace {

// Wraps the given children in the root element the version reader expects, behind a declaration
// with no encoding, so each case only has to vary the body.
std::string Versiune(const std::string& body) {
    return "<?xml version=\"1.0\"?><VORTAPL>" + body + "</VORTAPL>";
}
const std::string kV = "<V1>1</V1><V2>0</V2><V3>0</V3><V4>2</V4><DESCRIERE>Anexe noi</DESCRIERE>";

// The root defaults to the name the holidays reader requires; passing any other root exercises the
// "tag not found" refusal instead of the format error.
std::string Sarbatori(const std::string& body, const std::string& root = "sarbatoriLegale") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><" + root + ">" + body + "</" + root + ">";
}
// Year, month and day go in as unpadded attributes, so Sarbatoare(2026, 12, 1, ...) gives
// an="2026" luna="12" zi="1", and the reader's Data() returns "2026-12-1".
std::string Sarbatoare(int an, int luna, int zi, const std::string& nume) {
    return "<sarbatoare an=\"" + std::to_string(an) + "\" luna=\"" + std::to_string(luna) +
           "\" zi=\"" + std::to_string(zi) + "\">" + nume + "</sarbatoare>";
}

} // namespace

// The bracketed suffix of each error tells which step refused the document: [1] for text that is
// not one well-formed document (cut short, a second root, trailing text, an undefined entity), [2]
// for a wrong root, and an element name when that element is out of order or absent.
TEST(DocumenteWeb, VersionDocumentRefusalsNameTheirStep) {
    struct Case {
        std::string doc, error;
    } cases[] = {
        {Versiune(kV), ""},
        {"<VORTAPL><V1>1</V1>", "Eroare la verificarea versiunii![1]"},       // cut short
        {Versiune(kV) + "<VORTAPL/>", "Eroare la verificarea versiunii![1]"}, // two roots
        {Versiune(kV) + "text", "Eroare la verificarea versiunii![1]"},       // trailing text
        {"<VORTAPL>&nedefinit;</VORTAPL>", "Eroare la verificarea versiunii![1]"},
        {"<versiune>" + kV + "</versiune>", "Eroare la verificarea versiunii![2]"},
        {Versiune("<V2>0</V2><V1>1</V1><V3>0</V3><V4>2</V4><DESCRIERE/>"),
         "Eroare la verificarea versiunii![V2]"},
        {Versiune("<V1>1</V1><V2>0</V2><V3>0</V3><DESCRIERE/>"),
         "Eroare la verificarea versiunii![V4]"},
        {Versiune("<V1>1</V1><V2>0</V2><V3>0</V3><V4>2</V4>"),
         "Eroare la verificarea versiunii![DESCRIERE]"},
    };
    // An empty expected error means the read must succeed and leave err empty; every other case
    // must return false with exactly that message.
    for (const Case& c : cases) {
        VersiunePublicata v;
        std::string err;
        EXPECT_EQ(CitesteVersiune(c.doc, v, err), c.error.empty()) << c.doc;
        EXPECT_EQ(err, c.error) << c.doc;
    }
    VersiunePublicata v;
    std::string err;
    ASSERT_TRUE(CitesteVersiune(Versiune(kV), v, err));
    EXPECT_EQ(v.Text(), "1.0.0.2");
    EXPECT_EQ(v.strDescriere, "Anexe noi");
}

TEST(DocumenteWeb, VersionsAreComparedAsText) {
    EXPECT_TRUE(EsteVersiuneNoua("1.0.0.2", "1.0.0.10"));
    EXPECT_TRUE(EsteVersiuneNoua("1.0.0.9", "1.0.0.10")); // older alike
    EXPECT_FALSE(EsteVersiuneNoua("1.0.0.10", "1.0.0.10"));
    // Equal texts, and texts that differ only in letter case, are not new.
    EXPECT_FALSE(EsteVersiuneNoua("1.0.0.A", "1.0.0.a"));
    // An empty string on one side still differs, so it counts as new.
    EXPECT_TRUE(EsteVersiuneNoua("1.0.0.1", ""));
}

// Rows come back in document order, not sorted by date: the December holiday is first, the January
// one second.
TEST(DocumenteWeb, HolidaysDocumentRowsInOrderAndRefusals) {
    std::vector<SarbatoareWeb> rows;
    std::string err;
    ASSERT_TRUE(CitesteSarbatori(
        Sarbatori(Sarbatoare(2026, 12, 1, "Ziua Națională") + Sarbatoare(2026, 1, 24, "Unirea")),
        rows, err));
    ASSERT_EQ(rows.size(), 2u);
    // Data() does not zero-pad month or day; the stored DATA column still reads '2026-12-01', as
    // the download tests show.
    EXPECT_EQ(rows[0].Data(), "2026-12-1");
    EXPECT_EQ(rows[0].strDenumire, "Ziua Națională");
    EXPECT_EQ(rows[1].Data(), "2026-1-24");

    // An empty root is a valid document with no holidays, and the rows left by the previous call
    // are cleared.
    ASSERT_TRUE(CitesteSarbatori(Sarbatori(""), rows, err));
    EXPECT_TRUE(rows.empty());
    // A well-formed document under another root gets the tag message, which is distinct from the
    // format error.
    EXPECT_FALSE(CitesteSarbatori(Sarbatori("", "sarbatori"), rows, err));
    EXPECT_EQ(err, "Tag sarbatoriLegale negasit!");
    // Four malformed inputs: a document cut at 60 bytes, an element after the root, a reference to
    // character zero, and an empty string; each gives the same [1] error and leaves rows empty.
    for (const std::string& bad :
         {Sarbatori(Sarbatoare(2026, 1, 1, "An nou")).substr(0, 60), Sarbatori("") + "<x/>",
          std::string("<sarbatoriLegale>&#0;"), std::string()}) {
        EXPECT_FALSE(CitesteSarbatori(bad, rows, err)) << bad;
        EXPECT_EQ(err, "Fisierul XML este in format incorect![1]");
        EXPECT_TRUE(rows.empty());
    }
}

// Runs the started application against a loopback HTTP server that stands in for the site, with
// the running version and the clock fixed, so every download path and message is predictable.
class DownloadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Listening());
        theApp().m_strAdresaWeb = server.BaseUrl();
        theApp().m_strVersiune = "1.0.0.10";
        // The fixed date falls in 2026, the year named in the holidays path the tests serve;
        // TearDown removes it so later tests see the real clock.
        platform::SetFixedNow(platform::MakeDateTime(2026, 12, 11, 10));
        // The downloads start from a table without the holidays the start-up computes.
        s.Exec("DELETE FROM ATN_SARBATORI_LEGALE");
        // The in-memory holiday list is reloaded after the table is emptied, so IsSarbatoare
        // answers only from what a test itself stores.
        ASSERT_TRUE(theApp().m_pSarbatori->Load(theApp().m_db));
    }
    void TearDown() override { platform::SetFixedNow(std::nullopt); }

    // The body is copied with an explicit byte count, so multibyte UTF-8 names are served byte for
    // byte.
    void Serve(const std::string& path, const std::string& body) {
        server.Serve(path, QByteArray(body.data(), qsizetype(body.size())));
    }
    // Each holiday from 2026 on, as "date|name", sorted by date; tests compare the whole list to
    // see exactly what a save changed.
    std::vector<std::string> Holidays() {
        return Rows("SELECT DATA, SARBATOARE FROM ATN_SARBATORI_LEGALE WHERE DATA >= '2026-01-01'"
                    " ORDER BY DATA",
                    {"DATA", "SARBATOARE"});
    }

    // Members are constructed in declaration order, so the application exists before SetUp uses
    // theApp(); the recorder collects the message boxes the code under test shows, readable
    // through messages() and lastText().
    testsupport::StartedApp s;
    testhttp::LocalHttpServer server;
    platform::ScopedMessageRecorder rec;
};

TEST_F(DownloadsTest, ANewerOrOlderVersionOpensTheChangesDialog) {
    Serve("/versiune.xml", Versiune(kV));
    std::string curenta, ultima, sumar, vizitati;
    platform::ScopedModalHook hook([&](QDialog& d) {
        auto& dlg = dynamic_cast<CVersiuneNouaDlg&>(d);
        curenta = dlg.Curenta()->text().toStdString();
        ultima = dlg.Ultima()->text().toStdString();
        sumar = dlg.Sumar()->toPlainText().toStdString();
        vizitati = dlg.Vizitati()->text().toStdString();
        EXPECT_EQ(dlg.windowTitle(), "Modificari ale aplicatiei VORTAPL");
        return int(QDialog::Accepted);
    });
    RunVerificaVersiune(exchangetest::Context(), nullptr);
    // Opening the dialog shows no message box as well.
    EXPECT_TRUE(rec.messages().empty()) << rec.lastText();
    EXPECT_EQ(curenta, "1.0.0.10");
    EXPECT_EQ(ultima, "1.0.0.2");
    EXPECT_EQ(sumar, "Anexe noi");
    EXPECT_EQ(vizitati, "Pentru a downloada ultima versiune a aplicatie va rugam sa vizitati "
                        "site-ul: " +
                            theApp().m_strAdresaWeb + " sectiunea download");
    // The downloaded document is kept in the working folder under its name on the site.
    EXPECT_TRUE(std::filesystem::exists(s.Folder().File("versiune.xml")));
}

TEST_F(DownloadsTest, TheSameVersionCongratulatesAndErrorsAreShown) {
    Serve("/versiune.xml", Versiune("<V1>1</V1><V2>0</V2><V3>0</V3><V4>10</V4><DESCRIERE/>"));
    platform::ScopedModalHook hook([](QDialog&) {
        ADD_FAILURE() << "no dialog expected";
        return int(QDialog::Rejected);
    });
    RunVerificaVersiune(exchangetest::Context(), nullptr);
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.lastText(), "FELICITARI!\nVersiunea 1.0.0.10 a aplicatiei VORTAPL este cea "
                              "actuala.\nVa rugam sa verificati periodic versiunea aplicatiei.");
    EXPECT_EQ(rec.messages()[0].icon, platform::Icon::Information);

    rec.clear();
    // An element out of order shows the reader's own error text, naming V2.
    Serve("/versiune.xml", Versiune("<V2>0</V2><V1>1</V1>"));
    RunVerificaVersiune(exchangetest::Context(), nullptr);
    EXPECT_EQ(rec.lastText(), "Eroare la verificarea versiunii![V2]");

    rec.clear();
    // A 404 and a server that never answers end in the same connection message with an error icon
    // and the application's caption.
    server.Serve("/versiune.xml", "lipsa", 404);
    RunVerificaVersiune(exchangetest::Context(), nullptr);
    EXPECT_EQ(rec.lastText(), "A aparut o eroare la verificarea versiunii!\nVa rugam sa "
                              "verificati conexiunea la internet!");
    EXPECT_EQ(rec.messages()[0].icon, platform::Icon::Error);
    EXPECT_EQ(rec.messages()[0].caption, "VORTAPL");

    rec.clear();
    server.Silent("/versiune.xml");
    // With the silent server the call is given 300 as its third argument and must still return and
    // report the connection error.
    RunVerificaVersiune(exchangetest::Context(), nullptr, 300);
    EXPECT_EQ(rec.lastText(), "A aparut o eroare la verificarea versiunii!\nVa rugam sa "
                              "verificati conexiunea la internet!");
}

TEST_F(DownloadsTest, HolidaysAreListedOnceAndStoredReplacingTheSameDate) {
    // A row already stored for 1 December under another name; after saving, only the downloaded
    // name remains for that date.
    s.Exec("INSERT INTO ATN_SARBATORI_LEGALE (DATA, SARBATOARE) VALUES ('2026-12-01', 'Vechi')");
    Serve("/sarbatori_legale_2026.xml", Sarbatori(Sarbatoare(2026, 12, 1, "Ziua Națională") +
                                                  Sarbatoare(2026, 12, 25, "Crăciun")));
    CActualizareSarbatoriLegaleDlg dlg(exchangetest::Context(), nullptr);
    // A second download replaces the list rather than appending to it: two rows remain, although
    // the server saw two requests.
    dlg.DescarcaButton()->click();
    dlg.DescarcaButton()->click();
    EXPECT_TRUE(rec.messages().empty()) << rec.lastText();
    ASSERT_EQ(dlg.Lista()->rowCount(), 2);
    // Column 3 holds the date as read ("2026-12-1") and column 4 the name; columns 0 to 2 are
    // hidden.
    EXPECT_EQ(dlg.Lista()->item(0, 3)->text().toStdString(), "2026-12-1");
    EXPECT_EQ(dlg.Lista()->item(1, 4)->text().toStdString(), "Crăciun");
    for (int c = 0; c < 3; ++c)
        EXPECT_TRUE(dlg.Lista()->isColumnHidden(c));
    EXPECT_EQ(server.Requests().size(), 2u);

    // Saving shows the success message and accepts the dialog.
    dlg.ActualizeazaButton()->click();
    EXPECT_EQ(rec.lastText(), "Datele au fost salvate cu success!");
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(Holidays(),
              (std::vector<std::string>{"2026-12-01|Ziua Națională", "2026-12-25|Crăciun"}));
    // This holds only because saving reloaded the application's holiday list after writing the
    // table.
    EXPECT_TRUE(theApp().m_pSarbatori->IsSarbatoare(2026, 12, 25)); // the list was reloaded
}

TEST_F(DownloadsTest, HolidayFailuresLeaveTheDatabaseAndStopAtTheFirstBadRow) {
    const std::vector<std::string> before = Holidays();
    // The dialog is given 300 as extra argument, as the version check is for the silent server
    // case further down.
    CActualizareSarbatoriLegaleDlg dlg(exchangetest::Context(), nullptr, 300);

    // An empty list downloads without error, but saving it is refused and the dialog is not
    // accepted.
    Serve("/sarbatori_legale_2026.xml", Sarbatori(""));
    dlg.DescarcaButton()->click();
    dlg.ActualizeazaButton()->click();
    EXPECT_EQ(rec.lastText(), "Nu exista nici o sarbatoare care sa fie salvata!");
    EXPECT_NE(dlg.result(), QDialog::Accepted);

    // Each failed download shows its own message: cut-short XML, wrong root, then no answer at
    // all; after the last, the list is empty and the table is unchanged.
    Serve("/sarbatori_legale_2026.xml", "<sarbatoriLegale><sarbatoare an=\"2026\"");
    dlg.DescarcaButton()->click();
    EXPECT_EQ(rec.lastText(), "Fisierul XML este in format incorect![1]");
    Serve("/sarbatori_legale_2026.xml", Sarbatori(Sarbatoare(2026, 5, 1, "Muncii"), "zile"));
    dlg.DescarcaButton()->click();
    EXPECT_EQ(rec.lastText(), "Tag sarbatoriLegale negasit!");
    server.Silent("/sarbatori_legale_2026.xml");
    dlg.DescarcaButton()->click();
    EXPECT_EQ(rec.lastText(), "A aparut o eroare la descarcarea sarbatorilor legale!\nVa rugam "
                              "sa verificati conexiunea la internet!");
    EXPECT_EQ(dlg.Lista()->rowCount(), 0);
    EXPECT_EQ(Holidays(), before);

    // 30 February cannot be stored: the row before it is, the row after it is not.
    Serve("/sarbatori_legale_2026.xml",
          Sarbatori(Sarbatoare(2026, 5, 1, "Ziua Muncii") + Sarbatoare(2026, 2, 30, "Gresita") +
                    Sarbatoare(2026, 6, 1, "Ziua Copilului")));
    // Rows are written one at a time in file order: 1 May is stored, 30 February fails, and 1 June
    // after it is not written, with one error message in total.
    dlg.DescarcaButton()->click();
    ASSERT_EQ(dlg.Lista()->rowCount(), 3);
    dlg.ActualizeazaButton()->click();
    EXPECT_EQ(rec.lastText(), "A existat cel putin o eroare la salvarea datelor!");
    EXPECT_EQ(rec.messages().back().icon, platform::Icon::Error);
    std::vector<std::string> expected = before;
    expected.push_back("2026-05-01|Ziua Muncii");
    EXPECT_EQ(Holidays(), expected);
    // The refused row is logged with its date as read and its name, so the user can see which
    // holiday was not saved.
    const std::string log = s.Folder().ReadFile("vortapl.log");
    EXPECT_NE(log.find("2026-2-30 Gresita"), std::string::npos);
}
