/*
 * The process-wide source is a Mersenne Twister seeded once from std::random_device.
 */
#include "engine/world/rng.h"

#include <random>

namespace korven::world {
namespace {

class ProcessRng : public Rng {
  public:
    ProcessRng() : engine_(std::random_device{}()) {}
    int randint(int low, int high) override {
        // An empty range answers low, which keeps the distribution's precondition that low is not
        // above high.
        if (high < low) return low;
        return std::uniform_int_distribution<int>(low, high)(engine_);
    }

  private:
    std::mt19937 engine_;
};

}  // namespace

Rng& process_rng() {
    static ProcessRng rng;
    return rng;
}

}  // namespace korven::world
