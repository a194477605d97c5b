// The balance report of a whole world, as `korven-content balance DIR` computes it with its
// default 200 seeds: the solver's route, the fights chosen on it, each fought 200 times through
// the session. The content is loaded once, outside the timing. Counters: the fights reported
// (0 when the world has no route, in which case only the solver was timed). The fights run on
// every core, so the CPU column counts the whole process and the time is the wall clock's.

#include <benchmark/benchmark.h>

#include "engine/analysis/balance.h"
#include "engine/content/content_tables.h"

namespace {

namespace analysis = korven::analysis;

void BalanceReport(benchmark::State& state, const char* dir) {
    const auto tables = korven::content::start_up(dir);
    analysis::BalanceOptions options;
    options.seeds = static_cast<int>(state.range(0));
    std::size_t fights = 0;
    for (auto _ : state) {
        const analysis::BalanceReport report = analysis::balance(tables, options);
        fights = report.rows.size();
        benchmark::DoNotOptimize(report.rows.data());
    }
    state.counters["fights"] = static_cast<double>(fights);
}

BENCHMARK_CAPTURE(BalanceReport, shipped, KORVEN_SHIPPED_CONTENT_DIR)
    ->Arg(200)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BalanceReport, synthetic_25_floors, KORVEN_SYNTHETIC_WORLD_DIR)
    ->Arg(200)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
