#pragma once

namespace korven::world {

// The one source of randomness. Tests inject a scripted source that returns chosen draws, so
// every branch and the order of draws can be pinned.
class Rng {
  public:
    virtual ~Rng() = default;
    // A uniform integer from `low` to `high`, both included.
    virtual int randint(int low, int high) = 0;
};

// The process-wide source, seeded unpredictably once.
Rng& process_rng();

}  // namespace korven::world
