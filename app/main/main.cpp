#include "shell/VORTAPLApp.h"
#include "main/MainWindowRunner.h"
#include "platform/TerminationSignals.h"
#include "widgets/AppIcon.h"

#include <QApplication>

#include <clocale>

int main(int argc, char** argv) {
    // A logout, a kill or Ctrl+C closes the program through its own code (and the database
    // through its disconnect) instead of leaving it running or cutting it off. The handlers come
    // first of all: a signal that comes while the program is still starting waits for it.
    platform::InstallTerminationHandlers();
    QApplication qapp(argc, argv);
    QApplication::setApplicationName("VORTAPL");
    QApplication::setWindowIcon(VortaplIcon());
    QGuiApplication::setDesktopFileName("vortapl");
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
    app.InitInstance([&] {
        if (bOprit)
            return;
        bShown = true;
        RunMainWindow();
    });
    return bShown || bOprit ? 0 : 1;
}
