// The conventions import of a large employer, driven through its window as a user would:
// Load of the transfer file into the table, and Save up to the success message (target for
// 5,000 persons: under 2 s). The counter max_gap_ms is the longest time the window went
// without handling its events while the work ran.

#include "WorkFolder.h"
#include "exchange/TransferFile.h"
#include "exchange/gui/ImportConventiiKrenoDlg.h"
#include "gui/FileDialogs.h"
#include "gui/MessageBox.h"
#include "shell/VORTAPLApp.h"
#include "widgets/XSimGrid.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <string>

namespace {

// Builds the transfer file's XML with one asigurat element per person. The CNP is "18501" followed
// by 10000000 + i, so every person gets a distinct 13-digit CNP; for example, i = 7 gives
// 1850110000007. TIP_MA alternates between 13 for odd i and 14 for even i.
std::string Document(int iPersons) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<exportKRENO>\n";
    for (int i = 0; i < iPersons; ++i) {
        const std::string n = std::to_string(i);
        xml += "<asigurat CIF=\"12345678\" CNP=\"18501" + std::to_string(10000000 + i) +
               "\" CNP_CORECT=\"18501" + std::to_string(10000000 + i) + "\" NUME=\"Ștefănescu" + n +
               "\" PRENUME=\"Mădălina Ioana\" ID_PERS=\"" + std::to_string(700000 + i) +
               "\" STARE_PERS=\"0\" DATA_STARE=\"2023-01-10\" INFO_STARE=\"activ\" "
               "DATA_PENS=\"2050-01-01\" DATA_ANG=\"2023-01-15\" CATEGORIE_PERS=\"A45\" ID_MA=\"" +
               std::to_string(900000 + i) + "\" TIP_MA=\"" + (i % 2 ? "13" : "14") +
               "\" DATA_START=\"2023-01-15\" DATA_SFARSIT=\"2025-01-14\" DOC_NR=\"" + n +
               "/2023\" DOC_DATA=\"2023-01-12\" STARE_MA=\"1\" DOC_NUME_PERS=\"Ion Popescu\" "
               "DOC_NUME_FUNCTIE=\"Director\" TIPCM=\"1\" BAZA_CALCUL_L116=\"1234.57\"/>\n";
    }
    return xml + "</exportKRENO>\n";
}

// The longest pause between two ticks of a 5 ms timer while it runs.
class GapMeter {
public:
    // Each timeout stores the time since the previous tick, because restart returns the elapsed
    // time and resets the clock, and keeps the largest value. Ticks fire only while the event loop
    // runs, so a long gap means the window handled no events for that long.
    GapMeter() {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout,
                         [this] { m_max = std::max(m_max, m_clock.restart()); });
    }
    // Resets the maximum and the clock before the timer starts, so a gap from an earlier run is
    // not carried over.
    void Start() {
        m_max = 0;
        m_clock.start();
        m_timer.start();
    }
    qint64 Stop() {
        m_timer.stop();
        // Also counts the stretch since the last tick. If the work never returned to the event
        // loop, no tick fired and the whole run is the gap: a 300 ms save with no tick returns
        // 300.
        return std::max(m_max, m_clock.elapsed());
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_max = 0;
};

// Gives the import an employer and a current CIF, writes the encrypted file into the app's folder,
// and installs a file dialog hook that returns that path, so the Select button picks the file with
// nobody answering a dialog.
struct Setup {
    testsupport::StartedApp app;
    std::string strPath;
    explicit Setup(int iPersons) {
        app.Exec("INSERT INTO ATN_AGENTI (CIF, CURENT, COD_JUDET, DENUMIRE) VALUES ('12345678', "
                 "1, '12', 'SC Mare SRL')");
        theApp().m_strCIF = "12345678";
        strPath = app.Folder().File("12_12345678.crypt").string();
        // The file is encrypted with the program's own EncryptTransferData, so the import reads it
        // as it would read a real transfer file.
        std::ofstream(strPath, std::ios::binary) << EncryptTransferData(Document(iPersons));
        platform::SetFileDialogHook(
            [p = strPath](const platform::FileDialogRequest&) { return std::optional(p); });
    }
    // Removes the hook so later benchmarks do not get this path from a dialog.
    ~Setup() { platform::SetFileDialogHook({}); }
};

void BM_Load(benchmark::State& state) {
    Setup setup(int(state.range(0)));
    platform::ScopedMessageRecorder rec;
    GapMeter gaps;
    qint64 maxGap = 0;
    for (auto _ : state) {
        // A new dialog each iteration, so each Load starts from an empty table.
        CImportConventiiKrenoDlg dlg(ContextSchimb{theApp().m_db, theApp().m_strDirector, {}, {}, {}, nullptr});
        dlg.show();
        dlg.SelectButton()->click();
        gaps.Start();
        dlg.LoadButton()->click();
        maxGap = std::max(maxGap, gaps.Stop());
        // The table must hold exactly one row per person, and any recorded message box counts as a
        // failed load.
        if (dlg.Grid()->GetRowCount() != state.range(0) || !rec.messages().empty())
            state.SkipWithError("load failed");
    }
    state.counters["max_gap_ms"] = double(maxGap);
}

void BM_SaveToSuccessMessage(benchmark::State& state) {
    Setup setup(int(state.range(0)));
    platform::ScopedMessageRecorder rec;
    GapMeter gaps;
    qint64 maxGap = 0;
    for (auto _ : state) {
        CImportConventiiKrenoDlg dlg(ContextSchimb{theApp().m_db, theApp().m_strDirector, {}, {}, {}, nullptr});
        dlg.show();
        dlg.SelectButton()->click();
        dlg.LoadButton()->click();
        // Drops the messages left by the load, so the check below sees only what the save showed.
        rec.clear();
        gaps.Start();
        const auto start = std::chrono::steady_clock::now();
        dlg.SaveButton()->click();
        const auto end = std::chrono::steady_clock::now();
        maxGap = std::max(maxGap, gaps.Stop());
        // With manual time, only the Save click is timed; creating the dialog, selecting and
        // loading the file are not.
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        // Success is judged by the last message text alone.
        if (rec.lastText() != "Import efectuat cu succes!")
            state.SkipWithError(rec.lastText().c_str());
    }
    state.counters["max_gap_ms"] = double(maxGap);
}

BENCHMARK(BM_Load)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveToSuccessMessage)
    ->Arg(5000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
// A very large employer: no target, but the window must keep answering.
BENCHMARK(BM_Load)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
// One iteration at 100,000 persons; max_gap_ms is the figure that matters here.
BENCHMARK(BM_SaveToSuccessMessage)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
