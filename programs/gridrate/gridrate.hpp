#pragma once

#include <cstdint>
#include <string>

#include "common/model.hpp"
#include "common/platform/keyboard.hpp"
#include "common/platform/numbers.hpp"
#include "common/platform/text_screen.hpp"
#include "generator/symmetry.hpp"

namespace grid {

// The whole gridrate run on an 80x25 screen, its generator seeded with `seed`: fill,
// thin out by refutation with the progress line, rate, show, and the save dialog (which
// ends the program).
[[noreturn]] void RunGridrate(TextScreen& screen, Keyboard& keyboard, uint64_t seed,
                              std::string& fileName, SymmetryChoice symmetry = std::nullopt);

// One puzzle made as the program makes it: the fill with its dead-end restarts,
// refutation sweeps, rating and relaxation, and a new run when level 4 cannot rate the
// puzzle. A new run is not seeded again: it goes on drawing from `random` where the
// unrated build stopped, so the puzzle depends on the seed of `random` alone. Nothing is
// shown beyond the progress lines. With a chosen symmetry every fill takes that type and
// it is never relaxed.
struct RatedPuzzle {
  Grid grid;
  Grid solution;
  int rating = 0;
  int steps = 0;
  SymmetryType type = SymmetryType::kHalfTurn;
  int sweeps = 0;
  int fills = 0;  // fills started, dead ends included
  int runs = 0;   // runs started, those rated 0 included
};
RatedPuzzle MakeRatedPuzzle(TextScreen& screen, Random& random,
                            SymmetryChoice symmetry = std::nullopt);

// The progress counters of one run; never reset between the sweeps of one puzzle.
struct RemovalProgress {
  int fillCount = 0;       // FillCount: cells the fill visited, later the number of givens
  int examinedOrbits = 0;  // ExaminedOrbits
  int nextTenth = 1;       // NextTenth
};

// Counts an examined orbit and, when the next tenth is reached, rewrites the progress
// line at the top left ("puzzle  20 % completed" ... up to 90; never 100).
void AdvanceProgress(TextScreen& screen, RemovalProgress& progress, int orbitsPerTenth);

// Thins the givens out by refutation sweeps and rates the result, relaxing the symmetry
// (unless `relax` is false) and sweeping again while the puzzle is easy and keeps at
// least 26 givens.
struct ThinOutcome {
  int rating = 0;  // 0: not solved at level 4
  int steps = 0;
  SymmetryType type = SymmetryType::kHalfTurn;  // the final, possibly relaxed, type
  int sweeps = 0;
};
ThinOutcome ThinAndRate(TextScreen& screen, Grid& grid, CandidateCube& cube, SymmetryType type,
                        RemovalProgress& progress, Random& random, bool relax = true);

// One sweep over the type's region, columns outer and rows inner: each orbit that still
// holds givens is removed, counted, and put back unless it is forced.
void RemovalSweep(TextScreen& screen, Grid& grid, CandidateCube& cube, SymmetryType type,
                  RemovalProgress& progress);

// True when, with the orbit's cells empty, every other digit in every one of its cells
// leads the single-candidate rules to a contradiction. `grid` is left as it was.
bool OrbitIsForced(Grid& grid, CandidateCube& cube, const RemovedOrbit& removed);

}  // namespace grid
