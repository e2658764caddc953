// The month at 500, 2,000 and 10,000 persons, each step beside its floor in the same run:
//   Add      a new month built from the conventions (its floor: the conventions' query alone)
//   Edit     one day typed on one person, every part that depends on it recomputed
//   Save     the whole month in one transaction (its floor: the same rows inserted through the
//            database layer alone, with nothing of the month in between)
//   SaveOnServer  the same save of 500 persons over a loopback server beside the embedded file,
//            in the same run (target: the server within 1.5 times the file)
//   Load     a saved month read back (its floor: the conventions' query and the SELECTs of its
//            tables alone, the law tables' as the load runs them)
//   View     a saved month read and shown on the nine pages; ViewBesideFloor the same beside the
//            load's floor in each iteration, with the ratio of their medians
//   Export   the enciphered settlement document (its floor: enciphering the same document)
//   Annexes  the five annexes of the month written as PDF files
// Growth: compare 2,000 with 10,000 (exponent = log(t10000 / t2000) / log 5).
#include "BenchServer.h"
#include "DosarBench.h"
#include "WorkFolder.h"
#include "core/Database.h"
#include "core/DetailId.h"
#include "core/Lists.h"
#include "entry/DateConventiiAngajatorDlg.h"
#include "entry/PontajDlg.h"
#include "entry/StatDePlataDlg.h"
#include "entry/SubventiiDlg.h"
#include "exchange/DocumentDecont.h"
#include "exchange/ExportLuna.h"
#include "exchange/TransferFile.h"
#include "lawtables/Art80Dlg.h"
#include "lawtables/Art85Dlg.h"
#include "lawtables/Art93_4Dlg.h"
#include "lawtables/L116Dlg.h"
#include "lawtables/L72Dlg.h"
#include "month/Month.h"
#include "month/MonthStore.h"
#include "print/Anexe.h"
#include "print/TiparirePdf.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

using benchdosar::kAn;
using benchdosar::kLuna;
constexpr const char* kCIF = "RO100";

// A working folder with n persons under convention, spread over every scheme, and a saved month
// of them: built once per size.
struct Dosar : benchdosar::Dosar {
    _NJudete judete;
    int n;

    // On the server when one is given, else in the working folder's embedded file.
    explicit Dosar(int persoane, const benchsupport::BenchServer* server = nullptr)
        : benchdosar::Dosar(kCIF, "21", persoane, server), n(persoane) {
        judete.Load(db);
        // A saved, finalized month to load, view, export and print.
        auto m = Nou();
        Completeaza(*m);
        month::Parte parte{};
        std::string mesaj;
        if (!m->Save(db, true, parte, mesaj))
            throw std::runtime_error(mesaj);
    }

    std::unique_ptr<month::Month> Salvat() {
        std::string err;
        return month::Month::Load(db, {kCIF, kAn, kLuna}, Context(), err);
    }
    static void Completeaza(month::Month& m) {
        m.ApplyNorm8();
        m.MarkPresent();
        std::string err;
        for (int i = 0; i < m.Payroll().Count(); ++i)
            m.SetIncome(i, "4000", err);
        m.SetWageFund(4000.0 * m.Payroll().Count(), err);
    }
};

// The folders go while the application still exists: their databases' connections belong to
// it, and a static destroyed after main returned would close them on a finished application.
std::map<int, std::unique_ptr<Dosar>> dosare;

Dosar& Folder(int n) {
    if (dosare.empty())
        qAddPostRoutine([] { dosare.clear(); });
    auto& d = dosare[n];
    if (!d)
        d = std::make_unique<Dosar>(n);
    return *d;
}

void Persoane(benchmark::internal::Benchmark* b) {
    b->Arg(500)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);
}

