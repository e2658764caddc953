/*
 * Drives the main window CVORTAPLDlg against a started application database. It checks the header
 * labels, the tabs and the enabled state of commands, and how commands such as the CIF prompt,
 * exit and the options editor behave. Every test starts a StartedApp before building any window or
 * dialog. Window gives each tab a RecordingPage, which appends its index to the file-wide
 * g_journal when shown a change, so a test can see which pages an edit reached and in what order.
 * Modal dialogs are answered by ScopedModalHook callbacks, and ScopedMessageRecorder captures
 * message boxes and returns the answers queued on it in place of a user.
 */
#include "LunaTest.h"
#include "PaginaGoala.h"
#include "WorkFolder.h"
#include "core/Lists.h"
#include "gui/MessageBox.h"
#include "gui/ModalDialog.h"
#include "platform/Clock.h"
#include "shell/Commands.h"
#include "shell/GetTextDlg.h"
#include "shell/OptiuniDlg.h"
#include "shell/SelectieLunaDlg.h"
#include "shell/TabPage.h"
#include "shell/VORTAPLApp.h"
#include "shell/VORTAPLDlg.h"
#include "widgets/TabStrip.h"
#include "widgets/XSimGrid.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using testsupport::StartedApp;

namespace {
// Points at a vector local to the test only around the call being checked and is reset to nullptr
// right after, so changes shown to pages at any other time record nothing.
std::vector<int>* g_journal = nullptr; // the pages that were shown a change, in order

// A blank page that appends its tab index to g_journal each time it is shown a change, letting a
// test check which pages heard an edit and in which order.
class RecordingPage : public testsupport::PaginaGoala {
public:
    explicit RecordingPage(int index) : m_index(index) {}

protected:
    // Only the arrival of the change is recorded, not its content, and nothing is recorded while
    // g_journal is null.
    void ShowChanges(const month::Schimbari&) override {
        if (g_journal)
            g_journal->push_back(m_index);
    }

private:
    // Tab position given at construction, 0 for the first tab.
    int m_index;
};

// Builds a main window over one RecordingPage per tab; pages holds the same pointers handed to the
// dialog, so tests can query a tab's enabled and visible state directly.
struct Window {
    std::vector<CTabPage*> pages;
    std::unique_ptr<CVORTAPLDlg> dlg;
    Window() {
        for (int i = 0; i < CVORTAPLDlg::TabCount; ++i)
            pages.push_back(new RecordingPage(i));
        // The pages are created first because the dialog receives the whole list in its
        // constructor.
        dlg = std::make_unique<CVORTAPLDlg>(pages);
    }
    // Reads a command's enabled state from the QAction the dialog returns for the command id.
    bool enabled(int id) { return dlg->Action(id)->isEnabled(); }
};

// A month of the employer 12345678 as saved, in the state given (1: finalized).
std::unique_ptr<month::Month> SavedMonth(StartedApp& s, int iStare) {
    // Clearing first leaves exactly one ATO_RAPORTARE row for the load, which matters because
    // callers such as the menu-state and exit tests call this twice with different states.
    s.Exec("DELETE FROM ATO_RAPORTARE");
    s.Exec("INSERT INTO ATO_RAPORTARE (AN, LN, CIF, STARE) VALUES (2024, 3, '12345678', " +
           std::to_string(iStare) + ")");
    // Loads by the same key as the row just written, so the loaded month carries the STARE given;
    // the caller owns the returned month.
    return testsupport::LoadMonth({"12345678", 2024, 3});
}

// Answers the CIF prompt with the given text.
platform::ModalHook typeIntoPrompt(const std::string& text) {
    // The hook may receive any QDialog, so anything that is not the CIF prompt is rejected; text
    // is captured by value because the returned hook is used after this function has returned.
    return [text](QDialog& d) {
        auto* prompt = dynamic_cast<CGetTextDlg*>(&d);
        if (!prompt)
            return int(QDialog::Rejected);
        // The prompt is shown, filled and confirmed as a user would do it, and its result() after
        // the click becomes the value the modal call returns.
        prompt->show();
        prompt->Edit()->setText(QString::fromStdString(text));
        prompt->findChild<QPushButton*>("ok")->click();
        return prompt->result();
    };
}
} // namespace

