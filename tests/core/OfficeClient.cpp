// A second desk for the tests: a process of its own on the database VORTAPL_DATABASE names,
// logged in as ISC_USER with ISC_PASSWORD, doing one thing and saying so on its output.
//
//   office_client lock CIF AN LN WHO      HELD, or REFUSED and the message; holds the month
//                                         until its input ends
//   office_client save CIF AN LN PERSONS  OPENED once it has read the month; saves it when a
//                                         line arrives on its input: SAVED, or REFUSED and why
//   office_client write                   inserts one row per transaction and prints
//                                         "COMMITTED n" after each commit, until killed
#include "LunaDeTest.h"
#include "core/Database.h"
#include "core/MonthLock.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {
void say(const std::string& line) {
    std::cout << line << std::endl; // flushed: the test reads it while this process lives
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const std::string verb = argc > 1 ? argv[1] : "";
    const char* where = std::getenv("VORTAPL_DATABASE");
    const auto loc = core::ParseDatabaseLocation(where ? where : "");
    if (!loc || (verb != "write" && argc != 6)) {
        std::cerr << "usage: office_client lock|save CIF AN LN WHO|PERSONS, or write\n";
        return 2;
    }
    core::Database db;
    try {
        db.Connect(*loc, core::CredentialsFromEnvironment());
        if (verb == "lock") {
            core::MonthLock lock = core::MonthLock::Acquire(db, argv[2], std::atoi(argv[3]),
                                                            std::atoi(argv[4]), argv[5]);
            say(lock.Held() ? "HELD" : "REFUSED " + lock.Mesaj());
            std::string line;
            while (std::getline(std::cin, line)) {
            }
            return 0;
        }
        if (verb == "save") {
            const int an = std::atoi(argv[3]), ln = std::atoi(argv[4]);
            const core::IstoricDecont deschis = core::CitesteIstoricDecont(db, argv[2], an, ln);
            say("OPENED");
            std::string line;
            std::getline(std::cin, line);
            try {
                testsupport::SalveazaLuna(db, argv[2], an, ln, std::atoi(argv[5]), deschis,
                                          core::ActiuneDecont::Salvare, "CLIENT");
                say("SAVED");
            } catch (const core::DbError& e) {
                say(std::string("REFUSED ") + e.what());
            }
            return 0;
        }
        for (long long n = 1;; ++n) {
            core::Transaction tr(db);
            core::Statement st(tr);
            st.Execute("INSERT INTO ATN_CS (AN, LN, CS, VALOARE) VALUES (?, 1, 'SCRIS', ?)",
                       {std::int64_t(3000 + n), double(n)});
            tr.Commit();
            say("COMMITTED " + std::to_string(n));
        }
    } catch (const std::exception& e) {
        say(std::string("ERROR ") + e.what());
        return 1;
    }
}
