// The settlement month on the main window: add, view, save, finalize, reopen and abandon on a
// real database, driven through the menu commands.
#include "shell/LunaDecont.h"
#include "LunaDecontSupport.h"
#include "core/ValueFunctions.h"
#include "gui/MessageBox.h"
#include "gui/ModalDialog.h"
#include "platform/Clock.h"
#include "shell/Commands.h"
#include "shell/SelectieLunaDlg.h"
#include "widgets/TabStrip.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using lunatest::Event;
using lunatest::Fixture;
using lunatest::PickMonth;
using platform::Answer;

namespace {
// The clock fixed at a day (10 o'clock unless said), by its calendar numbers.
struct FixedClock : platform::ScopedFixedNow {
    FixedClock(int y, int m, int d, int h = 10)
        : ScopedFixedNow(platform::MakeDateTime(y, m, d, h)) {}
    void Set(int y, int m, int d, int h = 10) {
        ScopedFixedNow::Set(platform::MakeDateTime(y, m, d, h));
    }
};

// Every page shown the month of the period (0: none), read-only or not.
std::vector<Event> toEveryPage(int luna, bool readOnly = false) {
    std::vector<Event> v;
    for (int i = 0; i < CVORTAPLDlg::TabCount; ++i)
        v.push_back({i, luna, readOnly});
    return v;
}

std::vector<Event> concat(std::initializer_list<std::vector<Event>> parts) {
    std::vector<Event> v;
    for (const auto& p : parts)
        v.insert(v.end(), p.begin(), p.end());
    return v;
}


std::string header(Fixture& f) {
    return f.dlg->HeaderLabel(2)->text().toStdString() + " | " +
           f.dlg->HeaderLabel(3)->text().toStdString();
}

bool enabled(Fixture& f, int id) {
    return f.dlg->Action(id)->isEnabled();
}

} // namespace

// Sets the clock to 3 January so that "the previous month" has to cross the year boundary: the add
// must target 12.2026, not a month of 2027.
TEST(LunaDecont, AddOpensThePreviousMonthOrRefuses) {
    Fixture f;
    FixedClock clock(2027, 1, 3);
    // No constants for December 2026 yet.
    {
        // First attempt: 12.2026 has no constants yet. The add must show exactly one box, an error
        // that names luna 12.2026 and its constants, and it must leave no month open.
        platform::ScopedMessageRecorder boxes;
        f.dlg->RunCommand(cmd::AdaugareLuna);
        ASSERT_EQ(boxes.messages().size(), 1u);
        EXPECT_NE(boxes.lastText().find("\n  luna 12.2026: ISR, SMB, SMN, PROC_ANGAJATOR, "
                                        "ZILELUC\nIntroduceti-le din Nomenclatoare > Constante "
                                        "Sistem"),
                  std::string::npos)
            << boxes.lastText();
        EXPECT_EQ(boxes.messages()[0].icon, platform::Icon::Error);
        EXPECT_FALSE(f.dlg->LunaDeschisa());
    }
    // Take empties the recorded page events, so the comparison after the add sees only what the
    // add itself produced.
    f.Constants(2026, 12);
    f.Take();
    {
        platform::ScopedMessageRecorder boxes;
        f.dlg->RunCommand(cmd::AdaugareLuna);
        EXPECT_TRUE(boxes.messages().empty()) << boxes.lastText();
    }
    // On 3 January: December of the previous year, built fresh on every page in tab order.
    EXPECT_EQ(f.Take(), concat({toEveryPage(0), toEveryPage(202612)}));
    // A month under construction can be saved. It cannot be added again while open, and it cannot
    // print Art. 80. Page 3 is enabled because a month is now loaded.
    EXPECT_EQ(header(f), "LUNA LUCRU: 12.2026 | IN CONSTRUCTIE");
    EXPECT_TRUE(enabled(f, cmd::SalvareLuna));
    EXPECT_FALSE(enabled(f, cmd::AdaugareLuna));
    EXPECT_FALSE(enabled(f, cmd::PrintArt80));
    EXPECT_TRUE(f.pages[3]->isEnabled());

    // In any other month: the month before, same year.
    Fixture g;
    // The last day of December still gives November of the same year. Only the month of the clock
    // decides the target, not the day.
    clock.Set(2026, 12, 31);
    g.Constants(2026, 11);
    g.dlg->RunCommand(cmd::AdaugareLuna);
    EXPECT_EQ(header(g), "LUNA LUCRU: 11.2026 | IN CONSTRUCTIE");
}