// With no month set, checks the header placeholders, the nine tab titles in order, that every page
// is disabled, that month commands are greyed, and four keyboard shortcuts.
TEST(MainWindow, StartsWithNoMonthEveryPageDisabledAndMonthCommandsGreyed) {
    StartedApp s;
    Window w;
    EXPECT_TRUE(w.dlg->windowTitle().startsWith("VORTAPL"));
    EXPECT_EQ(w.dlg->HeaderLabel(0)->text(), "CIF/CUI: ");
    EXPECT_EQ(w.dlg->HeaderLabel(1)->text(), "DENUMIRE: ");
    EXPECT_EQ(w.dlg->HeaderLabel(2)->text(), "LUNA LUCRU: NEDEFINITA");
    EXPECT_EQ(w.dlg->HeaderLabel(3)->text(), "-");
    ASSERT_EQ(w.dlg->TabStrip()->Count(), 9);
    const char* titles[] = {"Subventii Centralizator",
                            "Date Conventii-Date Angajator",
                            "Pontaj",
                            "Stat de Plata",
                            "Tabel Articol 80",
                            "Tabel Articol 85",
                            "Tabel Legea 116",
                            "Tabel Legea 72",
                            "Tabel Art. 93^4"};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(w.dlg->TabStrip()->Bar()->tabText(i), titles[i]);
        EXPECT_FALSE(w.pages[size_t(i)]->isEnabled()) << i;
    }
    // Commands that need an open month, all disabled here; the shortcuts of AdaugareLuna and
    // Iesire are checked below because those two commands remain available with no month.
    for (int id : {cmd::SalvareLuna, cmd::FinalizareLuna, cmd::Renuntare, cmd::ExportAnexe,
                   cmd::SalveazaPeServer, cmd::PrintArt80, cmd::PrintCentralizator})
        EXPECT_FALSE(w.enabled(id)) << id;
    EXPECT_EQ(w.dlg->Action(cmd::SalvareLuna)->shortcut(), QKeySequence("Ctrl+S"));
    EXPECT_EQ(w.dlg->Action(cmd::FinalizareLuna)->shortcut(), QKeySequence("Ctrl+Shift+S"));
    EXPECT_EQ(w.dlg->Action(cmd::AdaugareLuna)->shortcut(), QKeySequence("Ctrl+N"));
    EXPECT_EQ(w.dlg->Action(cmd::Iesire)->shortcut(), QKeySequence("Alt+X"));
}

// Buttons 0 to 3 are first, previous, next and last, as their tooltips confirm; previous from tab
// 0 lands on 8 and next from 8 lands on 0.
TEST(MainWindow, TabNavigationWrapsBothWays) {
    StartedApp s;
    Window w;
    CTabStrip* t = w.dlg->TabStrip();
    EXPECT_EQ(t->Current(), 0);
    t->Button(1)->click(); // previous from the first
    EXPECT_EQ(t->Current(), 8);
    // isVisibleTo is used because the dialog itself is never shown here; the new page becomes
    // visible within it and the old one is hidden.
    EXPECT_TRUE(w.pages[8]->isVisibleTo(w.dlg.get()));
    EXPECT_FALSE(w.pages[0]->isVisibleTo(w.dlg.get()));
    t->Button(2)->click(); // next from the last
    EXPECT_EQ(t->Current(), 0);
    t->Button(3)->click();
    EXPECT_EQ(t->Current(), 8);
    t->Button(0)->click();
    EXPECT_EQ(t->Current(), 0);
    t->Button(2)->click();
    EXPECT_EQ(t->Current(), 1);
    EXPECT_EQ(t->Button(0)->toolTip(), "Primul Tab");
    EXPECT_EQ(t->Button(1)->toolTip(), "Tabul Anterior");
    EXPECT_EQ(t->Button(2)->toolTip(), "Tabul urmator");
    EXPECT_EQ(t->Button(3)->toolTip(), "Ultimul Tab");
}

