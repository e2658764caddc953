#include "core/TraceLog.h"
#include "gui/MessageBox.h"
#include "gui/QtTranslation.h"
#include "main/CommandLine.h"
#include "main/DosarDemonstrativ.h"
#include "main/DosarLucru.h"
#include "main/MainWindowRunner.h"
#include "platform/TerminationSignals.h"
#include "platform/TimeZone.h"
#include "shell/VORTAPLApp.h"
#include "widgets/AppIcon.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

// Answers what needs no window (version, help, a wrong command line); nullopt when the
// program is to start.
std::optional<int> AnswerWithoutDisplay(const CommandLine& cmd) {
    switch (cmd.action) {
    case CommandAction::Version:
        std::printf("%s\n", VersionText().c_str());
        return std::fflush(stdout) == 0 ? 0 : 1;
    case CommandAction::Help:
        std::fputs(UsageText().c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    case CommandAction::UsageError:
        std::fprintf(stderr, "vortapl: %s\nIncercati: vortapl --help\n", cmd.strError.c_str());
        return 2;
    case CommandAction::Run:
        break;
    }
    return std::nullopt;
}

bool Refuza(const std::string& strMotiv) {
    platform::ShowMessage(strMotiv, "VORTAPL", platform::Icon::Error);
    return false;
}

// Takes the working folder the command line names (the current one when it names none); for
// the demonstration, makes it on first use and starts its agency site.
bool PregatesteDosarLucru(const CommandLine& cmd, std::optional<ServerDemonstrativ>& server) {
    std::string strDosar;
    switch (cmd.folder) {
    case WorkingFolder::Current:
        return true;
    case WorkingFolder::Named:
        strDosar = cmd.strFolder;
        break;
    case WorkingFolder::Default:
        strDosar = DosarLucruImplicit();
        break;
    case WorkingFolder::Demo:
        strDosar = DosarDemonstrativImplicit();
        break;
    }
    if (std::string err = IntraInDosarLucru(strDosar); !err.empty())
        return Refuza(err);
    if (cmd.folder != WorkingFolder::Demo)
        return true;
    // The folder as entered: a relative name given in the environment no longer leads there.
    strDosar = QDir::currentPath().toStdString();
    const int iPort = PortDemonstrativ();
    const std::string strBin = QCoreApplication::applicationDirPath().toStdString();
    if (std::string err = FaDosarDemonstrativ(strDosar, strBin, iPort); !err.empty())
        return Refuza(err);
    std::string err;
    if (!server.emplace(strDosar, iPort).Porneste(err))
        core::WriteLog("Site-ul demonstrativ al agentiei nu a pornit (" + err +
                       "): descarcarea fisierelor nu va raspunde.");
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // A logout, a kill or Ctrl+C closes the program through its own code (and the database
    // through its disconnect) instead of leaving it running or cutting it off. The handlers come
    // first of all: a signal that comes while the program is still starting waits for it.
    platform::InstallTerminationHandlers();
    platform::KeepLocalTimeZone();
    const CommandLine cmd = ParseCommandLine({argv + 1, argv + argc});
    if (auto status = AnswerWithoutDisplay(cmd))
        return *status;
    QApplication qapp(argc, argv);
    QApplication::setApplicationName("VORTAPL");
    QApplication::setWindowIcon(VortaplIcon());
    QGuiApplication::setDesktopFileName("ro.vortapl.vortapl");
    // Qt's own dialogs and menus speak Romanian like the rest of the program.
    platform::InstallQtTranslation();
    // Qt takes the C locale from the environment; numbers written for the database log, the
    // agency's files and the printouts keep the decimal point whatever the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    CVORTAPLApp app;
    // Before the main window a signal ends the start-up: the box or dialog waiting for an
    // answer returns at once, and so does any after it, so nothing more is asked or made and
    // the program ends as asked to. A folder the user has not yet accepted gets no log line.
    bool bShown = false, bOprit = false;
    platform::SetTerminationHandler([&](int iSignal) {
        if (!app.m_strDirector.empty())
            LogSignal(iSignal);
        bOprit = true;
        QCoreApplication::exit(0);
    });
    std::optional<ServerDemonstrativ> server;
    if (!PregatesteDosarLucru(cmd, server))
        return bOprit ? 0 : 1;
    app.InitInstance([&] {
        if (bOprit)
            return;
        bShown = true;
        // Runs in the window's own loop, once the window takes the requests to end over.
        QTimer::singleShot(0, [&app] { app.WriteLog("Fereastra principala este deschisa."); });
        RunMainWindow();
    });
    return bShown || bOprit ? 0 : 1;
}
