// A month of 500 persons in the real main window: one day typed on the timesheet, with every
// tab that depends on it brought up to date before the keystroke returns, and "Marcheaza
// prezent" over the whole month.
#include "LunaTest.h"
#include "WorkFolder.h"
#include "core/ConventiiCache.h"
#include "entry/PontajDlg.h"
#include "entry/PontajGrid.h"
#include "entry/StatDePlataDlg.h"
#include "entry/StatDePlataGrid.h"
#include "gui/MessageBox.h"
#include "main/MainWindowRunner.h"
#include "month/Month.h"
#include "platform/Clock.h"
#include "shell/Commands.h"
#include "shell/VORTAPLApp.h"
#include "shell/VORTAPLDlg.h"
#include "widgets/XSimGrid.h"

#include <QTest>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kPersoane = 500;
constexpr int D = 31;

// The employer's conventions running in March 2024, saved as the import saves them; the
// measure types spread the persons over the law tables.
void SaveConventions() {
    const char* const tipuri[] = {"13", "14", "22", "23"};
    for (int i = 0; i < kPersoane; ++i) {
        __tagDATECONVENTIIANGAJATOR rec;
        const std::string n = std::to_string(100000 + i);
        rec.values = {"100000000" + n,
                      "1800101" + std::to_string(100000 + i),
                      "NUME" + n,
                      std::string("PRENUME"),
                      n,
                      std::string(i % 7 ? "2023-01-01" : "2024-03-11"),
                      std::string(i % 5 ? "2025-12-31" : "2024-03-20"),
                      std::string(),
                      std::string("2023-01-01"),
                      std::string("A"),
                      n,
                      std::string(tipuri[i % 4]),
                      std::string("1"),
                      std::string("1"),
                      std::string("0"),
                      std::string("0"),
                      "D" + n,
                      std::string("2023-01-01")};
        testsupport::SaveConvention(theApp().m_db, "12345678", rec);
    }
}

struct Month {
    // A message box would wait for a person: every box is answered and counted instead.
    platform::ScopedMessageRecorder boxes;
    platform::ScopedFixedNow clock{platform::MakeDateTime(2024, 4, 5, 10)};
    testsupport::WorkFolder folder;
    std::unique_ptr<CVORTAPLApp> app = std::make_unique<CVORTAPLApp>();
    std::unique_ptr<CVORTAPLDlg> window;
    CPontajDlg* pontaj = nullptr;
    CStatDePlataDlg* stat = nullptr;

    Month() {
        if (!app->Startup())
            throw std::runtime_error("start-up failed");
        theApp().m_db.ExecuteImmediate("INSERT INTO ATN_AGENTI (CIF, CURENT, COD_JUDET, "
                                       "DENUMIRE) VALUES ('12345678', 1, '12', 'BENCH SRL')");
        // Every constant of the month, so the law tables compute their amounts as in real use.
        for (const char* cs :
             {"'ZILELUC', 21", "'ISR', 500", "'SMB', 1900", "'SMN', 2900", "'PROC_ANGAJATOR', 0.5"})
            theApp().m_db.ExecuteImmediate(
                std::string("INSERT INTO ATN_CS (AN, LN, CS, VALOARE) VALUES (2024, 3, ") + cs +
                ")");
        theApp().m_db.ExecuteImmediate(
            "INSERT INTO ATN_CS (AN, LN, CS, VALOARE) VALUES (2023, 1, 'SMN', 2900)");
        theApp().m_constante.Load(theApp().m_db);
        SaveConventions();
        window = CreateMainWindow();
        pontaj = static_cast<CPontajDlg*>(window->Page(CVORTAPLDlg::TabPontaj));
        stat = static_cast<CStatDePlataDlg*>(window->Page(CVORTAPLDlg::TabStatPlata));
        // The month added as the user adds it: every page shows it.
        window->RunCommand(cmd::AdaugareLuna);
        if (!window->Month())
            throw std::runtime_error("the month did not open: " + boxes.lastText());
        pontaj->OnAplicaNorma8();
        pontaj->OnMarcheazaPrezent();
        month::Month& m = *window->Month();
        std::string strEroare;
        for (int i = 0; i < m.Payroll().Count(); ++i)
            m.SetIncome(i, "3000", strEroare);
        window->show();
        window->ShowTab(CVORTAPLDlg::TabPontaj);
        QCoreApplication::processEvents();
    }
};

void Press(QWidget* w, Qt::Key key, const QString& text = {}) {
    QTest::sendKeyEvent(QTest::Press, w, key, text, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, w, key, text, Qt::NoModifier);
}

void BM_OneDayTypedInAMonthOf500(benchmark::State& state) {
    Month m;
    CXSimGrid& g = *m.pontaj->Grid();
    const int row = 2 + kPersoane / 2;
    const int col = pontaj::ColZi(12); // a Tuesday
    bool four = false;
    for (auto _ : state) {
        four = !four;
        g.SetCurrentCell(row, col);
        Press(&g, four ? Qt::Key_4 : Qt::Key_8, four ? "4" : "8");
        Press(g.activeEditor(), Qt::Key_Return);
    }
    const std::string expected =
        std::to_string(std::stoi(GetCellText(*m.stat->Grid(), row - 1, statplata::ColOre)));
    if (GetCellText(g, row, pontaj::ColLucrate(D)) != expected)
        state.SkipWithError("the payroll did not take the hours");
}
BENCHMARK(BM_OneDayTypedInAMonthOf500)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_MarkPresentOn500(benchmark::State& state) {
    Month m;
    month::Month& luna = *m.window->Month();
    bool seven = false;
    for (auto _ : state) {
        state.PauseTiming();
        seven = !seven;
        for (int i = 0; i < luna.Timesheet().Count(); ++i)
            luna.SetNorm(i, seven ? "7" : "8");
        state.ResumeTiming();
        m.pontaj->OnMarcheazaPrezent();
    }
}
BENCHMARK(BM_MarkPresentOn500)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
