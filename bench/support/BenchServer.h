#pragma once
// A Firebird server of its own for a benchmark that compares the office's server with the
// embedded file in the same run: started by scripts/office-server on a free loopback port in a
// temporary folder, stopped (and the folder removed) when the object goes.

#include "Alaturate.h"
#include "core/DatabaseLocation.h"

#include <QCoreApplication>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>

#ifndef VORTAPL_SOURCE_DIR
#error "a benchmark with a server needs VORTAPL_SOURCE_DIR (for scripts/office-server)"
#endif

namespace benchsupport {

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
        std::filesystem::remove_all(m_dir, ec);
    }
    BenchServer(const BenchServer&) = delete;
    BenchServer& operator=(const BenchServer&) = delete;

    // A copy of the file on the server, under the given name.
    core::DatabaseLocation Copy(const std::filesystem::path& file,
                                const std::string& name = "BENCH.DAT") const {
        std::filesystem::copy_file(file, m_dir / name,
                                   std::filesystem::copy_options::overwrite_existing);
        return *core::ParseDatabaseLocation("127.0.0.1/" + std::to_string(m_port) + ":" +
                                            (m_dir / name).string());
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
    std::filesystem::path m_dir;
    int m_port = 0;
    std::string m_password;
};

// The same save into the embedded file and over the server, one after the other in each
// iteration (each returns its seconds): the server's time beside the embedded one, medians, and
// their ratio (target: at most 1.5). The caller makes a first, unmeasured save of each to fill
// the caches (statements, keys).
inline void SalvariAlaturate(benchmark::State& state, const std::function<double()>& embedded,
                             const std::function<double()>& server) {
    Alaturate(state, "embedded_ms", embedded, "server_ms", server);
}

} // namespace benchsupport