// Conventions dated in an older month make the add check that month's constants too, not only
// those of the month being opened.
TEST(LunaDecont, AddNamesExactlyTheConstantsTheConventionsLackAndKnowsTheHolidays) {
    Fixture f;
    FixedClock clock(2026, 12, 5);
    // Only 11.2026 gets constants here. The constants of 10.2013 come from the inserts below.
    f.Constants(2026, 11);
    // Two persons hired in October 2013 (Art. 93^4 and Law 116 alike pay on that month's SMN),
    // whose month has every constant but SMN.
    for (const char* idMA : {"1", "2"})
        f.s.Exec(std::string("INSERT INTO ATO_INFO_CONVENTII (CIF, CNP, ID_MA, TIP_MA, STARE_MA, "
                             "STARE_PERS, DATA_START, DATA_SFARSIT, DATA_ANG, DOC_DATA) VALUES "
                             "('RO100', 1850212123453, ") +
                 idMA + ", 22, 1, 0, '2013-10-25', '2027-10-24', '2013-10-0" + idMA +
                 "', '2013-10-2" + idMA + "')");
    // With ISR stored for 10.2013, the refusal must name SMN alone for that month.
    f.s.Exec("INSERT INTO ATN_CS (AN, LN, CS, VALOARE) VALUES (2013, 10, 'ISR', 500)");
    // Reloads the in-memory constants from the database. Without this, the add would still check
    // against the list loaded before the insert.
    f.s.App().m_constante.Load(f.s.App().m_db);
    f.Take();
    {
        platform::ScopedMessageRecorder boxes;
        // The whole text is compared: the month being opened, the month lacking a value, the menu
        // path, and the closing sentence that the month was not opened. No page receives any
        // event.
        f.dlg->RunCommand(cmd::AdaugareLuna);
        ASSERT_EQ(boxes.messages().size(), 1u);
        EXPECT_EQ(boxes.lastText(),
                  "Calculul lunii 11.2026 are nevoie de constante de sistem care nu sunt "
                  "definite:\n  luna 10.2013: SMN\nIntroduceti-le din Nomenclatoare > "
                  "Constante Sistem: alegeti luna, completati valorile si apasati Salveaza."
                  "\n\nLuna de lucru nu a fost deschisa.");
        EXPECT_EQ(boxes.messages().back().caption, "Important!");
        EXPECT_FALSE(f.dlg->LunaDeschisa());
        EXPECT_TRUE(f.Take().empty());
    }
    // Once entered (the editor reloads the list), the month opens at once: no restart.
    f.s.Exec("INSERT INTO ATN_CS (AN, LN, CS, VALOARE) VALUES (2013, 10, 'SMN', 1500)");
    // The same reload is needed after the second insert. The add then succeeds with no box at all.
    f.s.App().m_constante.Load(f.s.App().m_db);
    {
        platform::ScopedMessageRecorder boxes;
        f.dlg->RunCommand(cmd::AdaugareLuna);
        EXPECT_TRUE(boxes.messages().empty()) << boxes.lastText();
        EXPECT_TRUE(f.dlg->LunaDeschisa());
        // Yes answers the abandon question, so the next part starts with no month open.
        boxes.queue(Answer::Yes);
        f.dlg->RunCommand(cmd::Renuntare);
    }

    // A year whose holidays cannot be stored is never taken for a year without holidays.
    clock.Set(2020, 4, 10);
    // The constants of 3.2020 are present, but the stored holidays of 2020 are deleted. The add
    // must compute them and store them again.
    f.Constants(2020, 3);
    f.s.Exec("DELETE FROM ATN_SARBATORI_LEGALE WHERE EXTRACT(YEAR FROM DATA) = 2020");
    f.s.Exec("CREATE EXCEPTION E_FARA_SARBATORI 'refuzat'");
    // The trigger makes every insert into the holidays table raise, so 2020's holidays can never
    // be stored.
    f.s.Exec("CREATE TRIGGER T_FARA_SARBATORI FOR ATN_SARBATORI_LEGALE BEFORE INSERT AS BEGIN "
             "EXCEPTION E_FARA_SARBATORI; END");
    {
        platform::ScopedMessageRecorder boxes;
        // find(...) == 0 checks that the message starts with the sentence about 2020's unknown
        // holidays. The add refuses instead of treating 2020 as a year without holidays.
        f.dlg->RunCommand(cmd::AdaugareLuna);
        ASSERT_EQ(boxes.messages().size(), 1u);
        EXPECT_EQ(boxes.lastText().find("Sarbatorile legale ale anului 2020 nu sunt cunoscute"), 0u)
            << boxes.lastText();
        EXPECT_FALSE(f.dlg->LunaDeschisa());
    }
}

