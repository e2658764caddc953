/*
 * Builds the main window and connects each menu command to its handler, then runs the window
 * modally with a termination handler bound to it. The handlers capture the raw window pointer and
 * read theApp() only when they run, so each one sees the application state at that moment.
 * ExecMainWindow sets the handler before exec and clears it afterwards, so a signal that comes
 * after the window closes no longer calls OnSignal with it.
 */
#include "main/MainWindowRunner.h"

#include "shell/VORTAPLDlg.h"

#include "entry/AgentiDlg.h"
#include "entry/CSDlg.h"
#include "entry/DateConventiiAngajatorDlg.h"
#include "entry/PontajDlg.h"
#include "entry/StatDePlataDlg.h"
#include "entry/SubventiiDlg.h"
#include "exchange/gui/ActualizareSarbatoriLegaleDlg.h"
#include "exchange/gui/ExportDecont.h"
#include "exchange/gui/ImportConventiiKrenoDlg.h"
#include "exchange/gui/VersiuneNouaDlg.h"
#include "import/gui/ImportLunaDlg.h"
#include "lawtables/Art80Dlg.h"
#include "lawtables/Art85Dlg.h"
#include "lawtables/Art93_4Dlg.h"
#include "lawtables/L116Dlg.h"
#include "lawtables/L72Dlg.h"
#include "platform/TerminationSignals.h"
#include "print/Extrase.h"
#include "shell/ComenziTiparire.h"
#include "shell/Commands.h"
#include "shell/VORTAPLApp.h"
#include "widgets/AppIcon.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include <csignal>
#include <string>

// Built on each call, so an exchange window gets the current database, folder and holiday table;
// the holiday pointer is borrowed from the application object, not owned.
ContextSchimb ContextAplicatie() {
    CVORTAPLApp& app = theApp();
    return {app.m_db,          app.m_strDirector, app.m_strAdresaWeb,
            app.m_strHostName, app.m_strVersiune, app.m_pSarbatori.get()};
}

std::unique_ptr<CVORTAPLDlg> CreateMainWindow() {
    // The pages in tab order; the conventions page comes before every page that reads the
    // conventions cache it rebuilds.
    std::vector<CTabPage*> pages = {new CSubventiiDlg, new CDateConventiiAngajatorDlg,
                                    new CPontajDlg,    new CStatDePlataDlg,
                                    new CArt80Dlg,     new CArt85Dlg,
                                    new CL116Dlg,      new CL72Dlg,
                                    new CArt93_4Dlg};
    auto dlg = std::make_unique<CVORTAPLDlg>(pages);
    CVORTAPLDlg* w = dlg.get();
    w->setWindowIcon(VortaplIcon());
    // "&Tiparire Anexe": the extracts of the data-entry tabs and the annexes of the law tables.
    w->SetCommandHandler(cmd::PrintCentralizator, [w] { tiparire::PrintCentralizator(*w); });
    w->SetCommandHandler(cmd::PrintPontaj, [w] { tiparire::PrintPontaj(*w); });
    w->SetCommandHandler(cmd::PrintStatPlata, [w] { tiparire::PrintStatDePlata(*w); });
    const std::pair<int, lawrules::Tabel> anexe[] = {{cmd::PrintArt80, lawrules::Tabel::Art80},
                                                     {cmd::PrintArt85, lawrules::Tabel::Art85},
                                                     {cmd::PrintL116, lawrules::Tabel::L116},
                                                     {cmd::PrintL72, lawrules::Tabel::L72},
                                                     {cmd::PrintArt93_4, lawrules::Tabel::Art93_4}};
    for (const auto& [iCmd, tabel] : anexe)
        w->SetCommandHandler(iCmd, [w, tabel = tabel] { tiparire::PrintAnexa(*w, tabel); });
    w->m_runEmployerEditor = [w](const std::string& strCIF) {
        CVORTAPLApp& app = theApp();
        return RunAgentiDlg(app.m_db, app.m_judete, strCIF, w);
    };
    w->SetCommandHandler(cmd::ConstanteSistem, [w] {
        CVORTAPLApp& app = theApp();
        RunCSDlg(app.m_db, app.m_constante, *app.m_pSarbatori, w);
    });
    w->SetCommandHandler(cmd::ImportConventii, [w] { RunImportConventii(ContextAplicatie(), w); });
    w->SetCommandHandler(cmd::ImportPontajStat, [w] {
        RunImportLuna(*w, theApp().m_db, theApp().m_strDirector);
    });
    w->SetCommandHandler(cmd::ExportAnexe, [w] {
        // Without an open month Month() is null and the command does nothing.
        if (const month::Month* m = w->Month())
            RunExportAnexe(ContextAplicatie(), *m);
    });
    w->SetCommandHandler(cmd::SalveazaPeServer, [w] {
        if (const month::Month* m = w->Month())
            RunSalveazaPeServer(ContextAplicatie(), *m, w);
    });
    w->SetCommandHandler(cmd::VerificaVersiune,
                         [w] { RunVerificaVersiune(ContextAplicatie(), w); });
    w->SetCommandHandler(cmd::ActualizeazaSarbatori,
                         [w] { RunActualizareSarbatori(ContextAplicatie(), w); });
    return dlg;
}

void LogSignal(int iSignal) {
    // Any signal other than SIGTERM or SIGINT is logged as SIGHUP.
    const char* name = iSignal == SIGTERM ? "SIGTERM" : iSignal == SIGINT ? "SIGINT" : "SIGHUP";
    theApp().WriteLog(std::string("Semnalul ") + name + " a fost primit; programul se inchide.");
}

void OnSignal(CVORTAPLDlg& dlg, int iSignal) {
    LogSignal(iSignal);
    // A window not yet shown or already closed only gets the log line.
    if (!dlg.isVisible())
        return;
    // SIGINT with the window itself on top rejects it as the close box does.
    if (iSignal == SIGINT && QApplication::activeModalWidget() == &dlg) {
        dlg.reject();
        return;
    }
    // Read before closing, since closing changes which modal widget is active.
    const bool bNested = QApplication::activeModalWidget() != &dlg;
    dlg.CloseAbandoningMonth();
    // A dialog or message box over the window would keep its own loop running, waiting for
    // an answer nobody gives: every loop is ended, and the window's with them.
    if (bNested)
        QCoreApplication::exit(0);
}

void ExecMainWindow(CVORTAPLDlg& dlg) {
    platform::ReassertTerminationHandlers();
    platform::SetTerminationHandler([&dlg](int sig) { OnSignal(dlg, sig); });
    dlg.exec();
    // Cleared once exec returns, so a later signal does not reach a window that is about to be
    // destroyed.
    platform::SetTerminationHandler({});
}

void RunMainWindow() {
    auto dlg = CreateMainWindow();
    // Without a window manager a maximise request is ignored: take the screen's area too.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        dlg->setGeometry(screen->availableGeometry());
    dlg->setWindowState(Qt::WindowMaximized);
    ExecMainWindow(*dlg);
}
