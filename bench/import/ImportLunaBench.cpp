// A payroll program's timesheet and payroll of 5,000 persons imported into the month, as the
// preview dialog and vortapl-decont do it: both files read, their columns found by their
// headers, every row matched to the month's persons and the plan applied (the month's timesheet,
// payroll and law tables recomputed). The files are written once by the program's own writers,
// with the letter codes and the whole-lei incomes of a payroll program.
//
// BM_ImportCsv, BM_ImportXlsx: the import into a month just added (the adding is not timed);
// target under 1 s each, run with 5 repetitions, the median is the figure.
// BM_SalvareLuna: the month imported saved in one transaction, the engine's time to store what
// the import gave, for comparison.
// BM_Previzualizare: the preview dialog's grid of the 5,000 persons filled from the plan (the
// files already read), the window's part of a preview.
#include "DosarBench.h"
#include "FisierePlataBench.h"
#include "WorkFolder.h"
#include "core/Database.h"
#include "core/Lists.h"
#include "import/ImportLuna.h"
#include "import/gui/AfisarePlan.h"
#include "month/Month.h"
#include "tabular/ScriitorCsv.h"
#include "tabular/ScriitorXlsx.h"
#include "widgets/XSimGrid.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {

constexpr int kPersoane = 5000;
using benchdosar::kAn;
using benchdosar::kLuna;
constexpr const char* kCIF = "RO100";

// A working folder with 5,000 persons under every scheme, and the two files in CSV and XLSX.
struct Dosar : benchdosar::Dosar {
    std::string pontajCsv, statCsv, pontajXlsx, statXlsx;

    Dosar() : benchdosar::Dosar(kCIF, "12", kPersoane) {
        pontajCsv = folder.File("pontaj.csv").string();
        statCsv = folder.File("stat.csv").string();
        pontajXlsx = folder.File("pontaj.xlsx").string();
        statXlsx = folder.File("stat.xlsx").string();
        const FoaieScrisa p = benchfisiere::Pontaj(kPersoane, benchdosar::Cnp),
                          s = benchfisiere::Stat(kPersoane, benchdosar::Cnp);
        std::string err;
        if (!ScrieCsv(pontajCsv, p, err) || !ScrieCsv(statCsv, s, err) ||
            !ScrieXlsx(pontajXlsx, p, err) || !ScrieXlsx(statXlsx, s, err))
            throw std::runtime_error(err);
    }
};

Dosar& TheFolder() {
    static Dosar d;
    return d;
}

// Both files imported into the month; the persons the plan took, or -1.
long Importa(month::Month& m, const std::string& pontaj, const std::string& stat) {
    std::vector<RandPontaj> p;
    std::vector<RandStat> s;
    std::string err;
    if (!importuri::CitestePontaj(pontaj, kAn, kLuna, CoduriPontajImplicite(), p, err) ||
        !importuri::CitesteStat(stat, s, err))
        return -1;
    importuri::Fisiere f;
    f.pontaj = &p;
    f.stat = &s;
    const importuri::Plan plan = importuri::Planifica(m, f);
    if (!plan.respinse.empty() || !importuri::Aplica(m, plan, err))
        return -1;
    return static_cast<long>(plan.persoane.size());
}

void Import(benchmark::State& state, bool bXlsx) {
    Dosar& d = TheFolder();
    for (auto _ : state) {
        state.PauseTiming();
        auto m = d.Nou();
        state.ResumeTiming();
        const long n =
            Importa(*m, bXlsx ? d.pontajXlsx : d.pontajCsv, bXlsx ? d.statXlsx : d.statCsv);
        if (n != kPersoane)
            state.SkipWithError("import failed");
        state.PauseTiming();
        m.reset();
        state.ResumeTiming();
    }
    state.counters["persons"] = kPersoane;
}

void BM_ImportCsv(benchmark::State& state) {
    Import(state, false);
}
void BM_ImportXlsx(benchmark::State& state) {
    Import(state, true);
}

void BM_SalvareLuna(benchmark::State& state) {
    Dosar& d = TheFolder();
    auto m = d.Nou();
    if (Importa(*m, d.pontajCsv, d.statCsv) != kPersoane)
        state.SkipWithError("import failed");
    std::string err;
    m->SetWageFund(5000.0 * kPersoane, err);
    for (auto _ : state) {
        month::Parte parte{};
        if (!m->Save(d.db, false, parte, err))
            state.SkipWithError(err.c_str());
    }
    state.counters["persons"] = kPersoane;
}

void BM_Previzualizare(benchmark::State& state) {
    Dosar& d = TheFolder();
    auto m = d.Nou();
    std::vector<RandPontaj> p;
    std::vector<RandStat> s;
    std::string err;
    if (!importuri::CitestePontaj(d.pontajCsv, kAn, kLuna, CoduriPontajImplicite(), p, err) ||
        !importuri::CitesteStat(d.statCsv, s, err))
        state.SkipWithError(err.c_str());
    importuri::Fisiere f;
    f.pontaj = &p;
    f.stat = &s;
    const importuri::Plan plan = importuri::Planifica(*m, f);
    CXSimGrid grid;
    for (auto _ : state)
        afisareplan::AfiseazaPersoane(grid, *m, plan, {});
    state.counters["persons"] = static_cast<double>(plan.persoane.size());
}

BENCHMARK(BM_ImportCsv)->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(1);
BENCHMARK(BM_ImportXlsx)->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(1);
BENCHMARK(BM_SalvareLuna)->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(1);
BENCHMARK(BM_Previzualizare)->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(1);

} // namespace