// Covers two refusals before a month opens: no default CIF, and an existing settlement that is
// either replaced after asking or, once finalized, only viewable.
TEST(LunaDecont, AddRefusesWithoutADefaultEmployerAndAsksBeforeReplacing) {
    FixedClock clock(2026, 12, 5);
    {
        // Fixture(false) is the case in which the add must report that no CIF is set as default
        // and open nothing.
        Fixture f(false);
        f.Constants(2026, 11);
        platform::ScopedMessageRecorder boxes;
        f.dlg->RunCommand(cmd::AdaugareLuna);
        EXPECT_EQ(boxes.lastText(),
                  "Nu exista nici un CIF setat ca implicit.\nVa rugam sa setati un CIF implicit!");
        EXPECT_FALSE(f.dlg->LunaDeschisa());
    }
    Fixture f;
    f.Constants(2026, 11);
    // An existing settlement row for 11.2026 with STARE 0 is not finalized. The add must ask
    // before replacing it.
    f.s.Exec("INSERT INTO ATO_RAPORTARE (AN, LN, CIF, STARE) VALUES (2026, 11, 'RO100', 0)");
    // The question says what the saved month would lose: here nothing was entered in it.
    const char* ask = "Exista deja o luna pentru aceasta luna [2026-11] !\nLa o noua salvare "
                      "datele vor fi suprascrise pierzand calculele anterioare: pontajul (0 "
                      "persoane), veniturile din statul de plata (0 persoane) si fondul de "
                      "salarii (0 lei)!\nDoriti sa continuati?";
    {
        platform::ScopedMessageRecorder boxes;
        // No: exactly one YesNo question with the expected text, and no month is created (Month()
        // stays null).
        boxes.queue(Answer::No);
        f.dlg->RunCommand(cmd::AdaugareLuna);
        ASSERT_EQ(boxes.messages().size(), 1u);
        EXPECT_EQ(boxes.lastText(), ask);
        EXPECT_EQ(boxes.messages()[0].buttons, platform::Buttons::YesNo);
        EXPECT_FALSE(f.dlg->LunaDeschisa());
        EXPECT_EQ(f.dlg->Month(), nullptr);
    }
    {
        platform::ScopedMessageRecorder boxes;
        // Yes: the same question appears, then the month opens.
        boxes.queue(Answer::Yes);
        f.Take();
        f.dlg->RunCommand(cmd::AdaugareLuna);
        EXPECT_EQ(boxes.lastText(), ask);
        EXPECT_TRUE(f.dlg->LunaDeschisa());
        // The pages start fresh: the saved settlement is not loaded.
        EXPECT_EQ(f.Take(), concat({toEveryPage(0), toEveryPage(202611)}));
        // CodUnic 0 shows the new month carries no settlement code yet, even though a saved row
        // exists for the same month.
        EXPECT_EQ(f.Luna().CodUnic(), 0);
    }
    platform::ScopedMessageRecorder boxes;
    boxes.queue(Answer::Yes);
    f.dlg->RunCommand(cmd::Renuntare);
    EXPECT_EQ(boxes.lastText(), "Confirmati abandonarea modificarilor?");
    // STARE 1 marks the settlement as finalized. The add then refuses outright, with no question,
    // and only viewing stays possible.
    f.s.Exec("UPDATE ATO_RAPORTARE SET STARE = 1");
    // Drops the abandon question recorded earlier, so lastText can only come from the add that
    // follows.
    boxes.clear();
    f.dlg->RunCommand(cmd::AdaugareLuna);
    EXPECT_EQ(boxes.lastText(), "Exista deja o luna finalizata pentru aceasta luna [2026-11] "
                                "!\nLuna poate fi doar consultata!");
    EXPECT_FALSE(f.dlg->LunaDeschisa());
}

namespace {
// Adds the month (answering yes when a settlement of it exists) and enters the payroll note
// and the wage fund of 5000.
void openMonth(Fixture& f, const char* text = "POP ION") {
    // The queued Yes answers the replacement question when a settlement of 11.2026 already exists.
    // Tests that save and then reopen the month rely on this.
    platform::ScopedMessageRecorder boxes;
    boxes.queue(Answer::Yes);
    f.dlg->RunCommand(cmd::AdaugareLuna);
    // A fatal assertion inside a void helper returns only from the helper. The calling test goes
    // on, with a failure recorded.
    ASSERT_TRUE(f.dlg->LunaDeschisa()) << boxes.lastText();
    // Tests later check this text as the payroll signature of row 0, and 5000 as the month's wage
    // fund.
    lunatest::Type(*f.dlg, text);
}

// Expected start of every page's hint after a save. It is compared with rfind(kSalvata, 0) == 0,
// which is a prefix test.
const char* const kSalvata = "Luna 11.2026 a fost salvata. O puteti vedea din nou din Subventii "
                             "si Scutiri > Vizualizare luna existenta.\n";
} // namespace

