// With no month open every page says what to do next, from the state of the database.
#include "core/PasulUrmator.h"
#include "LunaTest.h"
#include "PaginaGoala.h"
#include "WorkFolder.h"
#include "platform/Clock.h"
#include "shell/VORTAPLDlg.h"

#include <QLabel>
#include <gtest/gtest.h>

#include <memory>

namespace {
// A start-up state with no month open and the previous month at 11.2026; decont is the settlement
// state, which the cases use as -1 for none, 0 for saved and 1 for finalized.
StarePornire Stare(bool agent, bool constante, bool conventii, int decont) {
    StarePornire s;
    s.bAgentImplicit = agent;
    s.bConstanteLunaPrec = constante;
    s.iAnPrec = 2026;
    s.iLunaPrec = 11;
    s.bConventii = conventii;
    s.iStareDecont = decont;
    return s;
}

// The same state with the month open and every earlier step done; pontaj and stat say whether the
// timesheet and the payroll are filled in.
StarePornire Deschisa(int decont, bool pontaj, bool stat) {
    StarePornire s = Stare(true, true, true, decont);
    s.bLunaDeschisa = true;
    s.bPontaj = pontaj;
    s.bStatDePlata = stat;
    return s;
}

// The month's constants and conventions are present, but a convention needs the constants of
// 10.2013 and SMN is missing, so the hint must name that month and code instead of 11.2026.
StarePornire LipsaLunaAngajarii() {
    StarePornire s = Stare(true, false, true, -1);
    s.iAnConstante = 2013;
    s.iLunaConstante = 10;
    s.strCoduriLipsa = "SMN";
    return s;
}
} // namespace

TEST(PasulUrmator, TheHintFollowsTheOrderOfAMonth) {
    struct Case {
        const char* step;
        StarePornire stare;
        const char* hint;
    } cases[] = {
        {"employer", Stare(false, false, false, -1),
         "Nu exista un angajator implicit: adaugati-l din Nomenclatoare > Agenti > Adaugare agent "
         "nou"},
        {"constants of the month, before the import", Stare(true, false, false, -1),
         "Lipsesc constantele de sistem ale lunii 11.2026: completati-le din Nomenclatoare > "
         "Constante Sistem."},
        {"import", Stare(true, true, false, -1),
         "Nu exista conventii in derulare in luna 11.2026: importati conventiile angajatorului "
         "din Import > Import conventii KRENO."},
        {"constants the conventions need, after the import", LipsaLunaAngajarii(),
         "Lipsesc constantele de sistem ale lunii 10.2013: completati-le din Nomenclatoare > "
         "Constante Sistem (SMN)."},
        {"month", Stare(true, true, true, -1),
         "Deschideti luna de lucru 11.2026 din Subventii si Scutiri > Adaugare luna curenta "
         "[CTRL + N]"},
        {"timesheet", Deschisa(-1, false, false), "Completati pontajul"},
        {"payroll", Deschisa(-1, true, false), "Completati statul de plata"},
        {"save", Deschisa(-1, true, true), "Salvare luna curenta [CTRL + S]"},
        {"finalize, a saved month closed", Stare(true, true, true, 0),
         "Luna 11.2026 este salvata: deschideti-o din Subventii si Scutiri > Vizualizare luna "
         "existenta, verificati-o si finalizati-o cu Finalizare luna curenta [CTRL + SHIFT + S]."},
        {"finalize, a saved month open", Deschisa(0, true, true),
         "finalizati-o cu Finalizare luna curenta [CTRL + SHIFT + S]"},
        {"print and export, closed", Stare(true, true, true, 1),
         "Luna 11.2026 este finalizata: deschideti-o din Subventii si Scutiri > Vizualizare luna "
         "existenta, tipariti anexele din Tiparire Anexe, apoi depuneti decontul din Export"},
        {"print and export, open", Deschisa(1, true, true),
         "Luna 11.2026 este finalizata: tipariti anexele din Tiparire Anexe, apoi depuneti "
         "decontul din Export > Export anexe pentru depunere KRENO"},
    };
    // Hints are searched as parts, since several go on with more text after the part checked.
    for (const Case& c : cases)
        EXPECT_NE(PasulUrmator(c.stare).find(c.hint), std::string::npos)
            << c.step << ": " << PasulUrmator(c.stare);
}

