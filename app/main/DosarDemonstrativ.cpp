/*
 * Prepares the demonstration: PortDemonstrativ picks the site's port, DosarDateProgram finds the
 * shipped data, and FaDosarDemonstrativ runs the shipped generator once, only when the folder has
 * no database yet. ServerDemonstrativ then runs a python3 http.server child that serves the
 * folder's kreno subfolder. The generator makes that subfolder, so the server is started after it,
 * and both receive the same port.
 */
#include "main/DosarDemonstrativ.h"

#include "core/Database.h"

#include <arpa/inet.h>
#include <cstdlib>
#include <filesystem>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// Used when VORTAPL_DEMO_PORT is unset or unusable.
constexpr int kPortImplicit = 8716;
// Making the folder takes seconds; a generator that waits much longer is stuck (an engine lock
// held elsewhere) and is ended rather than leaving the user without a window for good.
constexpr int kTimpGenerare = 180 * 1000;

// Whether the site could listen on the port: tried with the same address reuse the server uses.
bool portLiber(int iPort) {
    // SOCK_CLOEXEC keeps this probe socket out of any child started later.
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const int one = 1;
    // With address reuse, a port still in TIME_WAIT from an earlier server counts as free, as it
    // would for the server itself.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(iPort));
    // The same loopback address the server is told to bind.
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    close(fd);
    return ok;
}
} // namespace

int PortDemonstrativ() {
    if (const char* set = std::getenv("VORTAPL_DEMO_PORT"); set && *set) {
        char* end = nullptr;
        const long port = std::strtol(set, &end, 10);
        // end must reach the terminator, so "80x" is rejected; "0" and "70000" fail the range, and
        // each of these falls back to the default.
        if (*end == '\0' && port > 0 && port < 65536)
            return static_cast<int>(port);
    }
    return kPortImplicit;
}

std::string DosarDateProgram(const std::string& strBinDir) {
    // For example, "/opt/vortapl/bin" gives "/opt/vortapl/share/vortapl".
    return (fs::path(strBinDir).parent_path() / "share" / "vortapl").lexically_normal().string();
}

std::string FaDosarDemonstrativ(const std::string& strDosar, const std::string& strBinDir,
                                int iPort) {
    std::error_code ec;
    // Any folder that holds the database file is left untouched; a failed check counts as absent
    // and the generator runs.
    if (fs::exists(fs::path(strDosar) / core::kDatabaseFile, ec))
        return {};
    const fs::path generator = fs::path(DosarDateProgram(strBinDir)) / "demo" / "make-demo";
    if (!fs::is_regular_file(generator, ec))
        return "Generatorul dosarului demonstrativ lipseste: " + generator.string() +
               ". Reinstalati programul.";
    QProcess make;
    make.setProgram(QString::fromStdString(generator.string()));
    make.setArguments({QString::fromStdString(strBinDir), QString::fromStdString(strDosar),
                       QString("--port=%1").arg(iPort)});
    // If the start fails, waitForFinished returns false with the process not running and error()
    // set to FailedToStart, so no kill is needed and errorString gives the reason.
    make.start();
    const bool bTerminat = make.waitForFinished(kTimpGenerare);
    if (bTerminat && make.exitStatus() == QProcess::NormalExit && make.exitCode() == 0)
        return {};
    // Only a generator still running after the timeout is killed, then waited for so that its
    // stderr can be read.
    if (!bTerminat && make.state() != QProcess::NotRunning) {
        make.kill();
        make.waitForFinished();
    }
    // Otherwise the reason is the generator's stderr; a failure that wrote nothing ends the
    // message with a plain full stop.
    const std::string strMotiv =
        make.error() == QProcess::FailedToStart
            ? make.errorString().toStdString()
            : QString::fromUtf8(make.readAllStandardError()).trimmed().toStdString();
    return "Dosarul demonstrativ " + strDosar + " nu a putut fi facut" +
           (strMotiv.empty() ? std::string(".") : ":\n" + strMotiv);
}

ServerDemonstrativ::ServerDemonstrativ(const std::string& strDosar, int iPort)
    : m_strDosar(strDosar), m_iPort(iPort) {}

ServerDemonstrativ::~ServerDemonstrativ() {
    // SIGTERM first, SIGKILL only when the server has not ended within 3 s.
    if (m_proces.state() != QProcess::NotRunning) {
        m_proces.terminate();
        if (!m_proces.waitForFinished(3000)) {
            m_proces.kill();
            m_proces.waitForFinished(3000);
        }
    }
}

bool ServerDemonstrativ::Porneste(std::string& strEroare) {
    // Checked beforehand because waitForStarted reports only that python3 began, not that it could
    // bind the port.
    if (!portLiber(m_iPort)) {
        strEroare = "portul " + std::to_string(m_iPort) + " este ocupat";
        return false;
    }
    const QString site = QString::fromStdString((fs::path(m_strDosar) / "kreno").string());
    // python3 is looked up through PATH.
    m_proces.setProgram("python3");
    m_proces.setArguments({"-m", "http.server", QString::number(m_iPort), "--bind", "127.0.0.1",
                           "--directory", site});
    // The server's request log is discarded instead of reaching the program's terminal.
    m_proces.setStandardOutputFile(QProcess::nullDevice());
    m_proces.setStandardErrorFile(QProcess::nullDevice());
    // A program killed outright never runs its destructors: the server is told by the kernel
    // to end with it instead of being left behind holding the port.
    m_proces.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_proces.start();
    if (!m_proces.waitForStarted(5000)) {
        strEroare = m_proces.errorString().toStdString();
        return false;
    }
    return true;
}
