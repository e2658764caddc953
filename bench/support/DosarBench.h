#pragma once
// A large employer's working folder for the benchmarks: the system constants of March 2024 and
// n persons under convention spread over every scheme (one in ten of the young under the older
// Law 116 conventions), their corrected personal codes 1850212000000 + i.

#include "BenchServer.h"
#include "WorkFolder.h"
#include "core/Database.h"
#include "core/Lists.h"
#include "month/Month.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace benchdosar {

constexpr int kAn = 2024, kLuna = 3;

inline std::string Cnp(int i) {
    return std::to_string(1850212000000LL + i);
}

// Written with the caller's statement, in its transaction.
inline void Populeaza(core::Statement& st, const std::string& strCIF, const char* szJudet, int n) {
    st.Execute("INSERT INTO ATN_AGENTI (CIF, CURENT, COD_JUDET, DENUMIRE, TIP_CALCUL) VALUES "
               "(?, 1, ?, 'BENCH SRL', 0)",
               {strCIF, std::string(szJudet)});
    for (const auto& [cs, v] : std::vector<std::pair<const char*, double>>{
             {"ISR", 500}, {"SMB", 3300}, {"SMN", 4000}, {"PROC_ANGAJATOR", 0.5}, {"ZILELUC", 21}})
        st.Execute("INSERT INTO ATN_CS (AN, LN, CS, VALOARE) VALUES (?, ?, ?, ?)",
                   {std::int64_t(kAn), std::int64_t(kLuna), std::string(cs), v});
    st.Execute("INSERT INTO ATN_CS (AN, LN, CS, VALOARE) VALUES (2023, 12, 'SMN', 3700)");
    const int types[] = {13, 14, 22, 22, 23};
    for (int i = 0; i < n; ++i) {
        const int tip = types[i % 5];
        const bool old = tip == 22 && i % 10 == 3; // signed before 22 Oct 2013: Law 116
        st.Execute("INSERT INTO ATO_INFO_CONVENTII (CIF, CNP, CNP_CORECT, NUME, PRENUME, "
                   "ID_PERS, STARE_PERS, DATA_ANG, CATEGORIE_PERS, ID_MA, TIP_MA, DATA_START, "
                   "DATA_SFARSIT, STARE_MA, DOC_NR, DOC_DATA, TIPCM, SUMA_BAZA_CALCUL_L116) "
                   "VALUES (?, ?, ?, ?, 'ION', ?, 0, ?, 'A', ?, ?, ?, ?, 1, ?, ?, 1, 3000)",
                   {strCIF, std::int64_t(185021200000000LL + i), std::int64_t(1850212000000LL + i),
                    "PERSOANA " + std::to_string(i), std::int64_t(700000 + i),
                    core::Date{2023, 12, 1}, std::int64_t(900000 + i), std::int64_t(tip),
                    core::Date{old ? 2013 : 2024, 1, 1}, core::Date{2029, 12, 31},
                    std::to_string(i), core::Date{old ? 2013 : 2024, 1, 1}});
    }
}

// The folder's database with the employer and its n persons, and the month added from them.
struct Dosar {
    testsupport::WorkFolder folder;
    core::Database db;
    _NConstanteSistem constante;
    _NZileNelucratoare sarbatori;
    std::string strCIF;

    // On the server when one is given (a copy of the folder's new database), else in the
    // folder's embedded file.
    Dosar(const std::string& cif, const char* szJudet, int n,
          const benchsupport::BenchServer* server = nullptr)
        : strCIF(cif) {
        if (server)
            db.Connect(server->Copy(folder.File(core::kDatabaseFile)), server->Login());
        else
            db.Connect(folder.File(core::kDatabaseFile).string(), core::kDbUser,
                       core::kDbPassword);
        core::Transaction tr(db);
        tr.Start();
        core::Statement st(tr);
        Populeaza(st, strCIF, szJudet, n);
        tr.Commit();
        constante.Load(db);
    }
    month::Context Context() {
        return month::ContextDin(constante, &sarbatori);
    }
    std::unique_ptr<month::Month> Nou() {
        std::string err;
        auto m = month::Month::Add(db, {strCIF, kAn, kLuna}, Context(), err);
        if (!m)
            throw std::runtime_error(err);
        return m;
    }
};

} // namespace benchdosar
