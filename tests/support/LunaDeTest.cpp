/*
 * Writes a synthetic month for one employer as a single transaction. It first checks the stored
 * month against `deschis`. It then replaces the settlement header row and bulk-inserts one
 * timesheet, one payroll and one Art. 80 row per person, all three tables sharing the same seven
 * head columns. Finally it records the action against the state read at the start. The day count
 * of the month sets how many day columns the timesheet has.
 */
#include "LunaDeTest.h"

#include "core/BulkInsert.h"
#include "core/Database.h"
#include "core/DetailId.h"
#include "core/ValueFunctions.h"

namespace testsupport {

void SalveazaLuna(core::Database& db, const std::string& strCIF, int iAn, int iLuna, int iPersoane,
                  const core::IstoricDecont& deschis, core::ActiuneDecont actiune,
                  const std::string& strCine) {
    // Widened once to std::int64_t, the type every integer cell of the rows below is given as.
    const std::int64_t an = iAn, ln = iLuna;
    // The day count decides the timesheet's width: a month of 29 days gets columns Z01..Z29
    // between the head and the six trailing columns.
    const int zile = core::DaysInMonth(iAn, iLuna);
    const std::vector<std::string> cap{"ID", "AN", "LN", "CIF", "CNP", "CNP_CORECT", "NUME"};
    std::vector<std::string> pontaj = cap;
    // Days below 10 are zero-padded: day 7 gives "Z07", day 12 gives "Z12".
    for (int z = 1; z <= zile; ++z)
        pontaj.push_back((z < 10 ? "Z0" : "Z") + std::to_string(z));
    for (const char* c :
         {"MAX_PE_PERIOADA", "NORMA", "ORE_LUCRATE_IN_CONVENTIE", "ORE_CBFS", "ORE_CASS", "NOEL"})
        pontaj.emplace_back(c);
    // Builds a table's column list from the seven common head columns followed by that table's own
    // columns, in the order the rows below fill them.
    auto with = [&](std::initializer_list<const char*> more) {
        std::vector<std::string> out = cap;
        out.insert(out.end(), more.begin(), more.end());
        return out;
    };

    core::Transaction tr(db);
    tr.Start();
    // The check runs before anything is deleted. Its result is kept and passed to
    // ConsemneazaActiune at the end, so the recorded action refers to the month as read when
    // saving began.
    const core::IstoricDecont anterior =
        core::VerificaDecontNeschimbat(tr, strCIF, iAn, iLuna, deschis);
    {
        core::Statement st(tr);
        st.Execute("DELETE FROM ATO_RAPORTARE WHERE AN = ? AND LN = ? AND CIF = ?",
                   {an, ln, strCIF});
        // STARE is 1 only for Finalizare and 0 for any other action. FS and COD_UNIC are fixed
        // values.
        st.Execute("INSERT INTO ATO_RAPORTARE (AN, LN, CIF, STARE, FS, COD_UNIC) VALUES (?, ?, "
                   "?, ?, ?, ?)",
                   {an, ln, strCIF, std::int64_t(actiune == core::ActiuneDecont::Finalizare),
                    150000.0, std::int64_t(4242)});
    }
    core::BulkInsert p(tr, "ATO_RAPORTARE_PONTAJ", pontaj);
    core::BulkInsert s(tr, "ATO_RAPORTARE_STATDEPLATA",
                       with({"NOEL", "ORE_IN_CONVENTIE", "VENIT_BRUT_NOEL",
                             "VENIT_BRUT_IN_CONVENTIE", "VENIT_BRUT_CBFS_CONV", "SEMNATURA"}));
    core::BulkInsert a(tr, "ATO_RAPORTARE_ART80",
                       with({"CATEGORIE", "ORE_IN_CONVENTIE", "SUMA_CONVENTIE", "SUMA_PLATITA",
                             "OBSERVATIE", "ID_MA", "TASCA", "ID_PERS"}));
    for (int i = 0; i < iPersoane; ++i) {
        // CNPs are consecutive from one base, so person 3 gets base + 3. The same number fills
        // both CNP and CNP_CORECT.
        const std::int64_t cnp = 1850212000000LL + i;
        const std::string nume = "PERSOANA " + std::to_string(i);
        std::vector<core::Value> row{
            core::NextDetailId(tr, "ATO_RAPORTARE_PONTAJ"), an, ln, strCIF, cnp, cnp, nume};
        for (int z = 1; z <= zile; ++z)
            row.emplace_back(std::int64_t(z % 7 < 5 ? 8 : 0));
        // Fills, in order, MAX_PE_PERIOADA, NORMA, ORE_LUCRATE_IN_CONVENTIE, ORE_CBFS, ORE_CASS
        // and NOEL.
        for (std::int64_t v : {168, 8, 160, 160, 160, 160})
            row.emplace_back(v);
        p.Add(std::move(row));
        // Incomes grow with the index: person 2 has 3702.0 in all three income columns.
        s.Add({core::NextDetailId(tr, "ATO_RAPORTARE_STATDEPLATA"), an, ln, strCIF, cnp, cnp, nume,
               std::int64_t(160), std::int64_t(160), 3700.0 + i, 3700.0 + i, 3700.0 + i,
               std::string()});
        a.Add({core::NextDetailId(tr, "ATO_RAPORTARE_ART80"), an, ln, strCIF, cnp, cnp, nume,
               std::string("ABS"), std::int64_t(160), 2300.0, 2300.0, std::string(),
               std::int64_t(900000 + i), std::int64_t(0), std::int64_t(700000 + i)});
    }
    // Every inserter is flushed before the action is recorded and the transaction committed, so
    // the detail rows are part of that commit.
    for (core::BulkInsert* b : {&p, &s, &a})
        b->Flush();
    core::ConsemneazaActiune(tr, strCIF, iAn, iLuna, actiune, strCine, anterior);
    tr.Commit();
}

} // namespace testsupport
