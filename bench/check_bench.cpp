// What `korven-content check` does after its arguments: content start-up keeping where every key
// stands, then every warning. Also the warnings alone, on tables already formed.

#include <benchmark/benchmark.h>

#include <exception>

#include "engine/content/content_loader.h"
#include "engine/content/content_tables.h"
#include "engine/content/json_reader.h"
#include "tools/check/warnings.h"

namespace {

namespace content = korven::content;
namespace tools = korven::tools;

// Times the whole check path in each iteration: start-up from the directory while recording key
// positions, then the warnings drawn from those tables and positions.
void StartUpAndWarn(benchmark::State& state, const char* dir) {
    try {
        for (auto _ : state) {
            // Each iteration gets a fresh positions record, so positions from an earlier pass do
            // not carry into the timed start-up.
            content::JsonPositions positions;
            auto tables = content::start_up(dir, positions);
            auto warnings = tools::content_warnings(tables, positions);
            // Keeps the warnings alive so the compiler cannot drop a call whose result is
            // otherwise unused.
            benchmark::DoNotOptimize(warnings);
        }
    } catch (const std::exception& fault) {
        // An exception from start-up or from the warnings ends the benchmark with an error instead
        // of a timing.
        state.SkipWithError(fault.what());
    }
}
BENCHMARK_CAPTURE(StartUpAndWarn, shipped, KORVEN_SHIPPED_CONTENT_DIR)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StartUpAndWarn, synthetic_25_floors, KORVEN_SYNTHETIC_WORLD_DIR)
    ->Unit(benchmark::kMillisecond);

void WarningsOnly(benchmark::State& state, const char* dir) {
    try {
        content::JsonPositions positions;
        // Start-up runs once, outside the timing, so only the warnings pass is measured, and every
        // iteration reuses these tables and positions.
        auto tables = content::start_up(dir, positions);
        for (auto _ : state) {
            auto warnings = tools::content_warnings(tables, positions);
            benchmark::DoNotOptimize(warnings);
        }
    } catch (const std::exception& fault) {
        state.SkipWithError(fault.what());
    }
}
BENCHMARK_CAPTURE(WarningsOnly, shipped, KORVEN_SHIPPED_CONTENT_DIR)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WarningsOnly, synthetic_25_floors, KORVEN_SYNTHETIC_WORLD_DIR)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