TEST(LunaDecont, SaveWritesEveryPageInOneTransactionAndClosesTheMonth) {
    Fixture f;
    // Hour 9 is used so that moving the clock to hour 10 later changes the instant, and with it
    // the settlement code.
    FixedClock clock(2026, 12, 5, 9);
    f.Constants(2026, 11);
    openMonth(f);
    // Drops the events of the add, so only the save's events are compared.
    f.Take();
    {
        platform::ScopedMessageRecorder boxes;
        f.dlg->RunCommand(cmd::SalvareLuna);
        EXPECT_TRUE(boxes.messages().empty()) << boxes.lastText();
    }
    // After the save, every page is cleared once (month 0), in tab order.
    EXPECT_EQ(f.Take(), toEveryPage(0));
    // The code drawn at the fixed instant must be the one stored on the single settlement row.
    // That row must also have STARE 0 and FS 5000.
    const int code = GenerateCodUnic();
    EXPECT_EQ(f.Count("SELECT COUNT(*) AS NR FROM ATO_RAPORTARE WHERE AN = 2026 AND LN = 11 AND "
                      "CIF = 'RO100' AND STARE = 0 AND FS = 5000 AND COD_UNIC = " +
                      std::to_string(code)),
              1);
    EXPECT_EQ(f.Count("SELECT COUNT(*) AS NR FROM ATO_RAPORTARE_STATDEPLATA WHERE SEMNATURA = "
                      "'POP ION'"),
              1);
    // Saving closes the month: no month object, header NEDEFINITA, and page 3 holds no month and
    // is disabled.
    EXPECT_FALSE(f.dlg->LunaDeschisa());
    EXPECT_EQ(f.dlg->Month(), nullptr);
    EXPECT_EQ(header(f), "LUNA LUCRU: NEDEFINITA | -");
    EXPECT_EQ(f.pages[3]->Month(), nullptr);
    EXPECT_FALSE(f.pages[3]->isEnabled());
    // Every page says which month was saved and where to see it again, before the next step.
    for (auto* page : f.pages)
        EXPECT_EQ(page->Hint().rfind(kSalvata, 0), 0u) << page->Hint();

    // Again in the same second: the settlement is replaced, with the same code.
    openMonth(f, "POPESCU ION");
    {
        // Second save at the same instant: one settlement row still carries the code, and the
        // payroll holds only the new signature.
        platform::ScopedMessageRecorder boxes;
        f.dlg->RunCommand(cmd::SalvareLuna);
        EXPECT_TRUE(boxes.messages().empty()) << boxes.lastText();
    }
    EXPECT_EQ(f.Count("SELECT COUNT(*) AS NR FROM ATO_RAPORTARE WHERE COD_UNIC = " +
                      std::to_string(code)),
              1);
    // A single attendance row means the earlier rows were replaced, not appended.
    EXPECT_EQ(f.Count("SELECT COUNT(*) AS NR FROM ATO_RAPORTARE_PONTAJ"), 1);
    EXPECT_EQ(f.Count("SELECT COUNT(*) AS NR FROM ATO_RAPORTARE_STATDEPLATA WHERE SEMNATURA = "
                      "'POPESCU ION'"),
              1);
    // A second later the code is drawn afresh.
    clock.Set(2026, 12, 5, 10);
    openMonth(f);
    platform::ScopedMessageRecorder boxes;
    f.dlg->RunCommand(cmd::SalvareLuna);
    EXPECT_EQ(f.Count("SELECT COUNT(*) AS NR FROM ATO_RAPORTARE WHERE COD_UNIC = " +
                      std::to_string(GenerateCodUnic())),
              1);
    // Different fixed instants (hour 9, then 10) must give different codes.
    EXPECT_NE(GenerateCodUnic(), code);
}

TEST(LunaDecont, APartThatFailsLeavesTheDatabaseAsItWas) {
    // The engine refuses the rows of one part; the parts after it are never written.
    struct Case {
        // Tab expected to be current after the failed save.
        int tab;
        // Table whose inserts the trigger refuses.
        const char* table;
        const char* next; // the first statement of the parts after it
    } cases[] = {
        {CVORTAPLDlg::TabSubventii, "ATO_RAPORTARE", "INSERT INTO ATO_RAPORTARE_PONTAJ"},
        {CVORTAPLDlg::TabStatPlata, "ATO_RAPORTARE_STATDEPLATA", "INSERT INTO ATO_RAPORTARE_ART80"},
        {CVORTAPLDlg::TabArt93_4, "ATO_RAPORTARE_ART93_4", "UPDATE ATO_RAPORTARE SET COD_UNIC"},
    };
    // Each case gets a fresh fixture and database, so triggers from earlier cases cannot
    // interfere.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        Fixture f;
        // A person of the Art. 93^4 table too, hired in the month.
        testsupport::SaveConvention(
            f.s.App().m_db, "RO100",
            lunatest::Persoana("22990101000011", "2990101000011", "900002", "22", "2026-11-02"));
        FixedClock clock(2026, 12, 5);
        f.Constants(2026, 11);
        openMonth(f, "PRIMA");
        {
            platform::ScopedMessageRecorder boxes;
            // The first save must succeed. Its database state is the snapshot that the failed save
            // must leave untouched.
            f.dlg->RunCommand(cmd::SalvareLuna);
            ASSERT_TRUE(boxes.messages().empty()) << boxes.lastText();
        }
        const std::string before = f.Dump();
        // These checks make sure the snapshot contains the Art. 93^4 rows and the first signature.
        // Otherwise the later equality would prove nothing about them.
        ASSERT_NE(before.find("ATO_RAPORTARE_ART93_4"), std::string::npos);
        ASSERT_NE(before.find("PRIMA"), std::string::npos);
        f.s.Exec("CREATE EXCEPTION E_REFUZ 'randul este refuzat'");
        f.s.Exec(std::string("CREATE TRIGGER T_REFUZ FOR ") + c.table +
                 " BEFORE INSERT AS BEGIN EXCEPTION E_REFUZ; END");
        // Moving the clock makes the second save draw a different code from the first.
        clock.Set(2026, 12, 5, 11);
        openMonth(f, "A DOUA");
        // Records the log's length before the save, so the search below covers only what this save
        // wrote.
        const size_t logStart = f.s.Folder().ReadFile("vortapl.log").size();
        platform::ScopedMessageRecorder boxes;
        f.dlg->RunCommand(cmd::SalvareLuna);
        ASSERT_EQ(boxes.messages().size(), 1u);
        EXPECT_NE(boxes.lastText().find("randul este refuzat"), std::string::npos)
            << boxes.lastText();
        EXPECT_EQ(boxes.messages()[0].icon, platform::Icon::Error);
        // The whole database equals the snapshot. The first settlement survives, and nothing of
        // the second save remains.
        EXPECT_EQ(f.Dump(), before);
        // The month stays open on the tab of the part that failed, with everything entered.
        EXPECT_TRUE(f.dlg->LunaDeschisa());
        EXPECT_EQ(f.dlg->TabStrip()->Current(), c.tab);
        EXPECT_EQ(f.Luna().Payroll().Rand(0).strSemnatura, "A DOUA");
        EXPECT_EQ(f.Luna().FS(), 5000);
        EXPECT_EQ(header(f), "LUNA LUCRU: 11.2026 | IN CONSTRUCTIE");
        const std::string log = f.s.Folder().ReadFile("vortapl.log").substr(logStart);
        // The refused insert must have been attempted, and the statement of the next part must
        // never have run. This shows the save stops at the first failing part.
        EXPECT_NE(log.find(std::string("INSERT INTO ") + c.table), std::string::npos);
        EXPECT_EQ(log.find(c.next), std::string::npos);
    }
}

