// Content start-up: reading and checking the ten files, forming the tables and building a world,
// for the shipped world and for a synthetic world the size of a full game. The game keeps what
// start-up makes until it exits, so freeing it is left out of every time below.

#include <benchmark/benchmark.h>

#include <exception>
#include <memory>
#include <utility>

#include "engine/content/content_loader.h"
#include "engine/content/content_tables.h"
#include "engine/content/content_validation.h"
#include "engine/world/world.h"

namespace {

using korven::Json;
namespace content = korven::content;
namespace world = korven::world;

// Frees a value with the clock stopped.
template <class T>
void discard_untimed(benchmark::State& state, T& value) {
    state.PauseTiming();
    value = T();
    state.ResumeTiming();
}

// What the game does before its first prompt: content start-up, then one world.
void StartUpAndBuildWorld(benchmark::State& state, const char* dir) {
    try {
        for (auto _ : state) {
            auto tables = content::start_up(dir);
            world::World built = world::build_world(*tables, tables->SETTINGS);
            benchmark::DoNotOptimize(built);
            discard_untimed(state, built);
            discard_untimed(state, tables);
        }
    } catch (const std::exception& fault) {
        state.SkipWithError(fault.what());
    }
}
BENCHMARK_CAPTURE(StartUpAndBuildWorld, shipped, KORVEN_SHIPPED_CONTENT_DIR)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StartUpAndBuildWorld, synthetic_25_floors, KORVEN_SYNTHETIC_WORLD_DIR)
    ->Unit(benchmark::kMillisecond);

// The phases of start-up for the synthetic world, one by one, to show where the time goes.
void LoadContent(benchmark::State& state) {
    for (auto _ : state) {
        Json loaded = content::load_content(KORVEN_SYNTHETIC_WORLD_DIR);
        benchmark::DoNotOptimize(loaded);
        discard_untimed(state, loaded);
    }
}
BENCHMARK(LoadContent)->Unit(benchmark::kMicrosecond);

void ValidateContent(benchmark::State& state) {
    const Json loaded = content::load_content(KORVEN_SYNTHETIC_WORLD_DIR);
    for (auto _ : state)
        content::validate_content(loaded);
}
BENCHMARK(ValidateContent)->Unit(benchmark::kMicrosecond);

// Start-up hands the loaded content over without a copy; the copy made here is not timed.
void FormTables(benchmark::State& state) {
    const Json loaded = content::load_content(KORVEN_SYNTHETIC_WORLD_DIR);
    for (auto _ : state) {
        state.PauseTiming();
        Json copy = loaded;
        state.ResumeTiming();
        auto tables = content::form_tables(std::move(copy));
        benchmark::DoNotOptimize(tables);
        discard_untimed(state, tables);
    }
}
BENCHMARK(FormTables)->Unit(benchmark::kMicrosecond);

void BuildWorld(benchmark::State& state) {
    const auto tables = content::start_up(KORVEN_SYNTHETIC_WORLD_DIR);
    for (auto _ : state) {
        world::World built = world::build_world(*tables, tables->SETTINGS);
        benchmark::DoNotOptimize(built);
        discard_untimed(state, built);
    }
}
BENCHMARK(BuildWorld)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
