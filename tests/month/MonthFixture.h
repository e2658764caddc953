/*
 * Sets up a month on a database of its own and reads back what a save stored. The constructor
 * connects, adds the employer under kCIF and writes constants; Adauga then inserts conventions,
 * and Add or Load opens a month with a Context built from the cached constants and holidays. Save
 * writes the month, and Stocat and Decont read single stored columns back as text for comparison.
 * A constant written through Constanta after construction is also reloaded into the cache, so
 * months added later see it.
 */
#pragma once
// A month on a real database without any window: a working folder with its own database, an
// employer, the system constants of March 2024 and conventions written the way the import
// writes them, and the context the program gives a month.

#include "WorkFolder.h"
#include "core/Database.h"
#include "core/Lists.h"
#include "month/Month.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace monthfix {

// Every employer row, convention and read-back query in this fixture uses this CIF.
constexpr const char* kCIF = "12345678";

// One convention: the columns the month reads.
struct Conventie {
    std::string cnpLung, cnp, nume, prenume;
    // The defaults give a category A convention of type 13 running from 2024 through 2025, with no
    // Law 116 base.
    int tipMa = 13;
    std::string categorie = "A";
    core::Date start{2024, 1, 1}, sfarsit{2025, 12, 31};
    core::Date docData{2024, 1, 10};
    core::Date dataAng{2024, 1, 1};
    std::int64_t idMa = 0, idPers = 0;
    double bazaL116 = 0;
    int tipCm = 0;
};

class MonthDb {
public:
    // Connect runs first because every Exec opens a transaction on db.
    MonthDb() {
        db.Connect(folder.File(core::kDatabaseFile).string(), core::kDbUser, core::kDbPassword);
        Exec("INSERT INTO ATN_AGENTI (CIF, CURENT, COD_JUDET, DENUMIRE, TIP_CALCUL) VALUES "
             "(?, 1, '12', 'SC Exemplu SRL', 0)",
             {std::string(kCIF)});
        // March 2024: 21 working days; October 2023 for the hiring month of the older persons.
        for (const auto& [cs, v] : std::vector<std::pair<const char*, double>>{
                 {"ISR", 500}, {"SMB", 3300}, {"SMN", 4000}, {"PROC_ANGAJATOR", 0.5},
                 {"ZILELUC", 21}})
            Constanta(2024, 3, cs, v);
        Constanta(2023, 10, "SMN", 3000);
        Constanta(2024, 1, "SMN", 3700);
    }
    ~MonthDb() {
        if (db.Connected())
            db.Disconnect();
    }

    // Each statement runs and commits in its own transaction, so the next read, even in another
    // transaction, sees it.
    void Exec(const std::string& sql, const std::vector<core::Value>& values = {}) {
        core::Transaction tr(db);
        tr.Start();
        core::Statement st(tr);
        st.Execute(sql, values);
        tr.Commit();
    }
    void Constanta(int an, int ln, const std::string& cs, double v) {
        Exec("INSERT INTO ATN_CS (AN, LN, CS, VALOARE) VALUES (?, ?, ?, ?)",
             {std::int64_t(an), std::int64_t(ln), cs, v});
        // The cache is cleared and reloaded after each insert, so a constant added after the
        // constructor reaches the next Context.
        constante.Clear();
        constante.Load(db);
    }
    void Adauga(const Conventie& c) {
        // The counter is static and shared by all fixtures in the process, so generated ids keep
        // rising across cases; the first is 900001, with ID_PERS 700001 unless idPers is set.
        static std::int64_t next = 900000;
        const std::int64_t idMa = c.idMa ? c.idMa : ++next;
        // Both CNP strings go through stoll, so they must hold digits only.
        Exec("INSERT INTO ATO_INFO_CONVENTII (CIF, CNP, CNP_CORECT, NUME, PRENUME, ID_PERS, "
             "STARE_PERS, DATA_ANG, CATEGORIE_PERS, ID_MA, TIP_MA, DATA_START, DATA_SFARSIT, "
             "DOC_NR, DOC_DATA, STARE_MA, TIPCM, SUMA_BAZA_CALCUL_L116) VALUES (?, ?, ?, ?, ?, "
             "?, 0, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?)",
             {std::string(kCIF), std::stoll(c.cnpLung), std::stoll(c.cnp), c.nume, c.prenume,
              c.idPers ? c.idPers : idMa - 200000, c.dataAng, c.categorie, idMa,
              std::int64_t(c.tipMa), c.start, c.sfarsit, "D" + std::to_string(idMa), c.docData,
              std::int64_t(c.tipCm), c.bazaL116});
    }

    month::Context Context() {
        // The holidays are passed by address, so a context must not outlive this fixture.
        return month::ContextDin(constante, &sarbatori);
    }
    std::unique_ptr<month::Month> Add(int an = 2024, int ln = 3) {
        std::string err;
        auto m = month::Month::Add(db, {kCIF, an, ln}, Context(), err);
        EXPECT_EQ(err, "");
        return m;
    }
    std::unique_ptr<month::Month> Load(int an = 2024, int ln = 3) {
        std::string err;
        auto m = month::Month::Load(db, {kCIF, an, ln}, Context(), err);
        EXPECT_EQ(err, "");
        return m;
    }
    void Save(month::Month& m, bool bFinalizare = false) {
        month::Parte parte{};
        std::string mesaj;
        // A failed ASSERT here only returns from Save; the calling test continues.
        ASSERT_TRUE(m.Save(db, bFinalizare, parte, mesaj)) << mesaj;
    }
    // One column of the rows of a detail table of March 2024, by CNP, as text.
    std::string Stocat(const std::string& tabela, const std::string& cnp,
                       const std::string& coloana) {
        core::Transaction tr(db, core::TransactionMode::ReadOnly);
        tr.Start();
        core::Statement st(tr);
        // Only the values are bound; the table and column names are pasted into the SQL text.
        st.Execute("SELECT " + coloana + " AS V FROM " + tabela +
                       " WHERE AN = 2024 AND LN = 3 AND CIF = ? AND CNP = ?",
                   {std::string(kCIF), std::stoll(cnp)});
        std::string v = st.Fetch() ? (st.IsNull("V") ? "<null>" : st.GetText("V")) : "<none>";
        tr.Commit();
        // Amounts read back as "4000.00": the whole number is what the program stored.
        if (const auto dot = v.find(".00"); dot != std::string::npos && dot + 3 == v.size())
            v.erase(dot);
        return v;
    }
    std::string Decont(const std::string& coloana) {
        core::Transaction tr(db, core::TransactionMode::ReadOnly);
        tr.Start();
        core::Statement st(tr);
        st.Execute("SELECT " + coloana +
                       " AS V FROM ATO_RAPORTARE WHERE AN = 2024 AND LN = 3 AND CIF = ?",
                   {std::string(kCIF)});
        std::string v = st.Fetch() ? (st.IsNull("V") ? "<null>" : st.GetText("V")) : "<none>";
        tr.Commit();
        // Only a trailing ".00" is cut, so "4000.00" becomes "4000" while "4000.50" stays as it
        // is.
        if (const auto dot = v.find(".00"); dot != std::string::npos && dot + 3 == v.size())
            v.erase(dot);
        return v;
    }

    // The folder is declared before db, so it is built first and destroyed after the database.
    testsupport::WorkFolder folder;
    core::Database db;
    _NConstanteSistem constante;
    _NZileNelucratoare sarbatori;
};

} // namespace monthfix
