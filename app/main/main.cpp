#include "core/TraceLog.h"
#include "gui/MessageBox.h"
#include "gui/QtTranslation.h"
#include "main/CommandLine.h"
#include "main/DosarDemonstrativ.h"
#include "main/DosarLucru.h"
#include "main/MainWindowRunner.h"
#include "platform/TerminationSignals.h"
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
    std::optional<ServerDemonstrativ> server;
    if (!PregatesteDosarLucru(cmd, server))
        return 1;
    // A logout, a kill or Ctrl+C closes the program through its main window (and the database
    // through its disconnect) instead of leaving it running.
    platform::InstallTerminationHandlers();
    CVORTAPLApp app;
    // Before the main window nothing has been typed that a request to end could lose: the
    // start-up ends at once, even under a message box nobody is there to answer.
    platform::SetTerminationHandler([&app](int) {
        app.WriteLog("Programul a fost oprit in timpul pornirii.");
        core::FlushLog(); // _Exit below runs no exit handler
        if (app.m_db.Connected())
            app.m_db.Disconnect();
        std::_Exit(1);
    });
    bool bShown = false;
    app.InitInstance([&] {
        bShown = true;
        // Runs in the window's own loop, once the window takes the requests to end over.
        QTimer::singleShot(0, [&app] { app.WriteLog("Fereastra principala este deschisa."); });
        RunMainWindow();
    });
    return bShown ? 0 : 1;
}
