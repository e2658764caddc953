// The start-up of a desk whose database is on the office's server: the password asked in the
// login dialog (asked again when wrong), at most the user name remembered, and a clear message
// naming the server when it cannot be used. The options dialog keeps where the database is.
#include "WorkFolder.h"
#include "core/SetariConexiune.h"
#include "gui/MessageBox.h"
#include "gui/ModalDialog.h"
#include "shell/ConectareDlg.h"
#include "shell/OptiuniDlg.h"
#include "shell/VORTAPLApp.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

namespace {
// Answers each login dialog with the next of the answers (user, password, remember); none
// left: "Renunt". Records the user name each dialog offered.
struct Logins {
    std::vector<std::tuple<std::string, std::string, bool>> answers;
    std::vector<std::string> offered;
    platform::ScopedModalHook hook{[this](QDialog& d) {
        auto* dlg = dynamic_cast<CConectareDlg*>(&d);
        if (!dlg)
            return int(QDialog::Rejected);
        dlg->show();
        offered.push_back(dlg->Utilizator()->text().toStdString());
        if (offered.size() > answers.size())
            return int(QDialog::Rejected);
        const auto& [user, password, remember] = answers[offered.size() - 1];
        dlg->Utilizator()->setText(QString::fromStdString(user));
        QTest::keyClicks(dlg->Parola(), QString::fromStdString(password));
        dlg->TineMinte()->setChecked(remember);
        dlg->findChild<QPushButton*>("ok")->click();
        return dlg->result();
    }};
};

bool onServer() {
    return testsupport::TheTestServer().has_value();
}
} // namespace

