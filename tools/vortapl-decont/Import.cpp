/*
 * Applies a payroll program's timesheet, payroll and D112 files, and optionally a wage fund, to
 * one month, in a fixed order. It takes the month's lock (skipped on a dry run) and refuses a
 * finalized month. It then loads the month or adds it. It reads each file given, plans and applies
 * the rows, sets the wage fund, runs the pre-save checks and saves. Each refusal prints one line
 * on the error output and returns 1 before anything is saved.
 */
#include "Import.h"

#include "Iesiri.h"
#include "Optiuni.h"

#include "core/Database.h"
#include "core/Lists.h"
#include "core/MonthLock.h"
#include "core/PregatireLuna.h"
#include "core/Queries.h"
#include "core/Utilizator.h"
#include "core/ValueFunctions.h"
#include "import/ImportLuna.h"
#include "month/FondSalarii.h"

#include <cstdio>

namespace {

// Prints the message on the error output and returns exit status 1, so each refusal is a single
// return statement.
int Refuz(const std::string& strMesaj) {
    std::fprintf(stderr, "%s\n", strMesaj.c_str());
    return 1;
}

void Linie(const std::string& s) {
    std::fputs(s.c_str(), stdout);
}

} // namespace

int Importa(core::Database& db, const month::MonthKey& key, const month::Context& ctx,
            _NConstanteSistem& constante, _NZileNelucratoare& sarbatori, const Optiuni& o) {
    // The month is this import's until it ends, as the program's while it has the month open;
    // a month another accountant has open is left to them. A dry run changes nothing.
    core::MonthLock lock;
    // The lock object lives until the function returns, so it is held through the save; on a dry
    // run it stays default-constructed and nothing is acquired.
    if (!o.bDryRun) {
        lock = core::MonthLock::Acquire(db, key.strCIF, key.iAn, key.iLuna,
                                        core::NumeUtilizator(db));
        if (!lock.Held())
            return Refuz(lock.Mesaj());
    }
    std::string strEroare;
    bool bExista = false;
    {
        // A read-only look at the month's row: no row means the month must be added, and STARE
        // above zero means finalized.
        core::Transaction tr(db, core::TransactionMode::ReadOnly);
        tr.Start();
        core::Statement st(tr);
        st.Execute("SELECT STARE FROM ATO_RAPORTARE WHERE AN = ? AND LN = ? AND CIF = ?",
                   {std::int64_t(key.iAn), std::int64_t(key.iLuna), key.strCIF});
        if (st.Fetch()) {
            bExista = true;
            if (st.GetInt("STARE") > 0)
                return Refuz("Luna " + key.Text() +
                             " este finalizata: nu se mai poate importa in ea.");
        }
        tr.Commit();
    }
    std::unique_ptr<month::Month> m;
    // An existing month is loaded as stored; a new one is added only after VerificaLunaNoua
    // returns no missing item.
    if (bExista) {
        m = month::Month::Load(db, key, ctx, strEroare);
    } else {
        // A new month needs what the program checks before it adds one.
        if (const std::string lipsa =
                VerificaLunaNoua(db, key.strCIF, key.iAn, key.iLuna, constante, &sarbatori);
            !lipsa.empty())
            return Refuz(lipsa);
        m = month::Month::Add(db, key, ctx, strEroare);
    }
    // Load and Add both report through strEroare, so one test covers either path.
    if (!strEroare.empty())
        return Refuz(strEroare);

    std::vector<RandPontaj> pontaj;
    std::vector<RandStat> stat;
    DeclaratieD112 d112;
    importuri::Fisiere f;
    // Each source is optional. The Fisiere pointers refer to the locals above, which must outlive
    // Planifica and Aplica. A null pointer means that file was not given.
    if (!o.strPontaj.empty()) {
        if (!importuri::CitestePontaj(o.strPontaj, key.iAn, key.iLuna, CoduriPontajImplicite(),
                                      pontaj, strEroare))
            return Refuz(strEroare);
        f.pontaj = &pontaj;
        f.strFisierPontaj = o.strPontaj;
    }
    if (!o.strStat.empty()) {
        if (!importuri::CitesteStat(o.strStat, stat, strEroare))
            return Refuz(strEroare);
        f.stat = &stat;
        f.strFisierStat = o.strStat;
    }
    if (!o.strD112.empty()) {
        EroareTabel eroare;
        if (!CitesteD112(o.strD112, d112, eroare))
            return Refuz(eroare.Text());
        // The D112 is refused when its month differs from the month being imported.
        if (!importuri::VerificaLunaD112(d112, key, o.strD112, strEroare))
            return Refuz(strEroare);
        f.d112 = &d112;
        f.strFisierD112 = o.strD112;
    }
    // The plan is printed in full even when it is refused next, so the user sees which rows were
    // rejected.
    const importuri::Plan plan = importuri::Planifica(*m, f);
    Linie(importuri::TextPlan(plan));
    // Rejected rows stop the import unless --force is given, in which case the remaining rows are
    // applied.
    if (!plan.respinse.empty() && !o.bForce)
        return Refuz("Randuri respinse: nimic nu a fost salvat (--force salveaza restul).");
    if (!importuri::Aplica(*m, plan, strEroare))
        return Refuz(strEroare);
    // The wage fund is set after the rows are applied. An unreadable value is reported as the
    // allowed range, 0 to kFSMaxim.
    if (!o.strFond.empty()) {
        double fFS = 0;
        if (!CitesteFS(o.strFond, fFS))
            return Refuz(MesajInterval(0, kFSMaxim));
        if (!m->SetWageFund(fFS, strEroare))
            return Refuz(strEroare);
    }
    bool bOprit = false;
    // The checks see the month as changed in memory; any that sets bOprit stops the save.
    Linie(TextVerificari(*m, bOprit));
    if (bOprit)
        return Refuz("Verificarile opresc salvarea: nimic nu a fost salvat.");
    // A dry run ends as the save would: rejected rows have stopped it above unless --force.
    if (o.bDryRun) {
        Linie("Nimic nu a fost salvat (--dry-run).\n");
        return 0;
    }
    month::Parte parte{};
    if (!m->Save(db, false, parte, strEroare))
        return Refuz(strEroare);
    Linie("Luna " + key.Text() + " a fost salvata (IN CONSTRUCTIE).\n");
    return 0;
}