// Three cases: no month, a month in construction and a finalized month. Save and finalize are
// enabled only for an unfinalized month, abandon for any open month, the administration commands
// only with no month, and prints and exports only for a finalized month. Help, about and exit are
// always enabled.
TEST(MainWindow, MenuStateFollowsTheMonth) {
    StartedApp s;
    Window w;
    struct Case {
        bool open, final;
        bool save, abandon, add, print;
        const char* state;
    } cases[] = {
        {false, false, false, false, true, false, "-"},
        {true, false, true, true, false, false, "IN CONSTRUCTIE"},
        {true, true, false, true, false, true, "FINALIZATA"},
    };
    for (const Case& c : cases) {
        // STARE 1 marks the row finalized and 0 leaves it in construction; with no month m is null
        // and SetMonth(nullptr) is the no-month case.
        const std::unique_ptr<month::Month> m = c.open ? SavedMonth(s, c.final ? 1 : 0) : nullptr;
        w.dlg->SetMonth(m.get());
        SCOPED_TRACE(c.state);
        EXPECT_EQ(w.enabled(cmd::SalvareLuna), c.save);
        EXPECT_EQ(w.enabled(cmd::FinalizareLuna), c.save);
        EXPECT_EQ(w.enabled(cmd::Renuntare), c.abandon);
        for (int id : {cmd::AdaugareLuna, cmd::VizualizareLuna, cmd::RedeschideLuna,
                       cmd::ImportConventii, cmd::ConstanteSistem, cmd::AdaugareAgent,
                       cmd::ModificareAgent, cmd::SetareAgentImplicit, cmd::OptiuniAplicatie,
                       cmd::VerificaVersiune, cmd::ActualizeazaSarbatori})
            EXPECT_EQ(w.enabled(id), c.add) << id;
        for (int id : {cmd::ExportAnexe, cmd::SalveazaPeServer, cmd::PrintCentralizator,
                       cmd::PrintPontaj, cmd::PrintStatPlata, cmd::PrintArt80, cmd::PrintArt85,
                       cmd::PrintL116, cmd::PrintL72, cmd::PrintArt93_4})
            EXPECT_EQ(w.enabled(id), c.print) << id;
        for (int id : {cmd::Ajutor, cmd::DespreAplicatie, cmd::Iesire})
            EXPECT_TRUE(w.enabled(id));
        // Page 3 is enabled exactly when a month is open, whatever its state.
        EXPECT_EQ(w.pages[3]->isEnabled(), c.open);
        EXPECT_EQ(w.dlg->HeaderLabel(3)->text(), c.state);
        EXPECT_EQ(w.dlg->HeaderLabel(2)->text(),
                  c.open ? "LUNA LUCRU: 03.2024" : "LUNA LUCRU: NEDEFINITA");
        // Leaves the dialog without a month before m goes out of scope at the end of the
        // iteration.
        w.dlg->SetMonth(nullptr);
    }
}

// Edits a month directly and expects one Changed signal, with all nine pages already journaled in
// tab order 0 to 8 by the time SetWageFund returns.
TEST(MainWindow, AnEditOfTheMonthReachesEveryPageInTabOrderBeforeItReturns) {
    StartedApp s;
    Window w;
    // A month built in memory from its key and the application context, not loaded, so no
    // ATO_RAPORTARE row is needed.
    month::Month luna({"12345678", 2024, 3}, testsupport::ContextAplicatie());
    w.dlg->SetMonth(&luna);
    QSignalSpy changed(&luna, &month::Month::Changed);
    std::vector<int> journal;
    // Attached only around the edit, so only the pages reached by that edit are recorded and not
    // anything done by the SetMonth call above.
    g_journal = &journal;
    std::string strEroare;
    luna.SetWageFund(1000, strEroare);
    g_journal = nullptr;
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(journal, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    // A page no longer shown a month hears nothing of it.
    w.dlg->SetMonth(nullptr);
    // After SetMonth(nullptr) the same kind of edit must leave the journal empty, so detached
    // pages hear nothing.
    g_journal = &journal;
    journal.clear();
    luna.SetWageFund(2000, strEroare);
    g_journal = nullptr;
    EXPECT_TRUE(journal.empty());
}

// Sets the default employer through the CIF prompt. An unknown CIF gives one error box and leaves
// the header alone. A known one gives one information box and updates the header and m_strCIF, and
// the month added next carries the new employer's key and context.
TEST(MainWindow, SetDefaultEmployerByCif) {
    StartedApp s;
    // RO100 is current (CURENT 1) and RO200 is not, so the window header starts on RO100; the two
    // also differ in TIP_CALCUL, 0 against 1.
    s.Exec("INSERT INTO ATN_AGENTI (CIF, CURENT, COD_JUDET, DENUMIRE, TIP_CALCUL) VALUES "
           "('RO100', 1, '12', 'PRIMA SRL', 0)");
    s.Exec("INSERT INTO ATN_AGENTI (CIF, CURENT, COD_JUDET, DENUMIRE, TIP_CALCUL) VALUES "
           "('RO200', 0, '40', 'A DOUA SA', 1)");
    Window w;
    EXPECT_EQ(w.dlg->HeaderLabel(0)->text(), "CIF/CUI: RO100");
    {
        // Each attempt has its own recorder and hook, so the single message counted belongs to
        // that attempt alone.
        platform::ScopedMessageRecorder boxes;
        platform::ScopedModalHook hook(typeIntoPrompt(" RO200")); // a leading space: not found
        w.dlg->RunCommand(cmd::SetareAgentImplicit);
        ASSERT_EQ(boxes.messages().size(), 1u);
        EXPECT_EQ(boxes.lastText(), "Codul fiscal introdus nu exista in baza de date!");
        EXPECT_EQ(boxes.messages()[0].icon, platform::Icon::Error);
        EXPECT_EQ(w.dlg->HeaderLabel(0)->text(), "CIF/CUI: RO100");
    }
    {
        platform::ScopedMessageRecorder boxes;
        platform::ScopedModalHook hook(typeIntoPrompt("RO200"));
        w.dlg->RunCommand(cmd::SetareAgentImplicit);
        ASSERT_EQ(boxes.messages().size(), 1u);
        EXPECT_EQ(boxes.lastText(), "Agent implicit setat cu SUCCES!");
        EXPECT_EQ(boxes.messages()[0].icon, platform::Icon::Information);
    }
    EXPECT_EQ(w.dlg->HeaderLabel(0)->text(), "CIF/CUI: RO200");
    EXPECT_EQ(w.dlg->HeaderLabel(1)->text(), "DENUMIRE: A DOUA SA");
    EXPECT_EQ(s.App().m_strCIF, "RO200");
    // The month added next is computed in the new employer's mode: without rounding.
    platform::ScopedFixedNow clock(platform::MakeDateTime(2026, 12, 5));
    // Constants for 2026/11, the month before the fixed clock date, are inserted and reloaded into
    // m_constante before AdaugareLuna runs.
    for (const char* cs : {"ISR", "SMB", "SMN", "PROC_ANGAJATOR", "ZILELUC"})
        s.Exec(std::string("INSERT INTO ATN_CS (AN, LN, CS, VALOARE) VALUES (2026, 11, '") + cs +
               "', 1)");
    s.App().m_constante.Load(s.App().m_db);
    w.dlg->RunCommand(cmd::AdaugareLuna);
    ASSERT_TRUE(w.dlg->Month());
    EXPECT_EQ(w.dlg->Month()->Key().strCIF, "RO200");
    EXPECT_TRUE(w.dlg->Month()->Ctx().bFaraRotunjire);
}

// With the edit left empty, ok shows a message and the prompt stays open with result() still 0, so
// no text is accepted.
TEST(MainWindow, EmptyCifPromptAsksForAValue) {
    StartedApp s;
    CGetTextDlg dlg("Introduceti CIF/CUI-ul agentului:", "Preluare CIF/CUI");
    platform::ScopedMessageRecorder boxes;
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "Preluare CIF/CUI");
    dlg.findChild<QPushButton*>("ok")->click();
    EXPECT_EQ(boxes.lastText(), "Va rugam sa completati o valoare!");
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), 0);
}

// An unfinalized open month makes exit ask once; No keeps the window, Escape asks again and No
// keeps it again, Return keeps it visible, and Yes closes it. A finalized month closes with no
// question.
TEST(MainWindow, ExitWithAnOpenMonthAsksAndStaysOnNo) {
    StartedApp s;
    Window w;
    w.dlg->show();
    const std::unique_ptr<month::Month> open = SavedMonth(s, 0);
    w.dlg->SetMonth(open.get());
    {
        platform::ScopedMessageRecorder boxes;
        // One No answers the Iesire question and the second answers the question raised by the
        // Escape key.
        boxes.queue(platform::Answer::No);
        boxes.queue(platform::Answer::No);
        w.dlg->RunCommand(cmd::Iesire);
        ASSERT_EQ(boxes.messages().size(), 1u);
        EXPECT_EQ(boxes.lastText(), "Abandonam modificarile curente?");
        EXPECT_EQ(boxes.messages()[0].buttons, platform::Buttons::YesNo);
        EXPECT_TRUE(w.dlg->isVisible());
        QTest::keyClick(w.dlg.get(), Qt::Key_Escape);
        EXPECT_EQ(boxes.messages().size(), 2u);
        EXPECT_TRUE(w.dlg->isVisible());
        QTest::keyClick(w.dlg.get(), Qt::Key_Return); // Enter does nothing
        EXPECT_TRUE(w.dlg->isVisible());
    }
    {
        platform::ScopedMessageRecorder boxes;
        boxes.queue(platform::Answer::Yes);
        // IesireAltX is a separate exit command id; the Yes answer lets the dialog close.
        w.dlg->RunCommand(cmd::IesireAltX);
        EXPECT_FALSE(w.dlg->isVisible());
    }
    // A finalized open month closes without asking.
    Window w2;
    w2.dlg->show();
    const std::unique_ptr<month::Month> finalized = SavedMonth(s, 1);
    w2.dlg->SetMonth(finalized.get());
    platform::ScopedMessageRecorder boxes;
    w2.dlg->close();
    EXPECT_TRUE(boxes.messages().empty());
    EXPECT_FALSE(w2.dlg->isVisible());
    // Both months are destroyed before their windows, by reverse declaration order, so each window
    // is cleared of its month first.
    w.dlg->SetMonth(nullptr);
    w2.dlg->SetMonth(nullptr);
}

