#pragma once

#include <cstddef>
#include <deque>
#include <initializer_list>

#include "engine/world/rng.h"

namespace korven::testing {

// One draw a test expects the game to make: `randint(low, high)`, answered with `value`.
struct Draw {
    int low;
    int high;
    int value;
};

// A random source on a script, for tests, in the manner of ScriptedConsole: it answers the
// draws the test lists, in order. The test fails on a draw whose range is not the listed one,
// on a draw after the list has run out, and on listed draws left over, whether checked with
// expect_all_drawn or found when the source is destroyed.
//
//     ScriptedRng rng{{1, 100, 30}, {1, 6, 4}};
//     game.rng = &rng;
class ScriptedRng : public world::Rng {
  public:
    ScriptedRng() = default;
    ScriptedRng(std::initializer_list<Draw> draws);
    ~ScriptedRng() override;
    ScriptedRng(const ScriptedRng&) = delete;
    ScriptedRng& operator=(const ScriptedRng&) = delete;

    int randint(int low, int high) override;

    // Setting up the script. A value outside its own range fails the test at once and is not
    // listed.
    void add_draw(int low, int high, int value);
    // A percent chance as the game draws it, 1 to 100: it succeeds when `value` is at most the
    // percent asked for.
    void add_chance(int value) { add_draw(1, 100, value); }

    // What happened.
    int draws_made() const { return draws_made_; }
    std::size_t draws_left() const { return script_.size(); }
    // Fails the test for every listed draw the game has not made, and forgets them.
    void expect_all_drawn();

  private:
    std::deque<Draw> script_;
    int draws_made_ = 0;
};

}  // namespace korven::testing
