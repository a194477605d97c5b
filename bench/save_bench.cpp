// Saving at an altar and loading, on the shipped world and on the synthetic 25-floor world:
// the snapshot turned into the file's text and written durably (flushed, renamed, folder
// synced), and the file read, parsed and restored. Each world is first played over: every room
// visited with its fighters built, so the saved room states are as large as a long game makes
// them.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <exception>
#include <filesystem>
#include <memory>

#include "engine/content/content_tables.h"
#include "engine/content/json_reader.h"
#include "engine/save/restore.h"
#include "engine/save/save_file.h"
#include "engine/save/saving.h"
#include "engine/save/snapshot.h"
#include "engine/world/combatants.h"
#include "engine/world/room_state.h"

namespace {

namespace fs = std::filesystem;
namespace content = korven::content;
namespace save = korven::save;
namespace world = korven::world;
using korven::Json;

std::shared_ptr<const content::ContentTables> tables_of(const char* dir) {
    static std::shared_ptr<const content::ContentTables> shipped, synthetic;
    auto& slot = std::string_view(dir) == KORVEN_SHIPPED_CONTENT_DIR ? shipped : synthetic;
    if (!slot) slot = content::start_up(dir);
    return slot;
}

std::unique_ptr<world::Game> played_game(const char* dir) {
    auto game = std::make_unique<world::Game>(tables_of(dir));
    for (auto& [floor_id, floor] : game->world.floors)
        for (auto& [room_id, room] : floor.rooms) {
            world::RoomState(room).set_visited();
            world::living_enemies_in_room(*game, room);
        }
    return game;
}

// A package folder of the benchmark's own, removed at the end.
struct BenchFolder {
    fs::path dir = fs::temp_directory_path() / ("korven_save_bench_" + std::to_string(::getpid()));
    BenchFolder() { save::set_package_dir(dir); }
    ~BenchFolder() { fs::remove_all(dir); }
};

void SnapshotAndWrite(benchmark::State& state, const char* dir) {
    try {
        BenchFolder folder;
        auto game = played_game(dir);
        const fs::path path = save::save_path();
        for (auto _ : state) {
            const std::string text = save::save_text(*game);
            if (save::write_file_durably(path, text)) state.SkipWithError("write failed");
            state.counters["bytes"] = static_cast<double>(text.size());
        }
    } catch (const std::exception& fault) {
        state.SkipWithError(fault.what());
    }
}
BENCHMARK_CAPTURE(SnapshotAndWrite, shipped, KORVEN_SHIPPED_CONTENT_DIR)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SnapshotAndWrite, synthetic_25_floors, KORVEN_SYNTHETIC_WORLD_DIR)
    ->Unit(benchmark::kMillisecond);

// The parts of it: the text alone, as SAVE makes it and through the `runtime_snapshot` object;
// and the durable write alone, which waits on the disk.
void SaveText(benchmark::State& state, const char* dir) {
    auto game = played_game(dir);
    for (auto _ : state) {
        std::string text = save::save_text(*game);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK_CAPTURE(SaveText, synthetic_25_floors, KORVEN_SYNTHETIC_WORLD_DIR)
    ->Unit(benchmark::kMillisecond);

void SnapshotToText(benchmark::State& state, const char* dir) {
    auto game = played_game(dir);
    for (auto _ : state) {
        std::string text = save::save_text(save::runtime_snapshot(*game));
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK_CAPTURE(SnapshotToText, synthetic_25_floors, KORVEN_SYNTHETIC_WORLD_DIR)
    ->Unit(benchmark::kMillisecond);

void WriteDurably(benchmark::State& state, const char* dir) {
    BenchFolder folder;
    auto game = played_game(dir);
    const std::string text = save::save_text(*game);
    const fs::path path = save::save_path();
    for (auto _ : state)
        if (save::write_file_durably(path, text)) state.SkipWithError("write failed");
}
BENCHMARK_CAPTURE(WriteDurably, synthetic_25_floors, KORVEN_SYNTHETIC_WORLD_DIR)
    ->Unit(benchmark::kMillisecond);

// LOAD as the player meets it: the file read and parsed, a world built fresh, the save laid
// over it, and the restored game moved into place.
void ReadAndRestore(benchmark::State& state, const char* dir) {
    try {
        BenchFolder folder;
        auto game = played_game(dir);
        const fs::path path = save::save_path();
        save::write_file_durably(path, save::save_text(save::runtime_snapshot(*game)));
        world::Game target(tables_of(dir));
        for (auto _ : state) {
            save::LoadOutcome loaded = save::load_saved_game(target);
            if (!loaded.restored) state.SkipWithError("not restored");
        }
    } catch (const std::exception& fault) {
        state.SkipWithError(fault.what());
    }
}
BENCHMARK_CAPTURE(ReadAndRestore, shipped, KORVEN_SHIPPED_CONTENT_DIR)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadAndRestore, synthetic_25_floors, KORVEN_SYNTHETIC_WORLD_DIR)
    ->Unit(benchmark::kMillisecond);

// The restore alone, onto a world built beforehand (with the clock stopped).
void RestoreOnly(benchmark::State& state, const char* dir) {
    auto game = played_game(dir);
    const Json snapshot =
        content::parse_json_document(save::save_text(save::runtime_snapshot(*game)));
    for (auto _ : state) {
        state.PauseTiming();
        auto fresh = std::make_unique<world::Game>(tables_of(dir));
        state.ResumeTiming();
        save::restore_runtime_snapshot(*fresh, snapshot);
        state.PauseTiming();
        fresh.reset();
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(RestoreOnly, synthetic_25_floors, KORVEN_SYNTHETIC_WORLD_DIR)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
