// The Art. 80 annex of a month of N persons, from the click to the first page laid out: the
// employer read, the annex composed from the month, the document given to the print library
// (printer, font and margins) and paged up to its first page, as the preview needs it before
// it shows anything.

#include "BenchMonth.h"
#include "WorkFolder.h"
#include "gui/MessageBox.h"
#include "pagero/MorPrint.h"
#include "print/Anexe.h"
#include "print/Tiparire.h"
#include "shell/Previzualizare.h"
#include "shell/VORTAPLApp.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

struct Month {
    testsupport::StartedApp app;
    std::unique_ptr<month::Month> m;

    explicit Month(int iPersons) {
        app.Exec("INSERT INTO ATN_CS (AN, LN, CS, VALOARE) VALUES (2024, 3, 'ISR', 1000)");
        app.Exec("INSERT INTO ATN_CS (AN, LN, CS, VALOARE) VALUES (2024, 3, 'SMB', 600)");
        app.Exec("INSERT INTO ATN_CS (AN, LN, CS, VALOARE) VALUES (2024, 3, 'ZILELUC', 21)");
        theApp().m_constante.Load(theApp().m_db);
        app.Exec("INSERT INTO ATN_AGENTI (CIF, CURENT, COD_JUDET, DENUMIRE) VALUES "
                 "('12345678', 1, '21', 'SC Ţara SRL')");
        // Three persons to a convention, all under Art. 80.
        m = benchmonth::WorkedMonth(iPersons, [](int i, benchmonth::Persoana& p) {
            benchmonth::Set(p, slot::NUME, "Ştefănescu" + std::to_string(i));
            benchmonth::Set(p, slot::CATEGORIE_PERS, "B");
            benchmonth::Set(p, slot::ID_MA, std::to_string(900000 + i / 3));
            benchmonth::Set(p, slot::DOC_NR, "CV-" + std::to_string(i / 3));
            benchmonth::Set(p, slot::DOC_DATA, "2013-10-21");
        });
    }
};

void BM_Art80ToFirstPage(benchmark::State& state) {
    Month m(static_cast<int>(state.range(0)));
    QString first;
    std::string strMesaj;
    platform::SetMessageHook([&strMesaj](const platform::MessageRecord& r) {
        strMesaj = r.text;
        return platform::Answer::Ok;
    });
    tiparire::SetPreviewHook([&first](MorPrint& doc) { first = doc.GetPageLine(1, 0); });
    for (auto _ : state) {
        CVORTAPLApp& app = theApp();
        const anexe::Anexa x = anexe::Compose(
            *m.m, lawrules::Tabel::Art80,
            tiparire::CitesteAngajator(app.m_db, app.m_judete, "12345678", m.m->CodUnic()),
            platform::Now());
        if (x.rezultat != anexe::Rezultat::Document || !tiparire::Afiseaza(x.doc))
            state.SkipWithError("no annex or no printer");
        benchmark::DoNotOptimize(first);
    }
    tiparire::SetPreviewHook({});
    platform::SetMessageHook({});
    if (!strMesaj.empty())
        state.SkipWithError(strMesaj.c_str());
    if (first.trimmed() != QStringLiteral("Anexa nr. 16 la Normele metodologice"))
        state.SkipWithError("the first page does not begin with the annex");
}

BENCHMARK(BM_Art80ToFirstPage)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace
