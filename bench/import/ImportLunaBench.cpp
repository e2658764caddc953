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
constexpr int kAn = 2024, kLuna = 3;
constexpr const char* kCIF = "RO100";

std::string Cnp(int i) {
    return std::to_string(1850212000000LL + i);
}

bool Weekend(int d) {
    const int z = (d + 4) % 7; // 1 March 2024 was a Friday
    return z == 0 || z == 6;
}

FoaieScrisa Pontaj() {
    FoaieScrisa f;
    f.strNume = "Pontaj";
    f.antet = {"Nr", "CNP", "Nume si prenume"};
    for (int d = 1; d <= 31; ++d)
        f.antet.push_back(std::to_string(d));
    f.antet.push_back("Norma");
    for (int i = 0; i < kPersoane; ++i) {
        std::vector<Celula> r = {Celula::FromNumar(i + 1), Celula::FromText(Cnp(i)),
                                 Celula::FromText("Ştefănescu Mădălina " + std::to_string(i))};
        for (int d = 1; d <= 31; ++d)
            r.push_back(Weekend(d)             ? Celula::FromText("L")
                        : d == 12 && i % 3 == 0 ? Celula::FromText("CO")
                        : d == 13 && i % 7 == 0 ? Celula::FromText("CM")
                                                : Celula::FromNumar(8));
        r.push_back(Celula::FromNumar(8));
        f.randuri.push_back(std::move(r));
    }
    return f;
}

FoaieScrisa Stat() {
    FoaieScrisa f;
    f.strNume = "Stat";
    f.antet = {"CNP", "Nume", "Venit brut", "Venit brut CBFS"};
    for (int i = 0; i < kPersoane; ++i)
        f.randuri.push_back({Celula::FromText(Cnp(i)), Celula::FromText("Persoana " + std::to_string(i)),
                             Celula::FromNumar(4000 + i % 1000),
                             Celula::FromNumar(i % 7 == 0 ? 180 : 0)});
    return f;
}

// A working folder with 5,000 persons under every scheme, and the two files in CSV and XLSX.
struct Dosar {
    testsupport::WorkFolder folder;
    core::Database db;
    _NConstanteSistem constante;
    _NZileNelucratoare sarbatori;
    std::string pontajCsv, statCsv, pontajXlsx, statXlsx;

    Dosar() {
        db.Connect(folder.File(core::kDatabaseFile).string(), core::kDbUser, core::kDbPassword);
        core::Transaction tr(db);
        tr.Start();
        core::Statement st(tr);
        st.Execute("INSERT INTO ATN_AGENTI (CIF, CURENT, COD_JUDET, DENUMIRE, TIP_CALCUL) VALUES "
                   "(?, 1, '12', 'BENCH SRL', 0)",
                   {std::string(kCIF)});
        for (const auto& [cs, v] : std::vector<std::pair<const char*, double>>{
                 {"ISR", 500}, {"SMB", 3300}, {"SMN", 4000}, {"PROC_ANGAJATOR", 0.5},
                 {"ZILELUC", 21}})
            st.Execute("INSERT INTO ATN_CS (AN, LN, CS, VALOARE) VALUES (?, ?, ?, ?)",
                       {std::int64_t(kAn), std::int64_t(kLuna), std::string(cs), v});
        st.Execute("INSERT INTO ATN_CS (AN, LN, CS, VALOARE) VALUES (2023, 12, 'SMN', 3700)");
        const int tipuri[] = {13, 14, 22, 22, 23};
        for (int i = 0; i < kPersoane; ++i) {
            const int tip = tipuri[i % 5];
            st.Execute("INSERT INTO ATO_INFO_CONVENTII (CIF, CNP, CNP_CORECT, NUME, PRENUME, "
                       "ID_PERS, STARE_PERS, DATA_ANG, CATEGORIE_PERS, ID_MA, TIP_MA, DATA_START, "
                       "DATA_SFARSIT, STARE_MA, DOC_NR, DOC_DATA, TIPCM, SUMA_BAZA_CALCUL_L116) "
                       "VALUES (?, ?, ?, ?, 'ION', ?, 0, ?, 'A', ?, ?, ?, ?, 1, ?, ?, 1, 3000)",
                       {std::string(kCIF), std::int64_t(1850212000000LL + i),
                        std::int64_t(1850212000000LL + i), "PERSOANA " + std::to_string(i),
                        std::int64_t(700000 + i), core::Date{2023, 12, 1},
                        std::int64_t(900000 + i), std::int64_t(tip), core::Date{2024, 1, 1},
                        core::Date{2029, 12, 31}, std::to_string(i), core::Date{2024, 1, 1}});
        }
        tr.Commit();
        constante.Load(db);
        pontajCsv = folder.File("pontaj.csv").string();
        statCsv = folder.File("stat.csv").string();
        pontajXlsx = folder.File("pontaj.xlsx").string();
        statXlsx = folder.File("stat.xlsx").string();
        const FoaieScrisa p = Pontaj(), s = Stat();
        std::string err;
        if (!ScrieCsv(pontajCsv, p, err) || !ScrieCsv(statCsv, s, err) ||
            !ScrieXlsx(pontajXlsx, p, err) || !ScrieXlsx(statXlsx, s, err))
            throw std::runtime_error(err);
    }

    std::unique_ptr<month::Month> Nou() {
        month::Context ctx;
        ctx.constante = [this](const std::string& cs, int an, int ln) {
            return constante.GetValoare(cs, an, ln);
        };
        ctx.pSarbatori = &sarbatori;
        std::string err;
        auto m = month::Month::Add(db, {kCIF, kAn, kLuna}, ctx, err);
        if (!m)
            throw std::runtime_error(err);
        return m;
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
    const importuri::Plan plan = importuri::Planifica(m, {&p, pontaj, &s, stat});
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
        const long n = Importa(*m, bXlsx ? d.pontajXlsx : d.pontajCsv,
                               bXlsx ? d.statXlsx : d.statCsv);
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
    const importuri::Plan plan = importuri::Planifica(*m, {&p, d.pontajCsv, &s, d.statCsv});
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
