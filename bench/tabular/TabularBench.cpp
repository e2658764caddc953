// Reading a timesheet and a payroll of 5,000 persons, each from its own file, into rows ready to
// apply: the file read, the columns found by their headers and every row extracted. The files
// are written once by the program's own writers (the XLSX with its texts in the shared list, as
// spreadsheets save them).
//
// BM_Import*: the time of both files (target under 1 s; run with its 5 repetitions, the median
// is the figure). BM_Memorie*: one import in a fresh process of this program, whose peak
// resident memory above its start is reported (peak_kb) beside the two files' size (file_kb).

#include "FisierePlataBench.h"
#include "tabular/CititorCsv.h"
#include "tabular/CititorXlsx.h"
#include "tabular/ImportPontaj.h"
#include "tabular/ImportStat.h"
#include "tabular/ScriitorCsv.h"
#include "tabular/ScriitorXlsx.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int kPersoane = 5000;
constexpr int kAn = 2024, kLuna = 3;

std::string Cnp(int i) {
    return std::to_string(1850101000000LL + i);
}

struct Fisiere {
    std::filesystem::path dir;
    std::string pontajCsv, statCsv, pontajXlsx, statXlsx;

    Fisiere() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "vortapl-tab-XXXXXX").string();
        if (!::mkdtemp(tmpl.data()))
            throw std::runtime_error("mkdtemp");
        dir = tmpl;
        pontajCsv = (dir / "pontaj.csv").string();
        statCsv = (dir / "stat.csv").string();
        pontajXlsx = (dir / "pontaj.xlsx").string();
        statXlsx = (dir / "stat.xlsx").string();
        const FoaieScrisa p = benchfisiere::Pontaj(kPersoane, Cnp),
                          s = benchfisiere::Stat(kPersoane, Cnp);
        std::string err;
        if (!ScrieCsv(pontajCsv, p, err) || !ScrieCsv(statCsv, s, err) ||
            !ScrieXlsx(pontajXlsx, p, err) || !ScrieXlsx(statXlsx, s, err))
            throw std::runtime_error(err);
    }
    ~Fisiere() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

const Fisiere& Date() {
    static const Fisiere f;
    return f;
}

using Cititor = bool (*)(const std::string&, Tabel&, EroareTabel&);

bool Csv(const std::string& cale, Tabel& t, EroareTabel& e) {
    return CitesteCsv(cale, t, e);
}

bool Xlsx(const std::string& cale, Tabel& t, EroareTabel& e) {
    return CitesteXlsx(cale, "", t, e);
}

// Both files read and made into rows; the number of rows taken, or -1.
long Importa(Cititor citeste, const std::string& pontaj, const std::string& stat) {
    Tabel t;
    EroareTabel e;
    ColoanePontaj cp;
    if (!citeste(pontaj, t, e) || !GasesteColoanePontaj(t, kAn, kLuna, cp, e))
        return -1;
    const std::vector<RandPontaj> randuri =
        ExtragePontaj(t, cp, CoduriPontajImplicite(), kAn, kLuna);
    ColoaneStat cs;
    if (!citeste(stat, t, e) || !GasesteColoaneStat(t, cs, e))
        return -1;
    const std::vector<RandStat> sume = ExtrageStat(t, cs);
    long n = 0;
    for (const RandPontaj& r : randuri)
        n += !r.problema;
    for (const RandStat& r : sume)
        n += !r.problema;
    return n;
}

void Timp(benchmark::State& state, Cititor citeste, bool bXlsx) {
    const Fisiere& f = Date();
    const std::string& p = bXlsx ? f.pontajXlsx : f.pontajCsv;
    const std::string& s = bXlsx ? f.statXlsx : f.statCsv;
    for (auto _ : state) {
        const long n = Importa(citeste, p, s);
        if (n != 2 * kPersoane)
            state.SkipWithError("import failed");
        benchmark::DoNotOptimize(n);
    }
    state.counters["persons"] = kPersoane;
}

long MaxRssKb() {
    rusage ru{};
    ::getrusage(RUSAGE_SELF, &ru);
    return ru.ru_maxrss;
}

constexpr const char* kEnvMemorie = "VORTAPL_BENCH_TABULAR_MEMORIE";

// In a process started by Memorie (the environment names the reader and the two files): one
// import before main runs, its peak memory above the start printed, and the process ends. A
// fresh process has no heap of earlier work that an import could reuse unseen.
const bool kProcesMemorie = [] {
    const char* cum = std::getenv(kEnvMemorie);
    if (!cum)
        return false;
    const long start = MaxRssKb();
    const long n = Importa(std::string(cum) == "xlsx" ? Xlsx : Csv, std::getenv("VORTAPL_P"),
                           std::getenv("VORTAPL_S"));
    std::printf("%ld\n", n == 2 * kPersoane ? MaxRssKb() - start : -1);
    std::fflush(stdout);
    std::_Exit(0);
}();

void Memorie(benchmark::State& state, bool bXlsx) {
    const Fisiere& f = Date();
    const std::string& p = bXlsx ? f.pontajXlsx : f.pontajCsv;
    const std::string& s = bXlsx ? f.statXlsx : f.statCsv;
    long peak = -1;
    for (auto _ : state) {
        const std::string cmd = std::string(kEnvMemorie) + "=" + (bXlsx ? "xlsx" : "csv") +
                                " VORTAPL_P='" + p + "' VORTAPL_S='" + s + "' /proc/" +
                                std::to_string(::getpid()) + "/exe";
        FILE* out = ::popen(cmd.c_str(), "r");
        if (!out || std::fscanf(out, "%ld", &peak) != 1)
            peak = -1;
        if (out)
            ::pclose(out);
        if (peak < 0)
            state.SkipWithError("import failed");
    }
    state.counters["peak_kb"] = static_cast<double>(peak);
    state.counters["file_kb"] =
        static_cast<double>(std::filesystem::file_size(p) + std::filesystem::file_size(s)) / 1024;
}

void BM_ImportCsv(benchmark::State& state) {
    Timp(state, Csv, false);
}
void BM_ImportXlsx(benchmark::State& state) {
    Timp(state, Xlsx, true);
}
void BM_MemorieCsv(benchmark::State& state) {
    Memorie(state, false);
}
void BM_MemorieXlsx(benchmark::State& state) {
    Memorie(state, true);
}

BENCHMARK(BM_ImportCsv)->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(1);
BENCHMARK(BM_ImportXlsx)->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(1);
BENCHMARK(BM_MemorieCsv)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MemorieXlsx)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
