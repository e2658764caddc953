// A working folder removed while the program runs: a save is refused with the reason, the
// month stays on screen, and the database still open is written where the user says.
#include "WorkFolder.h"
#include "core/Database.h"
#include "gui/FileDialogs.h"
#include "gui/MessageBox.h"
#include "main/MainWindowRunner.h"
#include "platform/Clock.h"
#include "shell/Commands.h"
#include "shell/VORTAPLApp.h"
#include "shell/VORTAPLDlg.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(BazaStearsa, ASaveIntoAVanishedDatabaseIsRefusedAndTheOpenOneCanBeKept) {
    platform::ScopedFixedNow clock(platform::MakeDateTime(2024, 4, 10, 9));
    testsupport::StartedApp s;
    s.Exec("INSERT INTO ATN_AGENTI (CIF, CURENT, COD_JUDET, DENUMIRE) VALUES ('123', 1, '12', "
           "'SC Exemplu SRL')");
    for (const char* cs : {"ISR", "SMB", "SMN", "PROC_ANGAJATOR", "ZILELUC"})
        s.Exec(std::string("INSERT INTO ATN_CS (AN, LN, CS, VALOARE) VALUES (2024, 3, '") + cs +
               "', 1)");
    s.App().m_constante.Load(s.App().m_db);
    auto dlg = CreateMainWindow();
    platform::ScopedMessageRecorder boxes;
    dlg->RunCommand(cmd::AdaugareLuna);
    ASSERT_TRUE(dlg->LunaDeschisa());

    // The folder's database goes (the folder itself stays the test's: it is the current one).
    const fs::path db = s.Folder().File(core::kDatabaseFile);
    fs::remove(db);
    const fs::path elsewhere = fs::temp_directory_path() / ("vortapl-pastrata-" +
                                                            std::to_string(getpid()) + ".DAT");
    platform::ScopedFileAnswer answer(elsewhere.string());
    boxes.queue(platform::Answer::Yes);
    dlg->RunCommand(cmd::SalvareLuna);
    ASSERT_GE(boxes.messages().size(), 2u);
    EXPECT_NE(boxes.messages()[0].text.find("nu mai exista"), std::string::npos)
        << boxes.messages()[0].text;
    EXPECT_NE(boxes.messages()[1].text.find(elsewhere.string()), std::string::npos)
        << boxes.messages()[1].text;
    EXPECT_TRUE(dlg->LunaDeschisa()); // nothing typed is lost
    EXPECT_NE(s.Folder().ReadFile("vortapl.log").find("nu mai exista"), std::string::npos);

    // What was written is a whole database, with the employer in it.
    {
        core::Database copie;
        copie.Connect(elsewhere.string(), core::kDbUser, core::kDbPassword);
        core::Transaction tr(copie, core::TransactionMode::ReadOnly);
        tr.Start();
        core::Statement st(tr);
        st.Execute("SELECT DENUMIRE FROM ATN_AGENTI WHERE CIF = '123'");
        ASSERT_TRUE(st.Fetch());
        EXPECT_EQ(st.GetText("DENUMIRE"), "SC Exemplu SRL");
        tr.Commit();
    }
    fs::remove(elsewhere);
    dlg->CloseAbandoningMonth();
}