TEST(PasulUrmator, EveryPageShowsTheHintUntilAMonthIsOpen) {
    testsupport::StartedApp s;
    // The clock is fixed at 15 January 2026, so the previous month the hints name is 12.2025.
    platform::ScopedFixedNow clock(platform::MakeDateTime(2026, 1, 15));
    const std::vector<CTabPage*> pages = testsupport::PaginiGoale();
    auto w = std::make_unique<CVORTAPLDlg>(pages);
    // RefreshHints recomputes the hint from the database; page 3 is read for all of them.
    auto hint = [&] {
        w->RefreshHints();
        return pages[3]->Hint();
    };
    for (CTabPage* p : pages) {
        // An empty database has no default employer, so every page starts with the first step, and
        // its label is shown.
        EXPECT_EQ(p->Hint().find("Nu exista un angajator implicit"), 0u) << p->Hint();
        const QLabel* label = p->findChild<QLabel*>("PasulUrmator");
        ASSERT_TRUE(label);
        EXPECT_FALSE(label->isHidden());
    }
    // CURENT = 1 makes this the default employer, moving the hint on to the constants.
    s.Exec("INSERT INTO ATN_AGENTI (CIF, CURENT, COD_JUDET, DENUMIRE) VALUES ('12345678', 1, "
           "'12', 'Brutăria Ţăranului')");
    EXPECT_EQ(hint().find("Lipsesc constantele de sistem ale lunii 12.2025"), 0u) << hint();
    // All five constants of 12.2025 complete that step.
    for (const char* cs : {"ISR", "SMB", "SMN", "PROC_ANGAJATOR", "ZILELUC"})
        s.Exec(std::string("INSERT INTO ATN_CS (AN, LN, CS, VALOARE) VALUES (2025, 12, '") + cs +
               "', 1)");
    // No conventions yet: the import comes before the month, which would open empty.
    EXPECT_EQ(hint().find("Nu exista conventii in derulare in luna 12.2025"), 0u) << hint();
    // A convention that ended before the month is no convention of the month.
    auto conventie = [&](const char* idMA, const char* sfarsit, const char* ang) {
        s.Exec(std::string("INSERT INTO ATO_INFO_CONVENTII (CIF, CNP, ID_MA, TIP_MA, STARE_MA, "
                           "STARE_PERS, DATA_START, DATA_SFARSIT, DATA_ANG) VALUES ('12345678', "
                           "1850212123453, ") +
               idMA + ", 22, 1, 0, '2013-10-25', '" + sfarsit + "', '" + ang + "')");
    };
    // This convention ends on 2025-11-30, before 12.2025 starts, so the month still has no
    // convention.
    conventie("1", "2025-11-30", "2013-10-20");
    EXPECT_EQ(hint().find("Nu exista conventii in derulare"), 0u) << hint();
    // This one runs past 12.2025, and its DATA_ANG of 2013-10-20 calls for the constants of
    // 10.2013, where SMN is missing.
    conventie("2", "2026-10-24", "2013-10-20");
    EXPECT_EQ(hint(), "Lipsesc constantele de sistem ale lunii 10.2013: completati-le din "
                      "Nomenclatoare > Constante Sistem (SMN).");
    s.Exec("INSERT INTO ATN_CS (AN, LN, CS, VALOARE) VALUES (2013, 10, 'SMN', 1500)");
    EXPECT_NE(hint().find("Adaugare luna curenta [CTRL + N]"), std::string::npos) << hint();
    // A settlement row with STARE 0 is a saved month; STARE 1 below makes it finalized.
    s.Exec("INSERT INTO ATO_RAPORTARE (AN, LN, CIF, STARE) VALUES (2025, 12, '12345678', 0)");
    EXPECT_EQ(hint().find("Luna 12.2025 este salvata"), 0u) << hint();
    s.Exec("UPDATE ATO_RAPORTARE SET STARE = 1");
    EXPECT_EQ(hint().find("Luna 12.2025 este finalizata"), 0u) << hint();
    // An open month hides it; closing the month shows it again.
    month::Month luna({"12345678", 2025, 12}, testsupport::ContextAplicatie());
    // With a month open every page's hint is empty; passing nullptr closes it and brings the hint
    // back, checked here on page 8.
    w->SetMonth(&luna);
    for (CTabPage* p : pages)
        EXPECT_EQ(p->Hint(), "");
    w->SetMonth(nullptr);
    EXPECT_EQ(pages[8]->Hint().find("Luna 12.2025 este finalizata"), 0u) << pages[8]->Hint();
}