// An unimplemented command answers with a message, while a disabled one run through RunCommand
// shows nothing at all.
TEST(MainWindow, CommandsNotYetAvailableSaySo) {
    StartedApp s;
    Window w;
    platform::ScopedMessageRecorder boxes;
    w.dlg->RunCommand(cmd::ImportConventii);
    EXPECT_EQ(boxes.lastText(), "Functie indisponibila in aceasta versiune.");
    boxes.clear();
    w.dlg->RunCommand(cmd::SalvareLuna); // disabled: nothing happens
    EXPECT_TRUE(boxes.messages().empty());
}

// At 2015-01-20 the picker proposes 2014/12, the previous month, across a year boundary. At
// 2026-12-10 it proposes month 11 and accepts years 2011 to 2026 and months 1 to 12, naming the
// range broken in its message.
TEST(MonthPicker, ProposesThePreviousMonthAndChecksRanges) {
    StartedApp s;
    platform::ScopedFixedNow clock(platform::MakeDateTime(2015, 1, 20));
    {
        CSelectieLunaDlg dlg;
        EXPECT_EQ(dlg.m_iAnul, 2014);
        EXPECT_EQ(dlg.m_iLuna, 12);
    }
    clock.Set(platform::MakeDateTime(2026, 12, 10));
    struct Case {
        const char* an;
        const char* luna;
        bool accepted;
        const char* message;
    } cases[] = {
        {"2026", "12", true, ""},
        {"2011", "1", true, ""},
        {"2023", "5", true, ""}, // years after 2022 are ordinary working years
        {"2010", "5", false, "Va rugam sa introduceti o valoare in intervalul [2011,2026]!"},
        {"2027", "5", false, "Va rugam sa introduceti o valoare in intervalul [2011,2026]!"},
        {"0320", "5", false, "Va rugam sa introduceti o valoare in intervalul [2011,2026]!"},
        {"9999", "5", false, "Va rugam sa introduceti o valoare in intervalul [2011,2026]!"},
        {"2024", "13", false, "Va rugam sa introduceti o valoare in intervalul [1,12]!"},
        {"2024", "0", false, "Va rugam sa introduceti o valoare in intervalul [1,12]!"},
        {"", "3", false, "Va rugam sa introduceti o valoare in intervalul [2011,2026]!"},
    };
    for (const Case& c : cases) {
        platform::ScopedMessageRecorder boxes;
        CSelectieLunaDlg dlg;
        EXPECT_EQ(dlg.m_iLuna, 11);
        dlg.UpdateData(false);
        dlg.show();
        dlg.YearEdit()->setText(c.an);
        dlg.MonthEdit()->setText(c.luna);
        dlg.findChild<QPushButton*>("ok")->click();
        // "0320", "9999" and an empty year all fail with the year range message, as do years just
        // outside it such as 2010 and 2027.
        EXPECT_EQ(dlg.result() == QDialog::Accepted, c.accepted) << c.an << "/" << c.luna;
        EXPECT_EQ(boxes.lastText(), c.message) << c.an << "/" << c.luna;
        if (c.accepted) {
            // Accepted text is read back into the members as integers, for example "1" gives
            // m_iLuna 1.
            EXPECT_EQ(dlg.m_iAnul, std::stoi(c.an));
            EXPECT_EQ(dlg.m_iLuna, std::stoi(c.luna));
        }
    }
}

