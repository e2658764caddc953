// The five law tables of a month of N persons (spread over the tables by measure type), each
// shown on its page:
// - BM_HoursChanged: one timesheet day of one person changed, every table taking the new
//   hours, recomputing the person and its totals, and every page repainting what changed;
// - BM_IncomesChanged: one payroll income changed, likewise;
// - BM_Save: the whole month written in one transaction, committed.

#include "BenchMonth.h"
#include "WorkFolder.h"
#include "core/Database.h"
#include "lawtables/Art80Dlg.h"
#include "lawtables/Art85Dlg.h"
#include "lawtables/Art93_4Dlg.h"
#include "lawtables/L116Dlg.h"
#include "lawtables/L72Dlg.h"
#include "shell/VORTAPLApp.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Month {
    testsupport::StartedApp app;
    std::unique_ptr<month::Month> m;
    std::vector<std::unique_ptr<CLawTablePage>> pages;

    explicit Month(int iPersons) {
        for (const char* cs : {"ISR", "SMB", "SMN"})
            app.Exec(std::string("INSERT INTO ATN_CS (AN, LN, CS, VALOARE) VALUES (2024, 3, '") +
                     cs + "', 2000)");
        app.Exec("INSERT INTO ATN_CS (AN, LN, CS, VALOARE) VALUES (2024, 3, 'ZILELUC', 21)");
        app.Exec("INSERT INTO ATN_CS (AN, LN, CS, VALOARE) VALUES (2013, 10, 'SMN', 2000)");
        theApp().m_constante.Load(theApp().m_db);
        // The persons spread over the five schemes by measure type and convention date.
        m = benchmonth::WorkedMonth(iPersons, [](int i, benchmonth::Persoana& p) {
            static const char* const tip[] = {"13", "14", "22", "22", "23"};
            static const char* const doc[] = {"2012-05-01", "2012-05-01", "2013-01-01",
                                              "2014-01-01", "2014-01-01"};
            benchmonth::Set(p, slot::TIP_MA, tip[i % 5]);
            benchmonth::Set(p, slot::DOC_DATA, doc[i % 5]);
            benchmonth::Set(p, slot::TIPCM, "1");
            benchmonth::Set(p, slot::SUMA_BAZA_CALCUL_L116, "1400");
        });
        pages.emplace_back(new CArt80Dlg);
        pages.emplace_back(new CArt85Dlg);
        pages.emplace_back(new CL116Dlg);
        pages.emplace_back(new CL72Dlg);
        pages.emplace_back(new CArt93_4Dlg);
        for (auto& p : pages) {
            p->resize(1200, 700);
            p->show();
            p->SetMonth(m.get());
        }
        QApplication::processEvents();
    }
    ~Month() {
        for (auto& p : pages)
            p->SetMonth(nullptr);
    }
};

void BM_HoursChanged(benchmark::State& state) {
    Month m(int(state.range(0)));
    bool bFour = false;
    for (auto _ : state) {
        // One timesheet cell of one person: Monday the 4th, 4 or 8 hours.
        bFour = !bFour;
        m.m->SetDayCode(0, 4, bFour ? "4" : "8");
        QApplication::processEvents();
    }
}

void BM_IncomesChanged(benchmark::State& state) {
    Month m(int(state.range(0)));
    bool bMore = false;
    std::string strEroare;
    for (auto _ : state) {
        bMore = !bMore;
        m.m->SetIncome(0, bMore ? "2600" : "2500", strEroare);
        QApplication::processEvents();
    }
}

void BM_Save(benchmark::State& state) {
    Month m(int(state.range(0)));
    for (auto _ : state) {
        month::Parte parte = month::Parte::Centralizator;
        std::string strMesaj;
        if (!m.m->Save(theApp().m_db, false, parte, strMesaj))
            state.SkipWithError(("save failed: " + strMesaj).c_str());
    }
}

BENCHMARK(BM_HoursChanged)->Arg(500)->Arg(2500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IncomesChanged)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