TEST(ConectareServer, APasswordAskedAgainWhenWrongAndOnlyTheNameRemembered) {
    if (!onServer())
        GTEST_SKIP() << "needs the test server";
    testsupport::WorkFolder f;
    const core::Credentials contabil = f.Login();
    unsetenv("ISC_USER");
    unsetenv("ISC_PASSWORD");
    {
        platform::ScopedMessageRecorder boxes;
        Logins logins;
        logins.answers = {{"contabil", "gresita", false}, {"contabil", contabil.strPassword, true}};
        CVORTAPLApp app;
        ASSERT_TRUE(app.Startup()) << boxes.lastText();
        EXPECT_EQ(logins.offered, (std::vector<std::string>{"", "contabil"}));
        ASSERT_EQ(boxes.messages().size(), 1u);
        EXPECT_EQ(boxes.lastText().find("Serverul de baze de date " + f.Location().Server() +
                                        " nu a primit conectarea"),
                  0u)
            << boxes.lastText();
        EXPECT_EQ(app.m_db.Login().strUser, "contabil");
    }
    const std::string ini = f.ReadFile("conexiune.ini");
    EXPECT_NE(ini.find("utilizator=contabil\n"), std::string::npos) << ini;
    EXPECT_EQ(ini.find(contabil.strPassword), std::string::npos); // never the password
    struct stat st {};
    ASSERT_EQ(stat(f.File("conexiune.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    {
        // The next start offers the name; "Renunt" ends the start-up without a box.
        platform::ScopedMessageRecorder boxes;
        Logins logins;
        CVORTAPLApp app;
        EXPECT_FALSE(app.Startup());
        EXPECT_EQ(logins.offered, (std::vector<std::string>{"contabil"}));
        EXPECT_TRUE(boxes.messages().empty()) << boxes.lastText();
    }
    {
        // Not remembered any more when the box is left unticked.
        Logins logins;
        logins.answers = {{"CONTABIL", contabil.strPassword, false}};
        CVORTAPLApp app;
        ASSERT_TRUE(app.Startup());
    }
    EXPECT_EQ(core::CitesteSetariConexiune(f.Path().string())->strUtilizator, "");
}

TEST(ConectareServer, AServerThatCannotBeUsedIsNamedAndNotWaitedFor) {
    testsupport::WorkFolder f(false);
    // A port nothing listens on, and (with the test server) a database it does not have.
    std::vector<std::pair<std::string, std::string>> cases{
        {"127.0.0.1/1:vortapl", "Serverul de baze de date 127.0.0.1/1 nu raspunde"}};
    if (onServer()) {
        const auto& s = *testsupport::TheTestServer();
        const std::string missing = (s.dir / "NU-EXISTA.DAT").string();
        cases.emplace_back("127.0.0.1/" + std::to_string(s.port) + ":" + missing,
                           "Pe serverul 127.0.0.1/" + std::to_string(s.port) +
                               " nu exista baza de date " + missing);
        setenv("ISC_USER", s.accountant.strUser.c_str(), 1);
        setenv("ISC_PASSWORD", s.accountant.strPassword.c_str(), 1);
    } else {
        setenv("ISC_USER", "CONTABIL", 1);
        setenv("ISC_PASSWORD", "x", 1);
    }
    for (const auto& [where, message] : cases) {
        setenv("VORTAPL_DATABASE", where.c_str(), 1);
        platform::ScopedMessageRecorder boxes;
        Logins logins; // ISC_USER and ISC_PASSWORD spare the question
        CVORTAPLApp app;
        EXPECT_FALSE(app.Startup());
        EXPECT_TRUE(logins.offered.empty());
        ASSERT_EQ(boxes.messages().size(), 1u) << where;
        EXPECT_EQ(boxes.lastText().find(message), 0u) << boxes.lastText();
        // A folder without a database of its own is not offered a new one.
        EXPECT_FALSE(std::filesystem::exists(f.File("VORTAPL.DAT")));
    }
    unsetenv("VORTAPL_DATABASE");
    unsetenv("ISC_USER");
    unsetenv("ISC_PASSWORD");
}

TEST(ConectareServer, TheOptionsKeepWhereTheDatabaseIsForTheNextStart) {
    testsupport::StartedApp s;
    const std::string dir = s.Folder().Path().string();
    platform::ScopedMessageRecorder boxes;
    {
        COptiuniDlg dlg;
        dlg.show();
        EXPECT_FALSE(dlg.Server()->isChecked());
        EXPECT_FALSE(dlg.BazaDeDate()->isEnabled());
        dlg.Server()->setChecked(true);
        EXPECT_TRUE(dlg.BazaDeDate()->isEnabled());
        // Not a server: refused, the dialog stays open and nothing is written.
        dlg.BazaDeDate()->setText("/home/ana/VORTAPL.DAT");
        dlg.findChild<QPushButton*>("ok")->click();
        EXPECT_NE(dlg.result(), QDialog::Accepted);
        EXPECT_NE(boxes.lastText().find("server/port:cale"), std::string::npos) << boxes.lastText();
        dlg.BazaDeDate()->setText("birou/99999:vortapl");
        dlg.findChild<QPushButton*>("ok")->click();
        EXPECT_NE(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(boxes.lastText().find("Portul serverului"), 0u) << boxes.lastText();
        EXPECT_FALSE(std::filesystem::exists(s.Folder().File("conexiune.ini")));

        dlg.BazaDeDate()->setText(" birou/3051:vortapl ");
        dlg.Utilizator()->setText("ANA");
        dlg.TimpAsteptare()->setValue(20);
        dlg.findChild<QPushButton*>("ok")->click();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_NE(boxes.lastText().find("urmatoarea pornire"), std::string::npos);
    }
    EXPECT_EQ(core::CitesteSetariConexiune(dir),
              (core::SetariConexiune{"birou/3051:vortapl", "ANA", 20}));
    // Opened again it shows them; back to the folder's own file.
    COptiuniDlg dlg;
    EXPECT_TRUE(dlg.Server()->isChecked());
    EXPECT_EQ(dlg.BazaDeDate()->text().toStdString(), "birou/3051:vortapl");
    dlg.findChild<QRadioButton*>()->setChecked(true); // the first: the folder's own file
    dlg.findChild<QPushButton*>("ok")->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(core::CitesteSetariConexiune(dir)->strBazaDeDate, "");
}
