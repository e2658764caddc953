// A request to end the program from outside ends it cleanly, with exit status 0 and within a
// few seconds, before its main window exists too: while a start-up box waits for an answer
// nobody gives, and while the database of a first start is being made.
#include "WorkFolder.h"
#include "core/Database.h"

#include <QTest>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

pid_t Start() {
    const std::string program = std::string(VORTAPL_BIN_DIR) + "/vortapl";
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        freopen("/dev/null", "w", stderr);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// The process's state and the processor time it has used, from /proc.
std::string Activity(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(in, line);
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string state, skip, user, system;
    fields >> state;
    for (int i = 0; i < 10; ++i)
        fields >> skip;
    fields >> user >> system;
    return state + " " + user + " " + system;
}

// Waiting for an answer: asleep and using no processor time for a while.
bool WaitsIdle(pid_t pid) {
    return QTest::qWaitFor(
        [&] {
            const std::string before = Activity(pid);
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            return before[0] == 'S' && Activity(pid) == before;
        },
        30000);
}

// The exit status once the process has ended, or -1 when it still runs after the time given
// (it is then killed).
int EndsWithin(pid_t pid, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

bool Logged(const testsupport::WorkFolder& f, const std::string& text) {
    return f.ReadFile("vortapl.log").find(text) != std::string::npos;
}

} // namespace

TEST(SignalStartup, AnyOfTheThreeSignalsEndsTheCreateHereQuestionWritingNothing) {
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
        testsupport::WorkFolder f(false);
        std::ofstream(f.File("altceva.txt")) << "un fisier al altcuiva\n";
        const pid_t pid = Start();
        ASSERT_TRUE(WaitsIdle(pid)) << sig;
        kill(pid, sig);
        EXPECT_EQ(EndsWithin(pid, std::chrono::seconds(5)), 0) << sig;
        // The folder was never accepted: the program leaves it as it found it.
        EXPECT_FALSE(fs::exists(f.File("VORTAPL.DAT"))) << sig;
        EXPECT_FALSE(fs::exists(f.File("vortapl.log"))) << sig;
    }
}

TEST(SignalStartup, SigtermEndsTheSecondCopysBoxAndThenTheFirstCopy) {
    testsupport::WorkFolder f;
    const pid_t first = Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Logged(f, "Conectare cu SUCCES"); }, 30000));
    const pid_t second = Start(); // finds the database in use and says so in a box
    ASSERT_TRUE(WaitsIdle(second));
    kill(second, SIGTERM);
    EXPECT_EQ(EndsWithin(second, std::chrono::seconds(5)), 0);
    EXPECT_TRUE(Logged(f, "Semnalul SIGTERM a fost primit"));
    kill(first, SIGTERM);
    EXPECT_EQ(EndsWithin(first, std::chrono::seconds(10)), 0);
}

TEST(SignalStartup, SigtermWhileTheFirstDatabaseIsMadeLeavesNoneHalfMade) {
    testsupport::WorkFolder f(false);
    const pid_t pid = Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Logged(f, "Baza de date lipseste"); }, 30000));
    kill(pid, SIGTERM);
    EXPECT_EQ(EndsWithin(pid, std::chrono::seconds(10)), 0);
    const std::string log = f.ReadFile("vortapl.log");
    EXPECT_NE(log.find("Semnalul SIGTERM a fost primit"), std::string::npos) << log;
    // Either the creation was cut off and nothing of it is left, or it ended and the database
    // is whole: this process opens it.
    if (fs::exists(f.File("VORTAPL.DAT"))) {
        core::Database db;
        EXPECT_NO_THROW(
            db.Connect(f.File("VORTAPL.DAT").string(), core::kDbUser, core::kDbPassword));
    }
    for (const auto& entry : fs::directory_iterator(f.Path()))
        EXPECT_TRUE(entry.path().filename() == "VORTAPL.DAT" ||
                    entry.path().filename() == "vortapl.log" ||
                    entry.path().filename().string()[0] == '.')
            << entry.path() << "\n"
            << log;
}
