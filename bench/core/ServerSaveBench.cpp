// Saving a month of 500 persons over the loopback server beside the same save into the
// embedded file, in the same run: the settlement row and each person's timesheet, payroll and
// Art. 80 rows in one transaction, through the database layer (the month's own save drives the
// pages), with the version check and the record of who saved. Target: the server within 1.5
// times the embedded file. The server is started by scripts/office-server for the run.
#include "LunaDeTest.h"
#include "WorkFolder.h"
#include "core/Database.h"
#include "core/IstoricDecont.h"

#include <QCoreApplication>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {
constexpr int kPersons = 500;

// A server of its own, on a free port, for as long as the benchmark runs.
class BenchServer {
public:
    BenchServer() {
        char templ[] = "/tmp/vortapl-bench-server-XXXXXX";
        m_dir = mkdtemp(templ);
        Script("start");
        std::ifstream conf(m_dir / "firebird.conf");
        std::string line;
        while (std::getline(conf, line))
            if (line.rfind("RemoteServicePort = ", 0) == 0)
                m_port = std::stoi(line.substr(20));
        std::ifstream pass(m_dir / "SYSDBA.password");
        while (std::getline(pass, line))
            if (line.rfind("ISC_PASSWORD=\"", 0) == 0)
                m_password = line.substr(14, line.size() - 15);
    }
    ~BenchServer() {
        Script("stop");
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    // A copy of the file on the server.
    core::DatabaseLocation Copy(const fs::path& file) const {
        fs::copy_file(file, m_dir / "BENCH.DAT", fs::copy_options::overwrite_existing);
        return *core::ParseDatabaseLocation("127.0.0.1/" + std::to_string(m_port) + ":" +
                                            (m_dir / "BENCH.DAT").string());
    }
    core::Credentials Login() const { return {"SYSDBA", m_password}; }

private:
    void Script(const char* verb) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VORTAPL_BIN_DIR", QCoreApplication::applicationDirPath());
        p.setProcessEnvironment(env);
        QStringList args{verb, "--data", QString::fromStdString(m_dir.string())};
        if (std::string(verb) == "start")
            args << "--port"
                 << "auto";
        p.start(VORTAPL_SOURCE_DIR "/scripts/office-server", args);
        p.waitForFinished(120000);
    }
    fs::path m_dir;
    int m_port = 0;
    std::string m_password;
};

double SaveSeconds(core::Database& db, int iLuna) {
    const core::IstoricDecont deschis = core::CitesteIstoricDecont(db, "RO100", 2026, iLuna);
    const auto t0 = std::chrono::steady_clock::now();
    testsupport::SalveazaLuna(db, "RO100", 2026, iLuna, kPersons, deschis);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_SaveMonth500_ServerBesideEmbedded(benchmark::State& state) {
    testsupport::WorkFolder folder;
    BenchServer server;
    core::Database embedded, remote;
    try {
        remote.Connect(server.Copy(folder.File("VORTAPL.DAT")), server.Login());
        folder.Connect(embedded);
    } catch (const core::DbError& e) {
        state.SkipWithError(e.what()); // the server stops all the same
        return;
    }
    // The first save of each fills the caches (statements, keys); it is not measured.
    SaveSeconds(embedded, 10);
    SaveSeconds(remote, 10);
    double sumEmbedded = 0, sumServer = 0;
    for (auto _ : state) {
        const double e = SaveSeconds(embedded, 11);
        const double s = SaveSeconds(remote, 11);
        sumEmbedded += e;
        sumServer += s;
        state.SetIterationTime(s);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["embedded_ms"] = 1000 * sumEmbedded / n;
    state.counters["server_ms"] = 1000 * sumServer / n;
    state.counters["ratio"] = sumServer / sumEmbedded; // target: at most 1.5
}
BENCHMARK(BM_SaveMonth500_ServerBesideEmbedded)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(7);
} // namespace
