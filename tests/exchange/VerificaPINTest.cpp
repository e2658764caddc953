// The PIN check: the dialog and its messages, the whole check against a local web server, and
// the download underneath it (time-out, failures that leave the local file as it was).

#include "ContextTest.h"
#include "exchange/gui/VerificaPINDlg.h"

#include "LocalHttpServer.h"
#include "PinFiles.h"
#include "TestFiles.h"
#include "WorkFolder.h"
#include "exchange/TransferFile.h"
#include "exchange/gui/DescarcareFisier.h"
#include "gui/MessageBox.h"
#include "gui/ModalDialog.h"
#include "shell/VORTAPLApp.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>

using testfiles::ReadFile;
using testfiles::WriteFile;
namespace fs = std::filesystem;

namespace {

QByteArray Bytes(const std::string& s) {
    // The size is passed explicitly, so NUL bytes in encrypted data survive the copy.
    return QByteArray(s.data(), qsizetype(s.size()));
}

// A deciphered PIN file holding the given PINs, one per block, plus a short remainder.
std::string PinText(const std::vector<std::string>& pins) {
    // Each block is 250 characters. The fill digit comes from the text length modulo 10, and since
    // 250 % 10 is 0, every block is filled with '0'.
    std::string text;
    for (const std::string& pin : pins) {
        text += pintest::PinBlock(pin, char('0' + text.size() % 10));
    }
    // The 120-character tail is shorter than a block, so it holds no PIN.
    return text + std::string(120, 'r');
}

} // namespace

TEST(VerificaPINDlg, TheEntryIsMaskedDigitsOnlyAndFourLong) {
    CVerificaPINDlg dlg({"1234"});
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "Verificare cod pin");
    EXPECT_EQ(dlg.Edit()->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(dlg.ValidezButton()->isDefault());
    EXPECT_EQ(dlg.ValidezButton()->text(), "&Validez");
    EXPECT_EQ(dlg.RenuntButton()->text(), "&Renunt");
    // Only the digits are kept and the entry stops at four, so "1a2-3 456" leaves "1234".
    QTest::keyClicks(dlg.Edit(), "1a2-3 456");
    EXPECT_EQ(dlg.Edit()->text(), "1234");
}

TEST(VerificaPINDlg, ValidezAnswersEachCase) {
    struct Case {
        std::vector<std::string> pins;
        std::string typed;
        std::string message; // "" when the dialog closes with OK
    };
    // The cases cover these outcomes. No input asks for a PIN. A file with no PINs says a PIN is
    // missing. Any listed PIN closes the dialog with OK. A wrong or too-short PIN is refused as
    // incorrect.
    const Case cases[] = {
        {{"1234", "0042"}, "", "Va rugam sa introduceti codul PIN!"},
        {{}, "1234", "Codul PIN lipsa!"},
        {{"1234", "0042"}, "0042", ""},
        {{"1234", "0042"}, "1234", ""},
        {{"1234", "0042"}, "4321", "PIN incorect!"},
        {{"1234"}, "123", "PIN incorect!"},
    };
    for (const Case& c : cases) {
        // Each case gets a new recorder, so its messages are counted alone.
        platform::ScopedMessageRecorder rec;
        CVerificaPINDlg dlg(c.pins);
        dlg.show();
        dlg.activateWindow();
        dlg.Edit()->setText(QString::fromStdString(c.typed));
        dlg.ValidezButton()->setFocus(); // as a click on it would
        dlg.ValidezButton()->click();
        if (c.message.empty()) {
            EXPECT_TRUE(rec.messages().empty()) << rec.lastText();
            EXPECT_EQ(dlg.result(), QDialog::Accepted) << c.typed;
            continue;
        }
        ASSERT_EQ(rec.messages().size(), 1u) << c.typed;
        EXPECT_EQ(rec.messages()[0].text, c.message);
        EXPECT_EQ(rec.messages()[0].caption, "VORTAPL");
        EXPECT_EQ(rec.messages()[0].icon, platform::Icon::Error);
        EXPECT_TRUE(dlg.isVisible()) << c.typed; // stays open
        // After an incorrect PIN the entry is cleared and focus returns to it, ready for another
        // try.
        if (c.message == "PIN incorect!") {
            EXPECT_TRUE(dlg.Edit()->text().isEmpty());
            EXPECT_EQ(dlg.focusWidget(), dlg.Edit());
        }
    }
    CVerificaPINDlg dlg({"1234"});
    dlg.show();
    // Renunt closes the dialog as rejected.
    dlg.RenuntButton()->click();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
}

class VerifyPinTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Listening());
        // The one current agent. Its county code 12 and CIF 12345678 are the ones that appear in
        // the name in kPinPath.
        s.Exec("INSERT INTO ATN_AGENTI (CIF, CURENT, COD_JUDET, DENUMIRE) VALUES ('12345678', 1, "
               "'12', 'SC Exemplu SRL')");
        // The check downloads from the local server.
        theApp().m_strAdresaWeb = server.BaseUrl();
    }

    // Runs the check with a hook that types pin into the dialog; counts the dialogs shown.
    bool Verify(const std::string& pin) {
        // Dialogs other than the PIN dialog are rejected. Each PIN dialog raises the fixture's
        // count.
        platform::ScopedModalHook hook([&](QDialog& d) {
            auto* dlg = dynamic_cast<CVerificaPINDlg*>(&d);
            if (!dlg)
                return int(QDialog::Rejected);
            ++shown;
            dlg->show();
            dlg->Edit()->setText(QString::fromStdString(pin));
            dlg->ValidezButton()->click();
            return dlg->result();
        });
        return VerifyEmployerPin(exchangetest::Context());
    }

    const std::string kPinPath = "/dump_date_angajator/12_12345678_1.crypt";
    testsupport::StartedApp s;
    testhttp::LocalHttpServer server;
    // One recorder serves the whole test, so messages accumulate across Verify calls.
    platform::ScopedMessageRecorder rec;
    int shown = 0;
};

TEST_F(VerifyPinTest, APinOfTheDownloadedFileIsAccepted) {
    // Three blocks; the PIN 2468 is in the second.
    const std::string crypt = EncryptTransferData(PinText({"1357", "2468", "9090"}));
    server.Serve(kPinPath, Bytes(crypt));
    EXPECT_TRUE(Verify("2468"));
    EXPECT_TRUE(rec.messages().empty()) << rec.lastText();
    EXPECT_EQ(shown, 1);
    // Exactly one request was made, for the PIN file.
    EXPECT_EQ(server.Requests(), std::vector<std::string>{kPinPath});
    // The downloaded file stays in the working folder; its clear text does not.
    EXPECT_EQ(ReadFile(s.Folder().File("12_12345678_1.crypt").string()), crypt);
    EXPECT_FALSE(fs::exists(s.Folder().File("12_12345678_1.txt")));

    EXPECT_FALSE(Verify("9999"));
    EXPECT_EQ(rec.lastText(), "PIN incorect!");
}

TEST_F(VerifyPinTest, AShortPinFileLeavesNoValidPin) {
    // 249 characters, one short of a block, so no PIN is found even though every character is a 7.
    server.Serve(kPinPath, Bytes(EncryptTransferData(std::string(249, '7'))));
    EXPECT_FALSE(Verify("7777"));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(rec.lastText(), "Codul PIN lipsa!");
}

TEST_F(VerifyPinTest, AFailedDownloadGivesItsMessageAndNoDialog) {
    const char* kMessage =
        "A aparut o eroare la verificarea codului PIN!\nVa rugam sa verificati conexiunea la "
        "internet!";
    // Not on the site; then no site at all (nothing listens on the port).
    EXPECT_FALSE(Verify("1234"));
    EXPECT_EQ(rec.lastText(), kMessage);
    // Nothing listens on port 1.
    theApp().m_strAdresaWeb = "http://127.0.0.1:1/";
    EXPECT_FALSE(Verify("1234"));
    EXPECT_EQ(rec.lastText(), kMessage);
    theApp().m_strAdresaWeb = "";
    EXPECT_FALSE(Verify("1234"));
    EXPECT_EQ(rec.lastText(), kMessage);
    // Every failed download ends before any PIN dialog opens.
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(rec.messages().size(), 3u);
    EXPECT_FALSE(fs::exists(s.Folder().File("12_12345678_1.crypt")));
    // Each failure is also written to the log.
    EXPECT_NE(s.Folder().ReadFile("vortapl.log").find("[ERR][CDescarcareFisier::DownloadToFile]"),
              std::string::npos);
}

