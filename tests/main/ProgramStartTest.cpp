// The real program started as a user starts it: the options that need no display, the working
// folder the command line names, a request to end during the start-up, the demonstration
// folder with its agency site.
#include "WorkFolder.h"
#include "core/Database.h"
#include "main/DosarDemonstrativ.h"

#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;
using testsupport::WorkFolder;

namespace {

const QString kProgram = VORTAPL_BIN_DIR "/vortapl";

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The program in a process of its own; killed if a test leaves it running.
class Program {
public:
    // env: variables to set; a name with an empty value is removed. No display either way.
    Program(const fs::path& cwd, const QStringList& args,
            const std::vector<std::pair<QString, QString>>& env = {}) {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            e.remove(name);
        for (const auto& [name, value] : env)
            value.isEmpty() ? e.remove(name) : e.insert(name, value);
        m_proc.setProcessEnvironment(e);
        m_proc.setWorkingDirectory(QString::fromStdString(cwd.string()));
        m_proc.start(kProgram, args);
        m_proc.waitForStarted();
    }
    ~Program() {
        if (m_proc.state() != QProcess::NotRunning) {
            m_proc.kill();
            m_proc.waitForFinished();
        }
    }
    // Waits until the trace log in folder holds text; false when the program ended first or
    // the time ran out.
    bool waitForLog(const fs::path& folder, const std::string& text, int seconds = 120) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < end) {
            if (readFile(folder / "vortapl.log").find(text) != std::string::npos)
                return true;
            if (m_proc.state() == QProcess::NotRunning)
                return false;
            QThread::msleep(50);
        }
        return false;
    }
    // The exit status after a termination request, or -1 when it did not end in time.
    int terminate(int seconds = 30) {
        kill(static_cast<pid_t>(m_proc.processId()), SIGTERM);
        return finish(seconds);
    }
    int finish(int seconds = 30) {
        if (!m_proc.waitForFinished(seconds * 1000) || m_proc.exitStatus() != QProcess::NormalExit)
            return -1;
        return m_proc.exitCode();
    }
    QProcess& process() { return m_proc; }

private:
    QProcess m_proc;
};

const std::string kConnected = "Conectare cu SUCCES la baza de date.";
const std::string kWindowOpen = "Fereastra principala este deschisa.";

// What an HTTP server on 127.0.0.1:port answers to a GET of path ("" when nothing listens).
std::string httpGet(int port, const std::string& path) {
    QTcpSocket s;
    s.connectToHost("127.0.0.1", static_cast<quint16>(port));
    if (!s.waitForConnected(2000))
        return {};
    s.write(QByteArray::fromStdString("GET " + path + " HTTP/1.0\r\n\r\n"));
    std::string reply;
    while (s.waitForReadyRead(3000))
        reply += s.readAll().toStdString();
    return reply;
}

bool listening(int port) {
    QTcpSocket s;
    s.connectToHost("127.0.0.1", static_cast<quint16>(port));
    return s.waitForConnected(1000);
}

// Whether something listens on port once seconds have passed (or as soon as it does).
bool listeningWithin(int port, bool expected, int seconds = 10) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (listening(port) != expected && std::chrono::steady_clock::now() < end)
        QThread::msleep(100);
    return listening(port);
}

int freePort() {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

} // namespace

TEST(ProgramStart, AnswersVersionHelpAndAWrongLineWithoutADisplay) {
    WorkFolder f(false);
    struct Case {
        QStringList args;
        int status;
        std::string out, err;
    } cases[] = {
        {{"--version"}, 0, "VORTAPL " VORTAPL_VERSION "\n", ""},
        {{"--help"}, 0, "Utilizare: vortapl [OPTIUNE]\n", ""},
        {{"--home"}, 2, "", "vortapl: optiunea --home cere un dosar\nIncercati: vortapl --help\n"},
        {{"--demo", "--bogus"}, 2, "", "vortapl: optiune necunoscuta: --bogus\n"},
    };
    for (const Case& c : cases) {
        Program p(f.Path(), c.args);
        EXPECT_EQ(p.finish(), c.status) << c.args.join(' ').toStdString();
        const std::string out = p.process().readAllStandardOutput().toStdString();
        const std::string err = p.process().readAllStandardError().toStdString();
        EXPECT_EQ(out.substr(0, c.out.size()), c.out) << out;
        EXPECT_EQ(err.substr(0, c.err.size()), c.err) << err;
        EXPECT_EQ(c.out.empty(), out.empty()) << out;
    }
    // Nothing was written where it was asked from.
    EXPECT_TRUE(fs::is_empty(f.Path()));
}