TEST(LunaDecont, ADatabaseErrorIsShownAndTheMonthStaysOpen) {
    Fixture f;
    FixedClock clock(2026, 12, 5);
    f.Constants(2026, 11);
    openMonth(f, "PRIMA");
    {
        platform::ScopedMessageRecorder boxes;
        f.dlg->RunCommand(cmd::SalvareLuna);
    }
    // The engine refuses the settlement code from now on.
    f.s.Exec("CREATE EXCEPTION E_COD 'codul decontului este blocat'");
    // The trigger refuses any update that sets COD_UNIC. Save and finalize both reach that step,
    // so both fail there after their other writes.
    f.s.Exec("CREATE TRIGGER T_COD FOR ATO_RAPORTARE BEFORE UPDATE AS BEGIN "
             "IF (NEW.COD_UNIC IS NOT NULL) THEN EXCEPTION E_COD; END");
    const std::string before = f.Dump();
    // Each command starts from a freshly opened month, and the month is abandoned at the end of
    // the iteration.
    for (int command : {cmd::SalvareLuna, cmd::FinalizareLuna}) {
        SCOPED_TRACE(command);
        openMonth(f, "A DOUA");
        platform::ScopedMessageRecorder boxes;
        boxes.queue(Answer::Yes); // finalize: confirmed
        f.dlg->RunCommand(command);
        // Finalize first shows its confirmation, so only the last box is checked for the engine's
        // error text.
        ASSERT_FALSE(boxes.messages().empty());
        EXPECT_NE(boxes.lastText().find("codul decontului este blocat"), std::string::npos)
            << boxes.lastText();
        EXPECT_EQ(boxes.messages().back().icon, platform::Icon::Error);
        EXPECT_EQ(f.Dump(), before);
        EXPECT_TRUE(f.dlg->LunaDeschisa());
        EXPECT_EQ(f.Luna().Payroll().Rand(0).strSemnatura, "A DOUA");
        // Save stays enabled, so the user can retry once the cause is removed.
        EXPECT_TRUE(enabled(f, cmd::SalvareLuna));
        const std::string log = f.s.Folder().ReadFile("vortapl.log");
        // The failure is logged under the save handler for both commands.
        EXPECT_NE(log.find("[ERR][CVORTAPLDlg::OnAnexeSalveazamodificarile()] oo-->> "),
                  std::string::npos);
        platform::ScopedMessageRecorder abandon;
        abandon.queue(Answer::Yes);
        f.dlg->RunCommand(cmd::Renuntare);
    }
    // A save after which the settlement row is not in the database is no save either: the old
    // settlement is not deleted for nothing. (Here the engine takes the row away again, in a
    // month without persons.)
    f.s.Exec("DROP TRIGGER T_COD");
    // The trigger deletes each settlement row as soon as it is inserted. The save's own
    // transaction therefore ends with no row for the month.
    f.s.Exec("CREATE TRIGGER T_FARA FOR ATO_RAPORTARE AFTER INSERT AS BEGIN DELETE FROM "
             "ATO_RAPORTARE WHERE AN = NEW.AN AND LN = NEW.LN AND CIF = NEW.CIF; END");
    // Removing the conventions leaves the month without persons, so no other part fails first.
    f.s.Exec("DELETE FROM ATO_INFO_CONVENTII");
    openMonth(f, "A TREIA");
    platform::ScopedMessageRecorder boxes;
    f.dlg->RunCommand(cmd::SalvareLuna);
    // The save checks afterwards that its row exists. Without the row it reports that nothing was
    // written, keeps the month open, and leaves the database as the snapshot.
    EXPECT_EQ(boxes.lastText(), "Decontul lunii 11.2026 nu a fost scris in baza de date.");
    EXPECT_TRUE(f.dlg->LunaDeschisa());
    EXPECT_EQ(f.Dump(), before);
}