namespace {
// Scans data rows 1 to GetRowCount(), since row 0 holds the headers, for the row whose column 1
// equals the option name, and returns -1 when none matches.
int optionRow(CXSimGrid& g, const std::string& name) {
    for (int r = 1; r <= g.GetRowCount(); ++r)
        if (GetCellText(g, r, 1) == name)
            return r;
    return -1;
}
} // namespace

// The options dialog saves a value typed in the grid but not one that differs only in letter case,
// so HOSTNAME stays 'abc' though ABC was entered. With no message shown, the app's web address is
// read again after the dialog.
TEST(OptionsEditor, SavesChangedValuesAndIgnoresLetterCase) {
    StartedApp s;
    s.Exec("UPDATE ATO_OPTIUNI SET VALOARE = 'abc' WHERE PARAMETRU = 'HOSTNAME'");
    ASSERT_TRUE(s.App().m_optiuni.Load(s.App().m_db));
    Window w;
    platform::ScopedMessageRecorder boxes;
    platform::ScopedModalHook hook([](QDialog& d) {
        auto* dlg = dynamic_cast<COptiuniDlg*>(&d);
        if (!dlg)
            return int(QDialog::Rejected);
        dlg->show();
        CXSimGrid& g = *dlg->Grid();
        // Three columns, of which only column 2, the value, is editable in the first row; column 2
        // is headed Valoare.
        EXPECT_EQ(g.GetColCount(), 3);
        EXPECT_EQ(GetCellText(g, 0, 2), "Valoare");
        EXPECT_TRUE(g.IsLocked(1, 1));
        EXPECT_FALSE(g.IsLocked(1, 2));
        EXPECT_TRUE(g.IsLocked(1, 3));
        // Type a new address into the value cell of ADRESA_WEB, as a user would.
        g.SetCurrentCell(optionRow(g, "ADRESA_WEB"), 2);
        // The first key both replaces the cell content and opens the editor, so the rest of the
        // address goes into the editor and Return commits it.
        QTest::keyClick(&g, 'h'); // typing replaces the cell and opens its editor
        EXPECT_NE(g.activeEditor(), nullptr);
        QTest::keyClicks(g.activeEditor(), "ttp://agentie.example/");
        QTest::keyClick(g.activeEditor(), Qt::Key_Return);
        // Set without the editor; the text differs from the stored 'abc' only in case.
        g.SetCellText(optionRow(g, "HOSTNAME"), 2, "ABC"); // letter case only
        dlg->findChild<QPushButton*>("ok")->click();
        return dlg->result();
    });
    w.dlg->RunCommand(cmd::OptiuniAplicatie);
    EXPECT_TRUE(boxes.messages().empty());
    EXPECT_EQ(s.App().m_strAdresaWeb, "http://agentie.example/"); // web options read again
    // A separate options object reloads from the database, showing that the values were written
    // and not only held in memory.
    _NOptiuniApp fresh;
    ASSERT_TRUE(fresh.Load(s.App().m_db));
    EXPECT_EQ(fresh.GetValoare("ADRESA_WEB"), "http://agentie.example/");
    EXPECT_EQ(fresh.GetValoare("HOSTNAME"), "abc");
}

// When an option's row no longer exists in the table, ok leaves the dialog unaccepted and shows
// one VORTAPL box naming the option.
TEST(OptionsEditor, AFailedUpdateNamesTheOptionAndStaysOpen) {
    StartedApp s;
    // An option that disappeared from the table after start cannot be updated.
    s.Exec("DELETE FROM ATO_OPTIUNI WHERE PARAMETRU = 'HOSTNAME'");
    // After this no row is named ADRESA_WEB, yet the dialog still lists ADRESA_WEB, so its update
    // finds no row to change.
    s.Exec("UPDATE ATO_OPTIUNI SET PARAMETRU = 'HOSTNAME2' WHERE PARAMETRU = 'ADRESA_WEB'");
    platform::ScopedMessageRecorder boxes;
    COptiuniDlg dlg;
    dlg.show();
    CXSimGrid& g = *dlg.Grid();
    const int row = optionRow(g, "ADRESA_WEB");
    ASSERT_GT(row, 0);
    g.SetCellText(row, 2, "x");
    dlg.findChild<QPushButton*>("ok")->click();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_EQ(boxes.lastText(), "Eroare la actualizarea parametrului: ADRESA_WEB");
    EXPECT_EQ(boxes.messages()[0].caption, "VORTAPL");
}