void BM_Add(benchmark::State& state) {
    Dosar& d = Folder(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(d.Nou());
}
BENCHMARK(BM_Add)->Apply(Persoane);

void BM_AddFloor(benchmark::State& state) {
    Dosar& d = Folder(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        month::ConventiiLuna c;
        core::Transaction tr(d.db, core::TransactionMode::ReadOnly);
        tr.Start();
        core::Statement st(tr);
        c.Citeste(st, kCIF, kAn, kLuna);
        tr.Commit();
        benchmark::DoNotOptimize(c.Count());
    }
}
BENCHMARK(BM_AddFloor)->Apply(Persoane);

void BM_Edit(benchmark::State& state) {
    Dosar& d = Folder(static_cast<int>(state.range(0)));
    auto m = d.Nou();
    Dosar::Completeaza(*m);
    const int i = m->Timesheet().Count() / 2;
    int zi = 0;
    for (auto _ : state) {
        // A working day of the person, 4 or 8 hours in turn.
        m->SetDayCode(i, 4, (++zi % 2) ? "4" : "8");
    }
}
BENCHMARK(BM_Edit)->Apply(Persoane)->Unit(benchmark::kMicrosecond);

// The rows the save writes, inserted through the database layer alone.
void BM_SaveFloor(benchmark::State& state) {
    Dosar& d = Folder(static_cast<int>(state.range(0)));
    auto m = d.Nou();
    Dosar::Completeaza(*m);
    const auto pontaj = month::MonthStore::ValoriPontaj(*m);
    const auto stat = month::MonthStore::ValoriStat(*m);
    std::vector<std::pair<std::string, std::vector<month::MonthStore::RandStocat>>> lege;
    for (lawrules::Tabel t : month::kTabele)
        lege.emplace_back(month::Definitie(t).szTabelaDB,
                          month::MonthStore::ValoriTabel(m->LawTable(t)));
    auto insereaza = [](core::Transaction& tr, core::Statement& st, const std::string& tabela,
                        const std::vector<month::MonthStore::RandStocat>& randuri) {
        if (randuri.empty())
            return;
        std::string sql = "INSERT INTO " + tabela + " (ID,AN,LN,CIF", marks = "?,?,?,?";
        for (const auto& [c, v] : randuri.front()) {
            sql += "," + c;
            marks += ",?";
        }
        sql += ") VALUES (" + marks + ")";
        for (const auto& r : randuri) {
            std::vector<core::Value> v = {core::NextDetailId(tr, tabela), std::int64_t(kAn),
                                          std::int64_t(kLuna), std::string(kCIF)};
            for (const auto& [c, val] : r)
                v.push_back(val);
            st.Execute(sql, v);
        }
    };
    for (auto _ : state) {
        core::Transaction tr(d.db);
        tr.Start();
        core::Statement st(tr);
        st.Execute("DELETE FROM ATO_RAPORTARE WHERE AN = ? AND LN = ? AND CIF = ?",
                   {std::int64_t(kAn), std::int64_t(kLuna), std::string(kCIF)});
        st.Execute("INSERT INTO ATO_RAPORTARE (AN, LN, CIF, STARE) VALUES (?, ?, ?, 1)",
                   {std::int64_t(kAn), std::int64_t(kLuna), std::string(kCIF)});
        insereaza(tr, st, "ATO_RAPORTARE_PONTAJ", pontaj);
        insereaza(tr, st, "ATO_RAPORTARE_STATDEPLATA", stat);
        for (const auto& [tabela, randuri] : lege)
            insereaza(tr, st, tabela, randuri);
        tr.Commit();
    }
    // The finalized month the other benchmarks read is written again, by a month opened on
    // what the floor left (a month opened before it would be refused as changed meanwhile).
    auto again = d.Nou();
    Dosar::Completeaza(*again);
    month::Parte parte{};
    std::string mesaj;
    if (!again->Save(d.db, true, parte, mesaj))
        state.SkipWithError(mesaj.c_str());
}
BENCHMARK(BM_SaveFloor)->Apply(Persoane);

void BM_Save(benchmark::State& state) {
    Dosar& d = Folder(static_cast<int>(state.range(0)));
    auto m = d.Nou();
    Dosar::Completeaza(*m);
    month::Parte parte{};
    std::string mesaj;
    for (auto _ : state)
        if (!m->Save(d.db, true, parte, mesaj))
            state.SkipWithError(mesaj.c_str());
}
BENCHMARK(BM_Save)->Apply(Persoane);

// The month's save over the office's server beside the same save into the embedded file, one
// after the other in each iteration; the time reported is the server's.
void BM_SaveOnServer(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Dosar& embedded = Folder(n);
    benchsupport::BenchServer server;
    std::unique_ptr<Dosar> remote;
    try {
        remote = std::make_unique<Dosar>(n, &server);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what()); // the server stops all the same
        return;
    }
    auto me = embedded.Nou(), ms = remote->Nou();
    Dosar::Completeaza(*me);
    Dosar::Completeaza(*ms);
    auto save = [&](Dosar& d, month::Month& m) {
        return benchsupport::Secunde([&] {
            month::Parte parte{};
            std::string mesaj;
            if (!m.Save(d.db, true, parte, mesaj))
                state.SkipWithError(mesaj.c_str());
        });
    };
    // The first save of each fills the caches (statements, keys); it is not measured.
    save(embedded, *me);
    save(*remote, *ms);
    benchsupport::SalvariAlaturate(state, [&] { return save(embedded, *me); },
                                   [&] { return save(*remote, *ms); });
    remote.reset(); // disconnected before the server stops
}
BENCHMARK(BM_SaveOnServer)->Arg(500)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

