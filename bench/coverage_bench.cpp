// The coverage report of a whole world, as `korven-content coverage DIR` computes it once the
// content is loaded: a world built, every placed enemy and item gathered, every mechanic looked
// up. The content is loaded once, outside the timing.

#include <benchmark/benchmark.h>

#include "engine/analysis/coverage.h"
#include "engine/content/content_tables.h"

namespace {

void CoverageReport(benchmark::State& state, const char* dir) {
    const auto tables = korven::content::start_up(dir);
    for (auto _ : state) {
        const auto lines = korven::analysis::coverage_lines(korven::analysis::coverage(*tables));
        benchmark::DoNotOptimize(lines.data());
    }
}

BENCHMARK_CAPTURE(CoverageReport, shipped, KORVEN_SHIPPED_CONTENT_DIR)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CoverageReport, synthetic_25_floors, KORVEN_SYNTHETIC_WORLD_DIR)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
