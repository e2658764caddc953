// A save killed half-way leaves the previous settlement as it was: the program runs the save
// in a child process that is killed while it is writing the payroll (the engine holds the
// insert there, busy, until the kill).
#include "LunaDecontSupport.h"
#include "PaginaGoala.h"
#include "gui/MessageBox.h"
#include "shell/Commands.h"
#include "shell/LunaDecont.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {
const char* const kChildFolder = "VORTAPL_SAVE_CHILD_FOLDER";

// The processor time the process has used so far, in clock ticks.
long long ProcessorTicks(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream rest(stat.substr(stat.rfind(')') + 2));
    std::string field;
    long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i)
        if (i == 14)
            utime = std::stoll(field);
        else if (i == 15)
            stime = std::stoll(field);
    return utime + stime;
}

// The child is inside the engine's endless insert once it keeps a processor busy: at least a
// third of the time of a short look.
bool Spinning(pid_t pid) {
    const long long before = ProcessorTicks(pid);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return (ProcessorTicks(pid) - before) * 1000 >= 100 * sysconf(_SC_CLK_TCK);
}

void openAndType(CVORTAPLDlg& dlg, const char* text) {
    platform::ScopedMessageRecorder boxes;
    boxes.queue(platform::Answer::Yes); // replace the month's settlement
    dlg.RunCommand(cmd::AdaugareLuna);
    ASSERT_TRUE(dlg.LunaDeschisa()) << boxes.lastText();
    lunatest::Type(dlg, text);
}
} // namespace

// The child's part: only runs when started by the test below.
TEST(LunaDecontKill, ChildSavesUntilKilled) {
    const char* folder = std::getenv(kChildFolder);
    if (!folder)
        GTEST_SKIP() << "started by SaveKilledHalfWayLeavesThePreviousSettlement";
    std::filesystem::current_path(folder);
    CVORTAPLApp app;
    ASSERT_TRUE(app.Startup());
    CVORTAPLDlg dlg(testsupport::PaginiGoale());
    openAndType(dlg, "A DOUA");
    platform::ScopedMessageRecorder boxes;
    std::ofstream(std::filesystem::path(folder) / "in-save") << "1";
    dlg.RunCommand(cmd::SalvareLuna);
    FAIL() << "the save ran to its end";
}

TEST(LunaDecontKill, SaveKilledHalfWayLeavesThePreviousSettlement) {
    lunatest::Fixture f;
    int an = 0, ln = 0; // both processes work on the month before today's
    CLunaDecont::LunaAnterioara(an, ln);
    f.Constants(an, ln);
    openAndType(*f.dlg, "PRIMA");
    {
        platform::ScopedMessageRecorder boxes;
        f.dlg->RunCommand(cmd::SalvareLuna);
        ASSERT_TRUE(boxes.messages().empty()) << boxes.lastText();
    }
    const std::string before = f.Dump();
    ASSERT_NE(before.find("PRIMA"), std::string::npos);
    // From now on the engine never finishes an insert into the payroll: the save stops there,
    // its timesheet and summary rows written, busy until the process is killed.
    f.s.Exec("CREATE TRIGGER T_STAI FOR ATO_RAPORTARE_STATDEPLATA BEFORE INSERT AS DECLARE I "
             "INTEGER = 0; BEGIN WHILE (1 = 1) DO I = 0; END");
    const std::string dbFile = f.s.App().m_db.File();
    f.s.App().m_db.Disconnect(); // one process at a time opens the file

    const std::string folder = f.s.Folder().Path().string();
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    env.push_back(std::string(kChildFolder) + "=" + folder);
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=LunaDecontKill.ChildSavesUntilKilled";
    char* argv[] = {self.data(), filter.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, envp.data()), 0);

    // Wait for the child to be inside its save (a guard against a child that never gets
    // there, not a measurement).
    bool inSave = false, exited = false;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!inSave && !exited && std::chrono::steady_clock::now() < deadline) {
        inSave = std::filesystem::exists(f.s.Folder().File("in-save")) && Spinning(pid);
        exited = waitpid(pid, &status, WNOHANG) == pid;
        if (!inSave && !exited)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!exited) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    ASSERT_TRUE(inSave) << "the child did not reach the save";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    f.s.App().m_db.Connect(dbFile, core::kDbUser, core::kDbPassword);
    EXPECT_EQ(f.Dump(), before);
    EXPECT_EQ(f.Count("SELECT COUNT(*) AS NR FROM ATO_RAPORTARE_STATDEPLATA WHERE SEMNATURA = "
                      "'A DOUA'"),
              0);
}
