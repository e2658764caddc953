#pragma once
// Two steps measured side by side in the same benchmark: one after the other in each
// iteration, so that on a machine shared with other work both meet the same load, each
// reported as the median of its runs (one run the machine held up would move a whole mean).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace benchsupport {

// The seconds fn takes.
inline double Secunde(const std::function<void()>& fn) {
    const auto t0 = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0.0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Runs floor and then measured in each iteration (each returns its seconds). The time reported
// is the measured step's; the counters "<floorName>" and "<measuredName>" hold the medians in
// milliseconds and "ratio" the measured median over the floor's.
inline void Alaturate(benchmark::State& state, const std::string& floorName,
                      const std::function<double()>& floor, const std::string& measuredName,
                      const std::function<double()>& measured) {
    std::vector<double> f, m;
    for (auto _ : state) {
        f.push_back(floor());
        m.push_back(measured());
        state.SetIterationTime(m.back());
    }
    const double mf = Median(f), mm = Median(m);
    state.counters[floorName] = 1000 * mf;
    state.counters[measuredName] = 1000 * mm;
    state.counters["ratio"] = mf > 0 ? mm / mf : 0;
}

} // namespace benchsupport
