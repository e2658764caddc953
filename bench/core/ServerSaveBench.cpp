// Saving a month of 500 persons over the loopback server beside the same save into the
// embedded file, in the same run: the settlement row and each person's timesheet, payroll and
// Art. 80 rows in one transaction, through the database layer alone, with the version check and
// the record of who saved (the month model's own save, every table, is bench_month_scale's
// BM_SaveOnServer). Target: the server within 1.5 times the embedded file. The server is
// started by scripts/office-server for the run.
#include "BenchServer.h"
#include "LunaDeTest.h"
#include "WorkFolder.h"
#include "core/Database.h"
#include "core/IstoricDecont.h"

#include <benchmark/benchmark.h>


namespace {
constexpr int kPersons = 500;

double SaveSeconds(core::Database& db, int iLuna) {
    const core::IstoricDecont deschis = core::CitesteIstoricDecont(db, "RO100", 2026, iLuna);
    return benchsupport::Secunde(
        [&] { testsupport::SalveazaLuna(db, "RO100", 2026, iLuna, kPersons, deschis); });
}

void BM_SaveMonth500_ServerBesideEmbedded(benchmark::State& state) {
    testsupport::WorkFolder folder;
    benchsupport::BenchServer server;
    core::Database embedded, remote;
    try {
        remote.Connect(server.Copy(folder.File("VORTAPL.DAT")), server.Login());
        folder.Connect(embedded);
    } catch (const core::DbError& e) {
        state.SkipWithError(e.what()); // the server stops all the same
        return;
    }
    // The first save of each (month 10) fills the caches; the measured ones save month 11.
    SaveSeconds(embedded, 10);
    SaveSeconds(remote, 10);
    benchsupport::SalvariAlaturate(state, [&] { return SaveSeconds(embedded, 11); },
                                   [&] { return SaveSeconds(remote, 11); });
}
BENCHMARK(BM_SaveMonth500_ServerBesideEmbedded)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(15);
} // namespace