// A PIN file that cannot be deciphered where it lies is told with the reason, and no PIN is
// asked for.
TEST_F(VerifyPinTest, APinFileThatCannotBeDecipheredSaysWhy) {
    server.Serve(kPinPath, Bytes(EncryptTransferData(PinText({"1357"}))));
    // A folder stands where the deciphered file would be written, so decryption fails.
    fs::create_directory(s.Folder().File("12_12345678_1.txt"));
    EXPECT_FALSE(Verify("1357"));
    EXPECT_EQ(shown, 0);
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.lastText(), "Fisierul decriptat nu a putut fi deschis pentru scriere!");
    EXPECT_EQ(rec.messages().back().caption, "VORTAPL");
    EXPECT_EQ(rec.messages().back().icon, platform::Icon::Error);
}

TEST(DescarcareFisier, WritesTheWholeBodyOrLeavesTheFileAsItWas) {
    testsupport::WorkFolder folder(false);
    testhttp::LocalHttpServer server;
    ASSERT_TRUE(server.Listening());
    std::string big;
    // 3 MiB of data, where each byte is i*13 cut to eight bits.
    for (int i = 0; i < 3 * 1024 * 1024; ++i)
        big += char(i * 13);
    server.Serve("/mare.crypt", Bytes(big));
    server.Serve("/eroare.crypt", "pagina de eroare", 500);
    server.Silent("/tacut.crypt");

    const std::string target = folder.File("tinta.crypt").string();
    CDescarcareFisier d;
    ASSERT_TRUE(d.DownloadToFile(server.BaseUrl() + "mare.crypt", target)) << d.GetLastError();
    EXPECT_EQ(ReadFile(target), big);
    EXPECT_TRUE(d.GetLastError().empty());

    WriteFile(target, "bun");
    EXPECT_FALSE(d.DownloadToFile(server.BaseUrl() + "eroare.crypt", target));
    // A path that is not served fails, and its error text includes the status 404.
    EXPECT_FALSE(d.DownloadToFile(server.BaseUrl() + "lipsa.crypt", target));
    EXPECT_NE(d.GetLastError().find("404"), std::string::npos) << d.GetLastError();
    // An ftp address and a string that is not an address both fail, and the target still holds
    // "bun".
    EXPECT_FALSE(d.DownloadToFile("ftp://127.0.0.1/x.crypt", target));
    EXPECT_FALSE(d.DownloadToFile("nu este o adresa", target));
    EXPECT_EQ(ReadFile(target), "bun");

    // A server that never answers is given up after the time-out.
    CDescarcareFisier quick(nullptr, 300);
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(quick.DownloadToFile(server.BaseUrl() + "tacut.crypt", target));
    EXPECT_LT(clock.elapsed(), 20000);
    // A time-out is not reported as a cancellation.
    EXPECT_FALSE(quick.WasCancelled());
    EXPECT_EQ(ReadFile(target), "bun");
    // Only the target is in the folder: no partial file is left behind.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder.Path()))
        names.push_back(e.path().filename().string());
    // The log is left out because logging writes it into this folder.
    std::erase_if(names, [](const std::string& n) { return n == "vortapl.log"; });
    EXPECT_EQ(names, std::vector<std::string>{"tinta.crypt"});
}

TEST(DescarcareFisier, ASlowDownloadShowsItsProgressAndCanBeCancelled) {
    testsupport::WorkFolder folder(false);
    testhttp::LocalHttpServer server;
    ASSERT_TRUE(server.Listening());
    server.Silent("/tacut.crypt");
    const std::string target = folder.File("12_1_1.crypt").string();
    WriteFile(target, "anterior");

    std::string label;
    // After one second, this finds the visible progress dialog, keeps its label and clicks its
    // button to cancel.
    QTimer::singleShot(1000, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<QProgressDialog*>(w); p && p->isVisible()) {
                label = p->labelText().toStdString();
                if (auto* button = p->findChild<QPushButton*>())
                    button->click();
            }
    });
    // The time-out is 60000, so within the test only the cancellation can end the call.
    CDescarcareFisier d(nullptr, 60000);
    EXPECT_FALSE(d.DownloadToFile(server.BaseUrl() + "tacut.crypt", target));
    EXPECT_EQ(label, "Se descarca 12_1_1.crypt ...");
    EXPECT_TRUE(d.WasCancelled());
    // The cancelled download leaves the earlier file as it was.
    EXPECT_EQ(ReadFile(target), "anterior");
}