// The floor of loading and viewing: the conventions' query and the SELECTs of the month's
// tables, the law tables' as the load runs them, every row fetched.
void ReadFloor(Dosar& d) {
    core::Transaction tr(d.db, core::TransactionMode::ReadOnly);
    tr.Start();
    core::Statement st(tr);
    long long n = 0;
    month::ConventiiLuna c;
    c.Citeste(st, kCIF, kAn, kLuna);
    std::vector<std::string> selects;
    for (const char* t : {"ATO_RAPORTARE", "ATO_RAPORTARE_PONTAJ", "ATO_RAPORTARE_STATDEPLATA"})
        selects.push_back(std::string("SELECT * FROM ") + t +
                          " WHERE AN = ? AND LN = ? AND CIF = ?");
    for (lawrules::Tabel t : month::kTabele)
        selects.push_back(month::MonthStore::SelectTabel(month::Definitie(t)));
    for (const std::string& sql : selects) {
        st.Execute(sql, {std::int64_t(kAn), std::int64_t(kLuna), std::string(kCIF)});
        while (st.Fetch())
            n += st.GetInt64("AN");
    }
    tr.Commit();
    benchmark::DoNotOptimize(n);
}

void BM_LoadFloor(benchmark::State& state) {
    Dosar& d = Folder(static_cast<int>(state.range(0)));
    for (auto _ : state)
        ReadFloor(d);
}
BENCHMARK(BM_LoadFloor)->Apply(Persoane);

void BM_Load(benchmark::State& state) {
    Dosar& d = Folder(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(d.Salvat());
}
BENCHMARK(BM_Load)->Apply(Persoane);

// The nine pages a month is shown on.
struct Pagini {
    std::vector<std::unique_ptr<CTabPage>> pages;
    Pagini() {
        pages.push_back(std::make_unique<CSubventiiDlg>());
        pages.push_back(std::make_unique<CDateConventiiAngajatorDlg>());
        pages.push_back(std::make_unique<CPontajDlg>());
        pages.push_back(std::make_unique<CStatDePlataDlg>());
        pages.push_back(std::make_unique<CArt80Dlg>());
        pages.push_back(std::make_unique<CArt85Dlg>());
        pages.push_back(std::make_unique<CL116Dlg>());
        pages.push_back(std::make_unique<CL72Dlg>());
        pages.push_back(std::make_unique<CArt93_4Dlg>());
    }
    void Arata(Dosar& d) {
        auto m = d.Salvat();
        for (auto& p : pages)
            p->SetMonth(m.get());
        for (auto& p : pages)
            p->SetMonth(nullptr);
    }
};

void BM_View(benchmark::State& state) {
    Dosar& d = Folder(static_cast<int>(state.range(0)));
    Pagini pagini;
    for (auto _ : state)
        pagini.Arata(d);
}
BENCHMARK(BM_View)->Apply(Persoane);

// The view beside its floor, one after the other in each iteration, each the median of its
// runs: on a machine shared with other work the two are compared under the same load.
void BM_ViewBesideFloor(benchmark::State& state) {
    Dosar& d = Folder(static_cast<int>(state.range(0)));
    Pagini pagini;
    benchsupport::Alaturate(
        state, "floor_ms", [&] { return benchsupport::Secunde([&] { ReadFloor(d); }); },
        "view_ms", [&] { return benchsupport::Secunde([&] { pagini.Arata(d); }); });
}
BENCHMARK(BM_ViewBesideFloor)->Apply(Persoane)->UseManualTime()->Iterations(9);


void BM_EncryptFloor(benchmark::State& state) {
    Dosar& d = Folder(static_cast<int>(state.range(0)));
    auto m = d.Salvat();
    DateDecont date;
    std::string jud, err, doc;
    DateExport(d.db, *m, date, jud, err);
    BuildDocumentDecont(date, doc, err);
    for (auto _ : state)
        benchmark::DoNotOptimize(EncryptTransferData(doc));
    state.counters["doc_bytes"] = static_cast<double>(doc.size());
}
BENCHMARK(BM_EncryptFloor)->Apply(Persoane);

void BM_Export(benchmark::State& state) {
    Dosar& d = Folder(static_cast<int>(state.range(0)));
    auto m = d.Salvat();
    const std::string folder = d.folder.Path().string();
    for (auto _ : state) {
        std::string path, err;
        if (!ExportaLuna(d.db, *m, folder, platform::MakeDateTime(2024, 4, 2, 9), path, err))
            state.SkipWithError(err.c_str());
    }
}
BENCHMARK(BM_Export)->Apply(Persoane);

void BM_Annexes(benchmark::State& state) {
    Dosar& d = Folder(static_cast<int>(state.range(0)));
    auto m = d.Salvat();
    const tiparire::Angajator a = tiparire::CitesteAngajator(d.db, d.judete, kCIF, m->CodUnic());
    for (auto _ : state)
        for (lawrules::Tabel t : month::kTabele) {
            const anexe::Anexa x = anexe::Compose(*m, t, a, platform::MakeDateTime(2024, 4, 2));
            std::string err;
            const std::string pdf = (d.folder.Path() / "anexa.pdf").string();
            if (x.rezultat == anexe::Rezultat::Document && !tiparire::ScriePdf(x.doc, pdf, err))
                state.SkipWithError(err.c_str());
        }
}
BENCHMARK(BM_Annexes)->Apply(Persoane);

} // namespace
