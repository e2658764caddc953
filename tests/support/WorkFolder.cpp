/*
 * Builds the environment of a database test. privateLockFolder gives the process its own Firebird
 * lock folder. TemplateDatabase builds one database per process, and each WorkFolder copies it
 * into a fresh temporary directory or into the test server's folder. Both TemplateDatabase and the
 * WorkFolder constructor call privateLockFolder first, so FIREBIRD_LOCK is set before any database
 * of the process is created or opened. Function-local statics keep the lock folder, the template
 * and the server description for the whole run; their holders delete the folders at process exit.
 */
#include "WorkFolder.h"

#include "core/TraceLog.h"

#include "core/Database.h"
#include "core/Schema.h"
#include "core/SchemaBirou.h"
#include "shell/VORTAPLApp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

namespace testsupport {
namespace {
// mkdtemp replaces the trailing six X's with a unique suffix and creates the directory; a failure
// becomes an exception.
fs::path makeTemp(const char* prefix) {
    std::string templ = (fs::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
    char* p = mkdtemp(templ.data());
    if (!p)
        throw std::runtime_error("mkdtemp failed");
    return fs::path(p);
}

// Removes its folder when destroyed. As a function-local static, that happens at process exit.
struct TemplateHolder {
    fs::path dir;
    ~TemplateHolder() {
        std::error_code ec;
        if (!dir.empty())
            fs::remove_all(dir, ec);
    }
};
} // namespace

// Each test process keeps Firebird's lock files in a folder of its own: the processes never
// share a database file, and a process that hangs cannot then hold up the others.
void privateLockFolder() {
    static TemplateHolder lockDir;
    // Only the first call creates the folder and sets the variable; later calls change nothing.
    if (lockDir.dir.empty()) {
        lockDir.dir = makeTemp("vortapl-fblock-");
        setenv("FIREBIRD_LOCK", lockDir.dir.c_str(), 1);
    }
}

namespace {
// ISC_USER and ISC_PASSWORD of a password file written by scripts/office-server.
core::Credentials readLogin(const fs::path& file) {
    core::Credentials login;
    std::ifstream in(file);
    std::string line;
    // Lines without '=' are skipped and an unreadable file leaves both fields empty. A value
    // wrapped in double quotes loses them, so ISC_USER="X" gives X. The key must match exactly,
    // because only the text before '=' is compared.
    while (std::getline(in, line)) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        std::string value = line.substr(eq + 1);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        if (line.compare(0, eq, "ISC_USER") == 0)
            login.strUser = value;
        else if (line.compare(0, eq, "ISC_PASSWORD") == 0)
            login.strPassword = value;
    }
    return login;
}

TestServer findServer(const fs::path& dir) {
    TestServer server;
    server.dir = dir;
    std::ifstream conf(dir / "firebird.conf");
    std::string line;
    // "RemoteServicePort = " is 20 characters long, so substr(20) is the port number; std::stoi
    // throws if it is not one.
    while (std::getline(conf, line))
        if (line.rfind("RemoteServicePort = ", 0) == 0)
            server.port = std::stoi(line.substr(20));
    server.admin = readLogin(dir / "SYSDBA.password");
    server.accountant = readLogin(dir / "CONTABIL.password");
    // A port of zero or a missing password means no server was started there.
    if (!server.port || server.admin.strPassword.empty() || server.accountant.strPassword.empty())
        throw std::runtime_error("no server started in " + dir.string());
    return server;
}
} // namespace

const std::optional<TestServer>& TheTestServer() {
    // Evaluated once per process. An unset or empty variable means no server, and the tests use
    // embedded files.
    static const std::optional<TestServer> server = []() -> std::optional<TestServer> {
        const char* dir = std::getenv("VORTAPL_TEST_SERVER_DIR");
        if (!dir || !*dir)
            return std::nullopt;
        return findServer(dir);
    }();
    return server;
}

fs::path TemplateDatabase() {
    static TemplateHolder holder;
    privateLockFolder();
    if (holder.dir.empty()) {
        holder.dir = makeTemp("vortapl-template-");
        // Built only once; every WorkFolder then copies this file instead of creating the schema
        // again.
        core::CreateInitialDatabase((holder.dir / "VORTAPL.DAT").string());
        if (TheTestServer()) {
            // The server's accountant reads and writes the tables as the administrator lets.
            core::Database db;
            // Opened with the program's own login to grant the accountant's rights. The connection
            // ends with the block, before any copy is made.
            db.Connect((holder.dir / "VORTAPL.DAT").string(), core::kDbUser, core::kDbPassword);
            core::PermiteContabililor(db);
        }
    }
    return holder.dir / "VORTAPL.DAT";
}

WorkFolder::WorkFolder(bool withDatabase) {
    privateLockFolder();
    // Kept so the destructor can restore the directory the test started in.
    m_previous = fs::current_path();
    // Called before the test's folder is made, so the template exists to copy. Without a database
    // the path stays empty and nothing is copied.
    fs::path db = withDatabase ? TemplateDatabase() : fs::path();
    m_path = makeTemp("vortapl-test-");
    // The embedded location inside the test folder is the default. The server branch below
    // replaces it.
    m_location = core::EmbeddedDatabase((m_path / "VORTAPL.DAT").string());
    m_login = core::EmbeddedCredentials();
    if (const auto& server = TheTestServer(); server && withDatabase) {
        fs::create_directories(server->dir / "tests");
        m_serverCopy = makeTemp((server->dir / "tests" / "t-").string().c_str());
        fs::copy_file(db, m_serverCopy / "VORTAPL.DAT");
        // The file field is cleared so the location designates the server's host, port and path
        // instead.
        m_location.strFile.clear();
        m_location.strHost = server->host;
        m_location.iPort = server->port;
        m_location.strPath = (m_serverCopy / "VORTAPL.DAT").string();
        m_login = server->accountant;
        // The program finds its database and login where an office desk's would be.
        setenv("VORTAPL_DATABASE", m_location.ConnectionString().c_str(), 1);
        setenv("ISC_USER", m_login.strUser.c_str(), 1);
        setenv("ISC_PASSWORD", m_login.strPassword.c_str(), 1);
    } else if (withDatabase) {
        fs::copy_file(db, m_path / "VORTAPL.DAT");
    }
    // The directory changes last, after every copy has succeeded; an exception before it leaves
    // the current directory unchanged.
    fs::current_path(m_path);
}

WorkFolder::~WorkFolder() {
    std::error_code ec;
    // The error_code forms keep the destructor from throwing.
    fs::current_path(m_previous, ec);
    if (!m_serverCopy.empty()) {
        // Unset only when a server copy was made, the one case in which the constructor set them.
        unsetenv("VORTAPL_DATABASE");
        unsetenv("ISC_USER");
        unsetenv("ISC_PASSWORD");
    }
    // Any value of VORTAPL_KEEP_TEST_FOLDERS keeps both folders for inspection.
    if (!std::getenv("VORTAPL_KEEP_TEST_FOLDERS")) {
        fs::remove_all(m_path, ec);
        if (!m_serverCopy.empty())
            fs::remove_all(m_serverCopy, ec);
    }
}

void WorkFolder::Connect(core::Database& db) const {
    db.Connect(m_location, m_login);
}

std::string WorkFolder::ReadFile(const std::string& name) const {
    core::FlushLog(); // the trace log as the program would have written it by now
    std::ifstream in(m_path / name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// m_folder is declared before m_app, so the folder is current before the application starts up in
// it.
StartedApp::StartedApp() : m_app(std::make_unique<CVORTAPLApp>()) {
    if (!m_app->Startup())
        throw std::runtime_error("start-up failed in test folder");
}

StartedApp::~StartedApp() {
    // Destroys the application before m_folder's destructor restores the directory and deletes the
    // folder.
    m_app.reset();
}

void StartedApp::Exec(const std::string& sql) {
    m_app->m_db.ExecuteImmediate(sql);
}

long long CountRows(core::Database& db, const std::string& sql) {
    // The query must return its count in a column named NR; only the first row is read.
    core::Transaction tr(db, core::TransactionMode::ReadOnly);
    core::Statement st(tr);
    st.Execute(sql);
    st.Fetch();
    return st.GetInt64("NR");
}

} // namespace testsupport
