#pragma once

#include <cstdint>

#include "engine/world/rng.h"

namespace korven::world {

// A random source that gives the same draws for the same seed on every machine, so a run of
// random play can be repeated from its seed alone: the soak and the fuzz targets replay from it,
// and the content tool's balance report fights its many fights on it. Not for players: the
// game's own source is seeded unpredictably.
class SeededRng : public Rng {
  public:
    explicit SeededRng(std::uint64_t seed) : state_(seed) {}

    int randint(int low, int high) override;

    // A uniform draw from 0 to `bound` - 1; `bound` must be at least 1.
    std::uint64_t below(std::uint64_t bound);
    std::uint64_t next();

  private:
    std::uint64_t state_;
};

}  // namespace korven::world
