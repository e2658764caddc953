// The month on the main window when other desks share the database: a month another desk has
// open is only viewed, and never written, until its holder lets it go (or dies); a save of a
// month someone else saved meanwhile is refused and keeps what was typed; the header says who
// saved the month; the database is backed up and restored from the menu, the program then
// reading it again.
#include "LunaDecontSupport.h"
#include "core/IstoricDecont.h"
#include "core/MonthLock.h"
#include "core/Utilizator.h"
#include "gui/FileDialogs.h"
#include "gui/MessageBox.h"
#include "gui/ModalDialog.h"
#include "platform/Clock.h"
#include "shell/Commands.h"
#include "shell/ConectareDlg.h"
#include "shell/LunaDecont.h"

#include <QAction>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using lunatest::Event;
using lunatest::Fixture;
using platform::Answer;

namespace {

const char* const kTinutaDeAna = "Luna 11.2026 a angajatorului cu CIF-ul RO100 este deschisa "
                                 "pentru modificare de ANA";

// November 2026 of the employer saved once by this desk, the month closed again.
struct Birou : Fixture {
    platform::ScopedFixedNow clock{platform::MakeDateTime(2026, 12, 5, 10)};

    Birou() {
        Constants(2026, 11);
        platform::ScopedMessageRecorder boxes;
        boxes.queue(Answer::Yes);
        dlg->RunCommand(cmd::AdaugareLuna);
        lunatest::Type(*dlg, "POP ION");
        dlg->RunCommand(cmd::SalvareLuna);
        EXPECT_FALSE(dlg->LunaDeschisa()) << boxes.lastText();
        Take();
    }

    // View November, answering a question (if one is asked) with raspuns; the boxes shown.
    std::vector<std::string> View(Answer raspuns = Answer::Yes) {
        platform::ScopedMessageRecorder boxes;
        boxes.queue(raspuns);
        platform::ScopedModalHook hook(lunatest::PickMonth("2026", "11"));
        dlg->RunCommand(cmd::VizualizareLuna);
        std::vector<std::string> texts;
        for (const auto& m : boxes.messages())
            texts.push_back(m.text);
        return texts;
    }

    std::string State() { return dlg->HeaderLabel(3)->text().toStdString(); }
    bool Enabled(int id) { return dlg->Action(id)->isEnabled(); }
};

bool startsWith(const std::string& s, const std::string& prefix) {
    return s.rfind(prefix, 0) == 0;
}

} // namespace

TEST(LunaDecontBirou, AMonthAnotherDeskHoldsIsOnlyViewedUntilItIsFreed) {
    Birou f;
    core::Database ana;
    f.s.Folder().Connect(ana);
    core::MonthLock tinuta = core::MonthLock::Acquire(ana, "RO100", 2026, 11, "ANA");
    ASSERT_TRUE(tinuta.Held());

    // Added again or viewed: the holder is named and only a view is offered.
    {
        platform::ScopedMessageRecorder boxes;
        boxes.queue(Answer::No);
        f.dlg->RunCommand(cmd::AdaugareLuna);
        ASSERT_EQ(boxes.messages().size(), 1u);
        EXPECT_TRUE(startsWith(boxes.lastText(), kTinutaDeAna)) << boxes.lastText();
        EXPECT_NE(boxes.lastText().find("O deschideti doar pentru vizualizare?"),
                  std::string::npos);
        EXPECT_FALSE(f.dlg->LunaDeschisa());
    }
    const std::string before = f.Dump();
    const auto asked = f.View(Answer::Yes);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(startsWith(asked[0], kTinutaDeAna)) << asked[0];
    ASSERT_TRUE(f.dlg->LunaDeschisa());
    EXPECT_EQ(f.Take().back(), (Event{8, 202611, true}));
    EXPECT_EQ(f.State(), "IN CONSTRUCTIE (DOAR VIZUALIZARE)");
    EXPECT_EQ(f.Luna().Payroll().Rand(0).strSemnatura, "POP ION");
    for (int id : {cmd::SalvareLuna, cmd::FinalizareLuna})
        EXPECT_FALSE(f.Enabled(id)) << id;
    // Nothing typed lands, and no save writes, whichever way it is asked for.
    EXPECT_FALSE(f.Luna().SetPayrollNote(0, "ALTCEVA"));
    {
        platform::ScopedMessageRecorder boxes;
        boxes.queue(Answer::Yes);
        f.dlg->Luna()->OnAnexeSalveazamodificarile(false);
        f.dlg->Luna()->OnAnexeSalveazamodificarile(true);
        EXPECT_TRUE(boxes.messages().empty()) << boxes.lastText();
    }
    month::Parte parte{};
    std::string mesaj;
    EXPECT_FALSE(f.Luna().Save(f.s.App().m_db, false, parte, mesaj));
    EXPECT_NE(mesaj.find("doar pentru vizualizare"), std::string::npos) << mesaj;
    EXPECT_EQ(f.Dump(), before);
    {
        // Leaving a month only viewed loses nothing: no question.
        platform::ScopedMessageRecorder boxes;
        f.dlg->RunCommand(cmd::Renuntare);
        EXPECT_TRUE(boxes.messages().empty()) << boxes.lastText();
        EXPECT_FALSE(f.dlg->LunaDeschisa());
    }

    // Once the holder lets it go, this desk opens it for editing and holds it in turn.
    tinuta.Release();
    EXPECT_TRUE(f.View().empty());
    EXPECT_EQ(f.Take().back(), (Event{8, 202611, false}));
    EXPECT_EQ(f.State(), "IN CONSTRUCTIE");
    EXPECT_TRUE(f.Enabled(cmd::SalvareLuna));
    core::MonthLock refuzata = core::MonthLock::Acquire(ana, "RO100", 2026, 11, "ANA");
    EXPECT_TRUE(refuzata.Refused());
    EXPECT_EQ(refuzata.Titular().strUtilizator, core::NumeUtilizator(f.s.App().m_db));
    {
        platform::ScopedMessageRecorder boxes;
        boxes.queue(Answer::Yes);
        f.dlg->RunCommand(cmd::Renuntare);
    }
    EXPECT_TRUE(core::MonthLock::Acquire(ana, "RO100", 2026, 11, "ANA").Held());
}

