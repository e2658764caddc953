#pragma once
// A fresh working folder for one test: a temporary directory holding its own copy of a
// database built once per test process from the shipped schema, made the current directory
// for the test's lifetime (the program reads its database and log from there).
//
// With VORTAPL_TEST_SERVER_DIR naming the folder of a server started by scripts/office-server,
// the copy lives in that folder instead and the program opens it through the server, as the
// server's accountant (VORTAPL_DATABASE, ISC_USER and ISC_PASSWORD are set for the test).

#include "core/DatabaseLocation.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class CVORTAPLApp;
namespace core {
class Database;
}

namespace testsupport {

class WorkFolder {
public:
    // withDatabase = false leaves the folder empty (start-up then creates the database).
    explicit WorkFolder(bool withDatabase = true);
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path File(const std::string& name) const { return m_path / name; }
    std::string ReadFile(const std::string& name) const;

    // Where the test's database is and the login that opens it (embedded or on the server).
    const core::DatabaseLocation& Location() const { return m_location; }
    const core::Credentials& Login() const { return m_login; }
    // Opens db on the test's database.
    void Connect(core::Database& db) const;

private:
    std::filesystem::path m_path;
    std::filesystem::path m_previous;
    std::filesystem::path m_serverCopy; // the folder of the copy the server opens
    core::DatabaseLocation m_location;
    core::Credentials m_login;
};

// The server the database tests run against: its folder, address and logins; nothing when
// the tests run on embedded files.
struct TestServer {
    std::filesystem::path dir;
    std::string host = "127.0.0.1";
    int port = 0;
    core::Credentials admin;      // SYSDBA
    core::Credentials accountant; // the user the program opens the database as
};
const std::optional<TestServer>& TheTestServer();

// A working folder with an application object whose start-up has run (lists loaded).
class StartedApp {
public:
    StartedApp();
    ~StartedApp();
    CVORTAPLApp& App() { return *m_app; }
    WorkFolder& Folder() { return m_folder; }
    // Runs SQL directly on the application's connection, committed.
    void Exec(const std::string& sql);

private:
    WorkFolder m_folder;
    std::unique_ptr<CVORTAPLApp> m_app;
};

// The NR column of a query that counts (one row), read in a read-only transaction.
long long CountRows(core::Database& db, const std::string& sql);

// Path of the template database of this process (built on first use).
std::filesystem::path TemplateDatabase();

} // namespace testsupport