TEST(LunaDecont, ViewingAMonthLearnsItsYearsHolidaysOrSaysTheyAreUnknown) {
    Fixture f;
    FixedClock clock(2026, 12, 5);
    // Saved, non-final settlements for March of 2019 and of 2020, for the default CIF.
    for (const char* an : {"2019", "2020"})
        f.s.Exec(std::string("INSERT INTO ATO_RAPORTARE (AN, LN, CIF, STARE) VALUES (") + an +
                 ", 3, 'RO100', 0)");
    auto& sarbatori = *f.s.App().m_pSarbatori;
    // 2019's holidays are not known before the view.
    ASSERT_FALSE(sarbatori.AreAnul(2019));
    {
        platform::ScopedMessageRecorder boxes;
        // The hook answers the month picker with year 2019 and month 3.
        platform::ScopedModalHook hook(PickMonth("2019", "3"));
        f.dlg->RunCommand(cmd::VizualizareLuna);
        EXPECT_TRUE(boxes.messages().empty()) << boxes.lastText();
        // Viewing the month has made 2019's holidays known.
        EXPECT_TRUE(sarbatori.IsSarbatoare(2019, 4, 29)); // Easter Monday
        boxes.queue(Answer::Yes);
        f.dlg->RunCommand(cmd::Renuntare);
    }
    // A year whose holidays cannot be stored: the saved month is shown, with a warning.
    f.s.Exec("CREATE EXCEPTION E_FARA_SARBATORI 'refuzat'");
    // Same trigger as in the add test. Here, though, viewing still opens the saved month.
    f.s.Exec("CREATE TRIGGER T_FARA_SARBATORI FOR ATN_SARBATORI_LEGALE BEFORE INSERT AS BEGIN "
             "EXCEPTION E_FARA_SARBATORI; END");
    platform::ScopedMessageRecorder boxes;
    platform::ScopedModalHook hook(PickMonth("2020", "3"));
    f.dlg->RunCommand(cmd::VizualizareLuna);
    // Unlike the add, the view shows a single warning, not an error, and the header shows 03.2020
    // as still under construction.
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_EQ(boxes.lastText().find("Sarbatorile legale ale anului 2020 nu sunt cunoscute"), 0u);
    EXPECT_EQ(boxes.messages()[0].icon, platform::Icon::Warning);
    EXPECT_EQ(header(f), "LUNA LUCRU: 03.2020 | IN CONSTRUCTIE");
}