TEST(LunaDecontBirou, AMonthHeldByAKilledDeskIsFreed) {
    if (!testsupport::TheTestServer())
        GTEST_SKIP() << "an embedded database is opened by one program at a time";
    Birou f;
    QProcess ana;
    ana.start(VORTAPL_OFFICE_CLIENT, {"lock", "RO100", "2026", "11", "ANA"});
    ASSERT_TRUE(ana.waitForReadyRead(30000));
    ASSERT_EQ(ana.readLine().trimmed().toStdString(), "HELD");
    const auto refused = f.View(Answer::No);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_TRUE(startsWith(refused[0], kTinutaDeAna)) << refused[0];
    EXPECT_FALSE(f.dlg->LunaDeschisa());

    ana.kill(); // SIGKILL: the desk ends without a word to the server
    ana.waitForFinished(30000);
    // The server rolls back what the killed desk left open once it sees its connection gone.
    for (int attempt = 0; attempt < 50 && !f.dlg->LunaDeschisa(); ++attempt) {
        f.View(Answer::No);
        if (!f.dlg->LunaDeschisa())
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    ASSERT_TRUE(f.dlg->LunaDeschisa());
    EXPECT_EQ(f.State(), "IN CONSTRUCTIE");
    EXPECT_EQ(f.Luna().Payroll().Rand(0).strSemnatura, "POP ION");
}

TEST(LunaDecontBirou, ASaveOfAMonthSavedMeanwhileIsRefusedAndKeepsWhatWasTyped) {
    Birou f;
    ASSERT_TRUE(f.View().empty());
    // The header names who saved the month, and when.
    const QString istoric = f.dlg->HeaderLabel(4)->text();
    EXPECT_TRUE(QRegularExpression("^Salvat de " +
                                   QRegularExpression::escape(QString::fromStdString(
                                       core::NumeUtilizator(f.s.App().m_db))) +
                                   " la \\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d$")
                    .match(istoric)
                    .hasMatch())
        << istoric.toStdString();
    EXPECT_TRUE(f.dlg->HeaderLabel(4)->isVisibleTo(f.dlg.get()));
    lunatest::Type(*f.dlg, "NOTA NOUA", 7000);

    // Another program writes the settlement meanwhile (not through a month lock).
    {
        core::Database ion;
        f.s.Folder().Connect(ion);
        core::Transaction tr(ion);
        tr.Start();
        const core::IstoricDecont acum = core::CitesteIstoricDecont(tr, "RO100", 2026, 11);
        core::ConsemneazaActiune(tr, "RO100", 2026, 11, core::ActiuneDecont::Salvare, "ION", acum);
        tr.Commit();
    }
    const std::string before = f.Dump();
    {
        platform::ScopedMessageRecorder boxes;
        boxes.queue(Answer::Yes);
        f.dlg->RunCommand(cmd::SalvareLuna);
        ASSERT_FALSE(boxes.messages().empty());
        EXPECT_TRUE(startsWith(boxes.lastText(), "Decontul lunii 11.2026"))
            << boxes.lastText();
        EXPECT_NE(boxes.lastText().find("ION"), std::string::npos) << boxes.lastText();
        EXPECT_EQ(boxes.messages().back().icon, platform::Icon::Error);
    }
    EXPECT_EQ(f.Dump(), before);
    ASSERT_TRUE(f.dlg->LunaDeschisa());
    EXPECT_EQ(f.Luna().Payroll().Rand(0).strSemnatura, "NOTA NOUA");
    EXPECT_EQ(f.Luna().FS(), 7000);
    EXPECT_EQ(f.State(), "IN CONSTRUCTIE");
}

TEST(LunaDecontBirou, TheDatabaseIsBackedUpAndRestoredFromTheMenuAndReadAgain) {
    Birou f;
    // Neither while a month is open.
    ASSERT_TRUE(f.View().empty());
    for (int id : {cmd::CopieSiguranta, cmd::RestaurareCopie})
        EXPECT_FALSE(f.Enabled(id)) << id;
    {
        platform::ScopedMessageRecorder boxes;
        boxes.queue(Answer::Yes);
        f.dlg->RunCommand(cmd::Renuntare);
    }
    ASSERT_FALSE(f.dlg->LunaDeschisa());

    // On a server the engine's administrator does both: the program asks for that login.
    int loginAsked = 0;
    platform::ScopedModalHook admin([&](QDialog& d) {
        auto* dlg = dynamic_cast<CConectareDlg*>(&d);
        if (!dlg)
            return int(QDialog::Rejected);
        ++loginAsked;
        dlg->Utilizator()->setText(
            QString::fromStdString(testsupport::TheTestServer()->admin.strUser));
        dlg->Parola()->setText(
            QString::fromStdString(testsupport::TheTestServer()->admin.strPassword));
        dlg->accept();
        return dlg->result();
    });
    const std::string copie = (f.s.Folder().Path() / "copie.fbk").string();
    {
        platform::ScopedFileAnswer file(copie);
        platform::ScopedMessageRecorder boxes;
        f.dlg->RunCommand(cmd::CopieSiguranta);
        EXPECT_EQ(boxes.lastText(), "Copia de siguranta a bazei de date a fost scrisa in\n" + copie);
    }
    ASSERT_TRUE(std::filesystem::exists(copie));

    // Changed after the backup: the employer's name, the month gone, a constant gone.
    f.s.Exec("UPDATE ATN_AGENTI SET DENUMIRE = 'ALTA SRL'");
    f.s.Exec("DELETE FROM ATO_RAPORTARE");
    f.s.Exec("DELETE FROM ATN_CS WHERE CS = 'SMB'");
    f.s.App().m_constante.Load(f.s.App().m_db);
    f.dlg->RefreshHeader();
    ASSERT_EQ(f.dlg->HeaderLabel(1)->text().toStdString(), "DENUMIRE: ALTA SRL");
    {
        platform::ScopedFileAnswer file(copie);
        platform::ScopedMessageRecorder boxes;
        boxes.queue(Answer::Yes);
        f.dlg->RunCommand(cmd::RestaurareCopie);
        ASSERT_FALSE(boxes.messages().empty());
        EXPECT_EQ(boxes.messages().front().text.rfind("Baza de date va fi inlocuita", 0), 0u);
        EXPECT_EQ(boxes.lastText(), "Baza de date a fost refacuta din copia\n" + copie);
    }
    EXPECT_EQ(loginAsked, testsupport::TheTestServer() ? 2 : 0);
    EXPECT_EQ(f.dlg->HeaderLabel(1)->text().toStdString(), "DENUMIRE: PRIMA SRL");
    EXPECT_EQ(f.s.App().m_constante.GetValoare("SMB", 2026, 11), 2000);
    EXPECT_EQ(f.Count("SELECT COUNT(*) AS NR FROM ATO_RAPORTARE WHERE AN = 2026 AND LN = 11"), 1);
    // The program goes on with the restored database: the month opens again.
    EXPECT_TRUE(f.View().empty());
    EXPECT_EQ(f.Luna().Payroll().Rand(0).strSemnatura, "POP ION");
}
