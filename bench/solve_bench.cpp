// The solver behind `korven-content solve`: a whole search from a new game to the finale, on the
// shipped world and on a winnable synthetic world of 25 floors whose dark rooms are lit by oil
// bought on the way. Content start-up is left out: the tool pays it once, before the search.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/analysis/solver.h"
#include "engine/content/content_tables.h"

namespace {

namespace analysis = korven::analysis;
namespace content = korven::content;

// The default search tries a route under light first, so on a world lit by oil on sale it is the
// same search as --fair.
void Solve(benchmark::State& state, const char* dir, bool fair) {
    const std::shared_ptr<const content::ContentTables> tables = content::start_up(dir);
    analysis::SolveOptions options;
    options.fair = fair;
    for (auto _ : state) {
        const analysis::SolveReport report = analysis::solve(tables, options);
        // The shipped world has no finale yet: every room entered is its goal.
        if (report.verdict == analysis::Verdict::Stuck) {
            state.SkipWithError((std::string("stuck: ") + dir).c_str());
            break;
        }
        state.counters["states"] = static_cast<double>(report.states);
        state.counters["commands"] = static_cast<double>(report.route.size());
        benchmark::DoNotOptimize(report);
    }
}
BENCHMARK_CAPTURE(Solve, shipped, KORVEN_SHIPPED_CONTENT_DIR, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Solve, synthetic_25_floors, KORVEN_WINNABLE_WORLD_DIR, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Solve, synthetic_25_floors_fair, KORVEN_WINNABLE_WORLD_DIR, true)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
