// Fitting the columns of a law table's grid of 500 to 10,000 persons, where every text differs
// (codes, names, amounts): the fitting against measuring every text, the way columns used to be
// fitted, and against only reading every text once, the least any fitting must do. Then one
// recomputation rewriting an amount column of a fitted grid, against the same writes into a
// grid no column of which follows its texts.
#include "widgets/XSimGrid.h"

#include <QFontMetrics>
#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

constexpr int kCols = 12; // a law table's columns

void fill(CXSimGrid& grid, int persons) {
    grid.SetRedraw(false);
    grid.InsertCols(1, kCols);
    for (int c = 1; c <= kCols; ++c)
        grid.SetCellText(0, c, QStringLiteral("Nr. Ore Lucrate in perioada %1").arg(c));
    grid.SetRowHeight(0, 70);
    grid.InsertRows(1, persons);
    for (int r = 1; r <= persons; ++r) {
        grid.SetCellText(r, 1, QStringLiteral("1850101%1").arg(r, 8, 10, QChar(u'0')));
        grid.SetCellText(r, 3, QStringLiteral("Popescu-Ionescu %1 Ștefan").arg(r * 7919 % 100003));
        for (int c = 4; c <= kCols; ++c)
            grid.SetCellText(r, c, QString::number((r * 37 + c * 101) % 99991));
    }
    grid.SetRedraw(true);
}

void BM_FitColumns(benchmark::State& state) {
    CXSimGrid grid;
    fill(grid, int(state.range(0)));
    for (auto _ : state)
        grid.AutoFitColumns(0, 1, grid.GetRowCount(), grid.GetColCount());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FitColumns)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_FitColumnsMeasuringEveryText(benchmark::State& state) {
    CXSimGrid grid;
    fill(grid, int(state.range(0)));
    const QFontMetrics fm(grid.font());
    for (auto _ : state) {
        for (int c = 1; c <= grid.GetColCount(); ++c) {
            int width = 0;
            for (int r = 1; r <= grid.GetRowCount(); ++r)
                width = std::max(width, fm.horizontalAdvance(grid.GetCellText(r, c)));
            benchmark::DoNotOptimize(width);
        }
    }
}
BENCHMARK(BM_FitColumnsMeasuringEveryText)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

void BM_ReadEveryText(benchmark::State& state) {
    CXSimGrid grid;
    fill(grid, int(state.range(0)));
    for (auto _ : state) {
        qsizetype longest = 0;
        for (int c = 1; c <= grid.GetColCount(); ++c)
            for (int r = 1; r <= grid.GetRowCount(); ++r)
                longest = std::max(longest, grid.GetCellText(r, c).size());
        benchmark::DoNotOptimize(longest);
    }
}
BENCHMARK(BM_ReadEveryText)->Arg(500)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

// state.range(1): 1 when the grid's columns were fitted (they then check each new text).
void BM_RewriteAmountColumn(benchmark::State& state) {
    CXSimGrid grid;
    fill(grid, int(state.range(0)));
    if (state.range(1))
        grid.AutoFitColumns(0, 1, grid.GetRowCount(), grid.GetColCount());
    int round = 0;
    for (auto _ : state) {
        ++round;
        grid.SetRedraw(false);
        for (int r = 1; r <= grid.GetRowCount(); ++r)
            grid.SetCellText(r, 6, QString::number((r * 13 + round) % 99991));
        grid.SetRedraw(true);
    }
}
BENCHMARK(BM_RewriteAmountColumn)
    ->ArgsProduct({{10000}, {0, 1}})
    ->ArgNames({"persons", "fitted"})
    ->Unit(benchmark::kMillisecond);

} // namespace