TEST(LunaDecont, ViewFinalizeReopenAndAbandon) {
    Fixture f;
    FixedClock clock(2026, 12, 5);
    f.Constants(2026, 11);
    openMonth(f);
    {
        platform::ScopedMessageRecorder boxes;
        f.dlg->RunCommand(cmd::SalvareLuna);
    }
    // View: a month without a settlement is refused; a cancelled picker does nothing.
    {
        platform::ScopedMessageRecorder boxes;
        // October 2026 has no settlement: an information box, and no month opens.
        platform::ScopedModalHook hook(PickMonth("2026", "10"));
        f.dlg->RunCommand(cmd::VizualizareLuna);
        EXPECT_EQ(boxes.lastText(),
                  "Nu exista nici o declaratie pentru CIF-ul implicit pe luna introdusa!");
        EXPECT_EQ(boxes.messages().back().icon, platform::Icon::Information);
        EXPECT_FALSE(f.dlg->LunaDeschisa());
    }
    f.Take();
    {
        platform::ScopedMessageRecorder boxes;
        platform::ScopedModalHook hook(PickMonth("2026", "11"));
        f.dlg->RunCommand(cmd::VizualizareLuna);
        EXPECT_TRUE(boxes.messages().empty()) << boxes.lastText();
    }
    // Viewing clears every page and then loads 11.2026 into each one. The saved signature and wage
    // fund come back.
    EXPECT_EQ(f.Take(), concat({toEveryPage(0), toEveryPage(202611)}));
    EXPECT_EQ(f.Luna().Payroll().Rand(0).strSemnatura, "POP ION");
    EXPECT_EQ(f.Luna().FS(), 5000);
    EXPECT_EQ(header(f), "LUNA LUCRU: 11.2026 | IN CONSTRUCTIE");

    // Finalize: asks first; "Nu" leaves the month as it is.
    {
        platform::ScopedMessageRecorder boxes;
        // No on the confirmation keeps the month open. The Yes that follows finalizes and closes
        // it.
        boxes.queue(Answer::No);
        f.dlg->RunCommand(cmd::FinalizareLuna);
        EXPECT_EQ(boxes.lastText(), "Confirmati inchiderea lunii curent selectata?");
        EXPECT_TRUE(f.dlg->LunaDeschisa());
        boxes.queue(Answer::Yes);
        f.dlg->RunCommand(cmd::FinalizareLuna);
        EXPECT_FALSE(f.dlg->LunaDeschisa());
    }
    // After finalizing, the row has STARE 1 and the code drawn at the current fixed instant.
    EXPECT_EQ(f.Count("SELECT COUNT(*) AS NR FROM ATO_RAPORTARE WHERE STARE = 1 AND COD_UNIC = " +
                      std::to_string(GenerateCodUnic())),
              1);
    // A finalized month is read-only: prints, export and upload instead of save.
    {
        platform::ScopedModalHook hook(PickMonth("2026", "11"));
        f.Take();
        f.dlg->RunCommand(cmd::VizualizareLuna);
    }
    // The last page event is page 8 receiving 202611 read-only.
    EXPECT_EQ(f.Take().back(), (Event{8, 202611, true}));
    EXPECT_TRUE(f.pages[2]->ReadOnly());
    EXPECT_EQ(header(f), "LUNA LUCRU: 11.2026 | FINALIZATA");
    // A finalized month can no longer be saved or finalized. Export, server upload and both prints
    // become available.
    EXPECT_FALSE(enabled(f, cmd::SalvareLuna));
    EXPECT_FALSE(enabled(f, cmd::FinalizareLuna));
    for (int id : {cmd::ExportAnexe, cmd::SalveazaPeServer, cmd::PrintArt80, cmd::PrintPontaj})
        EXPECT_TRUE(enabled(f, id)) << id;
    {
        platform::ScopedMessageRecorder boxes;
        // Even called directly, the save handler writes nothing and shows nothing for a final
        // month. Abandoning it asks no question.
        f.dlg->Luna()->OnAnexeSalveazamodificarile(false); // even when called directly
        f.dlg->RunCommand(cmd::Renuntare);                 // no question for a final month
        EXPECT_TRUE(boxes.messages().empty()) << boxes.lastText();
        EXPECT_FALSE(f.dlg->LunaDeschisa());
    }

    // Reopen: only up to the 25th.
    struct Case {
        // Day of December the clock is set to before the reopen.
        int day;
        Answer answer;
        // Texts of all boxes shown, in order.
        std::vector<std::string> texts;
        // Expected STARE of the single settlement row, read back through the NR alias.
        int stare;
        // Whether the month is open after the command.
        bool open;
    } cases[] = {
        {26,
         Answer::Yes,
         {"O luna finalizata se poate redeschide pana la data de 25 a lunii curente!"},
         1,
         false},
        {25, Answer::No, {"Confirmati redeschiderea lunii 11.2026?"}, 1, false},
        {25,
         Answer::Yes,
         {"Confirmati redeschiderea lunii 11.2026?",
          "Luna 11.2026 a fost redeschisa cu succes!\nClick ok pentru a intra in vizualizarea "
          "lunii!"},
         0,
         true},
        {1,
         Answer::Yes,
         {"Nu exista nici un decont finalizat pentru CIF-ul implicit pe luna 11.2026!"},
         0,
         false},
    };
    // The cases share one fixture and run in order. The day 25 Yes case reopens the month, so the
    // day 1 case finds no finalized settlement left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        // Day 26 is past the 25th limit: refused before any question. Day 25 is still allowed.
        clock.Set(2026, 12, c.day);
        platform::ScopedMessageRecorder boxes;
        boxes.queue(c.answer);
        f.dlg->RunCommand(cmd::RedeschideLuna);
        std::vector<std::string> texts;
        for (const auto& m : boxes.messages())
            texts.push_back(m.text);
        EXPECT_EQ(texts, c.texts);
        // Count reads STARE as NR, so this relies on ATO_RAPORTARE holding exactly one row.
        EXPECT_EQ(f.Count("SELECT STARE AS NR FROM ATO_RAPORTARE"), c.stare);
        EXPECT_EQ(f.dlg->LunaDeschisa(), c.open);
        if (c.open) {
            EXPECT_EQ(header(f), "LUNA LUCRU: 11.2026 | IN CONSTRUCTIE");
            EXPECT_TRUE(enabled(f, cmd::SalvareLuna));
            // Abandon asks; "Nu" keeps the month, yes closes it without writing.
            const std::string before = f.Dump();
            boxes.clear();
            boxes.queue(Answer::No);
            f.dlg->RunCommand(cmd::Renuntare);
            EXPECT_EQ(boxes.lastText(), "Confirmati abandonarea modificarilor?");
            EXPECT_TRUE(f.dlg->LunaDeschisa());
            boxes.queue(Answer::Yes);
            f.Take();
            f.dlg->RunCommand(cmd::Renuntare);
            // Abandoning clears every page once, and the header returns to NEDEFINITA.
            EXPECT_EQ(f.Take(), toEveryPage(0));
            EXPECT_EQ(header(f), "LUNA LUCRU: NEDEFINITA | -");
            EXPECT_EQ(f.Dump(), before);
        }
    }
    // In January the month reopened is December of the year before.
    clock.Set(2027, 1, 10);
    platform::ScopedMessageRecorder boxes;
    // On 10 January the reopen looks at 12.2026. That month has no settlement at all, so the
    // message lacks the word "finalizat".
    f.dlg->RunCommand(cmd::RedeschideLuna);
    EXPECT_EQ(boxes.lastText(), "Nu exista nici un decont pentru CIF-ul implicit pe luna 12.2026!");
}

