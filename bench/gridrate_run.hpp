#pragma once

#include "common/model.hpp"
#include "common/platform/numbers.hpp"
#include "common/platform/text_screen.hpp"
#include "generator/symmetry.hpp"

namespace grid {

// Kept apart from gridrate.hpp so that one file can also include gridmake.hpp (both name
// their seeding step SeedStep).
struct RatedPuzzle {
  Grid grid;
  int rating = 0;
  int steps = 0;
  SymmetryType type = SymmetryType::kHalfTurn;
  int sweeps = 0;
  int fills = 0;  // fills started, dead ends included
  int runs = 0;   // runs started, those rated 0 included
};

// One gridrate puzzle made the way the program makes it (fill with its dead-end restarts,
// refutation sweeps, rating, relaxation, a new run when level 4 fails), without showing
// or saving it. The generator is not reseeded between runs: a fixed seed would repeat a
// failed run forever.
RatedPuzzle MakeRatedPuzzle(TextScreen& screen, Random& random);

}  // namespace grid