// The working folder each option names is made with the engine's lock folder inside; the first
// start there creates the database and shows where, in a box nobody answers here: a request to
// end (a logout, a kill) ends that start-up at once, the new database whole.
TEST(ProgramStart, OptionsNameTheWorkingFolderAndARequestToEndStopsTheStartUp) {
    WorkFolder f(false);
    const fs::path home = f.Path() / "acasa";
    const QString offscreen = "offscreen";
    const fs::path here = f.Path() / "aici", empty = f.Path() / "gol";
    struct Case {
        QStringList args;
        std::vector<std::pair<QString, QString>> env;
        fs::path cwd, folder;
    } cases[] = {
        {{"--home", "firma/2026"}, {}, here, here / "firma" / "2026"},
        {{"--default-home"},
         {{"VORTAPL_HOME", QString::fromStdString((f.Path() / "birou").string())}},
         here,
         f.Path() / "birou"},
        {{"--default-home"}, {{"VORTAPL_HOME", ""}}, here, home / ".local" / "share" / "vortapl"},
        {{}, {}, empty, empty},
    };
    for (Case& c : cases) {
        fs::create_directories(c.cwd);
        c.env.push_back({"QT_QPA_PLATFORM", offscreen});
        c.env.push_back({"HOME", QString::fromStdString(home.string())});
        c.env.push_back({"FIREBIRD_LOCK", ""});
        const std::string name = c.args.join(' ').toStdString();
        Program p(c.cwd, c.args, c.env);
        ASSERT_TRUE(p.waitForLog(c.folder, kConnected)) << name;
        EXPECT_EQ(p.terminate(), 0) << name;
        EXPECT_NE(readFile(c.folder / "vortapl.log")
                      .find("Semnalul SIGTERM a fost primit; programul se inchide."),
                  std::string::npos)
            << name;
        if (c.args.isEmpty())
            continue; // the current folder: the engine's lock folder is the user's usual one
        struct stat st {};
        ASSERT_EQ(stat((c.folder / ".fblock").c_str(), &st), 0) << name;
        EXPECT_EQ(st.st_mode & 0777, 0700u) << name;
    }
    // Each new database opens and holds its reference data.
    for (const Case& c : cases) {
        core::Database db;
        db.Connect((c.folder / "VORTAPL.DAT").string(), core::kDbUser, core::kDbPassword);
        EXPECT_EQ(testsupport::CountRows(db, "SELECT COUNT(*) AS NR FROM JUDETE"), 42);
    }
}

// The demonstration: made on first use by the generator shipped with the program's data, the
// agency's site served while the program runs and gone with it, even when it is killed; the
// next start uses the folder as it is.
TEST(ProgramStart, DemoFolderIsMadeServedAndItsSiteEndsWithTheProgram) {
    WorkFolder f(false);
    const fs::path demo = f.Path() / "demo";
    const int port = freePort();
    // Named relative to the folder the program is started in.
    const std::vector<std::pair<QString, QString>> env = {
        {"QT_QPA_PLATFORM", "offscreen"},
        {"VORTAPL_DEMO_HOME", "demo"},
        {"VORTAPL_DEMO_PORT", QString::number(port)},
        {"FIREBIRD_LOCK", ""}};
    {
        Program p(f.Path(), {"--demo"}, env);
        ASSERT_TRUE(p.waitForLog(demo, kWindowOpen))
            << p.process().readAllStandardError().toStdString();
        for (const char* file : {"VORTAPL.DAT", "12_31415926.crypt", "12_31415926_1.crypt"})
            EXPECT_TRUE(fs::exists(demo / file)) << file;
        ASSERT_TRUE(listeningWithin(port, true));
        const std::string listing = httpGet(port, "/dump_date_angajator/");
        EXPECT_NE(listing.find("12_31415926_1.crypt"), std::string::npos) << listing;
        p.process().kill();
        p.process().waitForFinished();
    }
    EXPECT_FALSE(listeningWithin(port, false)) << "the agency's site outlived the killed program";

    // Made once: a file taken away by the user is not made again. (The log goes too, so that
    // only the second start's lines are waited for.)
    fs::remove(demo / "12_31415926.crypt");
    fs::remove(demo / "vortapl.log");
    Program again(f.Path(), {"--demo"}, env);
    ASSERT_TRUE(again.waitForLog(demo, kWindowOpen));
    EXPECT_FALSE(fs::exists(demo / "12_31415926.crypt"));
    ASSERT_TRUE(listeningWithin(port, true));
    EXPECT_NE(httpGet(port, "/dump_date_angajator/").find("12_31415926.crypt"), std::string::npos);
    EXPECT_EQ(again.terminate(), 0);
    EXPECT_FALSE(listeningWithin(port, false)) << "the agency's site outlived the program";
    EXPECT_NE(readFile(demo / "vortapl.log").find("Semnalul SIGTERM a fost primit"),
              std::string::npos);
}

TEST(ProgramStart, ADemoFolderThatCannotBeMadeSaysWhy) {
    WorkFolder f(false);
    // A program folder without the generator, and one whose generator lacks its tools.
    const fs::path bare = f.Path() / "gol" / "bin";
    const fs::path noTools = f.Path() / "fara-unelte" / "bin";
    fs::create_directories(bare);
    fs::create_directories(noTools);
    const fs::path data = DosarDateProgram(noTools.string());
    fs::create_directories(fs::path(data) / "demo");
    for (const char* file : {"make-demo", "demo.json"})
        fs::copy_file(DosarDateProgram(VORTAPL_BIN_DIR) + "/demo/" + file,
                      fs::path(data) / "demo" / file);
    struct Case {
        fs::path bin;
        std::string start, detail;
    } cases[] = {
        {bare,
         "Generatorul dosarului demonstrativ lipseste: " +
             (f.Path() / "gol" / "share" / "vortapl" / "demo" / "make-demo").string(),
         "Reinstalati programul."},
        {noTools,
         "Dosarul demonstrativ " + (f.Path() / "demo").string() + " nu a putut fi facut:\n",
         "vortapl-initdb"},
    };
    for (const Case& c : cases) {
        const std::string err =
            FaDosarDemonstrativ((f.Path() / "demo").string(), c.bin.string(), 8716);
        EXPECT_EQ(err.find(c.start), 0u) << err;
        EXPECT_NE(err.find(c.detail), std::string::npos) << err;
    }
    // A folder that holds a database is used as it is: nothing runs, nothing is written.
    std::ofstream(f.Path() / "demo" / "VORTAPL.DAT") << "existent";
    EXPECT_EQ(FaDosarDemonstrativ((f.Path() / "demo").string(), bare.string(), 8716), "");
    EXPECT_EQ(readFile(f.Path() / "demo" / "VORTAPL.DAT"), "existent");
}