TEST(LunaDecont, TheCrossTabCheckShowsTheTabToCorrect) {
    Fixture f;
    FixedClock clock(2026, 12, 5);
    // Constants for November 2026, given an extra value of 2000.
    f.Constants(2026, 11, 2000);
    // The person's month as typed: present every working day (160 hours: 30 November is a
    // holiday, so 3000 of income is 2857 in the convention against the NOL of 168), a day of
    // sick leave paid from the wage fund, the month's income.
    struct Case {
        const char* name;
        // present: norm of 8 and every working day marked. cbfsDay: code -2 on Monday 2 November.
        bool present, cbfsDay;
        // An empty income means nothing is typed on the payroll.
        const char* income;
        // Wage fund set just before saving. It replaces the 5000 entered by openMonth.
        double fs;
        // Answers queued for the warning question, if one is asked.
        std::vector<Answer> answers;
        int tab; // shown after the check; -1: saved
    } cases[] = {
        {"hours without payroll", true, false, "", 5000, {}, CVORTAPLDlg::TabStatPlata},
        {"payroll without hours", false, false, "3000", 5000, {}, CVORTAPLDlg::TabPontaj},
        {"CBFS hours without CBFS income", true, true, "3000", 5000, {}, CVORTAPLDlg::TabStatPlata},
        {"incomes over the wage fund", true, false, "3000", 2856, {}, CVORTAPLDlg::TabConventii},
        {"a warning declined", true, false, "1500", 5000, {Answer::No}, CVORTAPLDlg::TabStatPlata},
        {"a warning accepted", true, false, "1500", 5000, {Answer::Yes}, -1},
    };
    // Every case opens the month again in the same fixture. Each failing case is abandoned at the
    // end, and only the last one saves.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openMonth(f);
        // Starts on the Art. 80 tab, which no case expects, so a tab change after the check is
        // visible.
        f.dlg->ShowTab(CVORTAPLDlg::TabArt80);
        month::Month& m = f.Luna();
        std::string strEroare;
        if (c.present) {
            ASSERT_TRUE(m.SetNorm(0, "8"));
            ASSERT_TRUE(m.MarkPresent());
        }
        if (c.cbfsDay) {
            ASSERT_TRUE(m.SetDayCode(0, 2, "-2")); // Monday 2 November
        }
        if (*c.income) {
            ASSERT_TRUE(m.SetIncome(0, c.income, strEroare)) << strEroare;
        }
        // With 3000 of income counted as 2857 in the convention, a fund of 2856 falls one below
        // it. That is the case expected to show the conventions tab.
        ASSERT_TRUE(m.SetWageFund(c.fs, strEroare)) << strEroare;
        const std::string before = f.Dump();
        platform::ScopedMessageRecorder boxes;
        for (Answer a : c.answers)
            boxes.queue(a);
        f.dlg->RunCommand(cmd::SalvareLuna);
        // Each case shows exactly one box: either the error, or the warning question.
        EXPECT_EQ(boxes.messages().size(), 1u) << boxes.lastText();
        if (c.tab >= 0) {
            EXPECT_EQ(f.dlg->TabStrip()->Current(), c.tab);
            EXPECT_TRUE(f.dlg->LunaDeschisa());
            // A check that stops the save writes nothing and leaves the month open on the tab to
            // correct.
            EXPECT_EQ(f.Dump(), before);
            boxes.queue(Answer::Yes);
            f.dlg->RunCommand(cmd::Renuntare);
        } else {
            // An accepted warning lets the save run: the month closes and the database changes.
            EXPECT_FALSE(f.dlg->LunaDeschisa());
            EXPECT_NE(f.Dump(), before);
        }
    }
}

TEST(LunaDecont, ClosingWithAnOpenMonthAsksAndNuKeepsEverything) {
    Fixture f;
    FixedClock clock(2026, 12, 5);
    f.Constants(2026, 11);
    // The window is shown so that isVisible can tell whether a close went through.
    f.dlg->show();
    openMonth(f, "SCRIS DE MANA");
    struct Case {
        const char* name;
        // One way of leaving the window, run while the month is open.
        std::function<void()> action;
    } cases[] = {
        {"Escape", [&] { QTest::keyClick(f.dlg.get(), Qt::Key_Escape); }},
        {"close box / Alt+F4", [&] { f.dlg->close(); }},
        {"&Iesire [ALT+X]", [&] { f.dlg->Action(cmd::Iesire)->trigger(); }},
        {"Alt+X", [&] { f.dlg->RunCommand(cmd::IesireAltX); }},
    };
    // Every way of leaving asks the same question once. No keeps the window, the open month and
    // everything typed in it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ScopedMessageRecorder boxes;
        boxes.queue(Answer::No);
        c.action();
        ASSERT_EQ(boxes.messages().size(), 1u);
        EXPECT_EQ(boxes.lastText(), "Abandonam modificarile curente?");
        EXPECT_EQ(boxes.messages()[0].icon, platform::Icon::Question);
        EXPECT_TRUE(f.dlg->isVisible());
        EXPECT_TRUE(f.dlg->LunaDeschisa());
        EXPECT_EQ(f.Luna().Payroll().Rand(0).strSemnatura, "SCRIS DE MANA");
        EXPECT_EQ(f.Luna().FS(), 5000);
        EXPECT_EQ(header(f), "LUNA LUCRU: 11.2026 | IN CONSTRUCTIE");
    }
    platform::ScopedMessageRecorder boxes;
    boxes.queue(Answer::Yes);
    // Yes to the same question lets the close go through, and the window is hidden.
    f.dlg->close();
    EXPECT_FALSE(f.dlg->isVisible());
}
