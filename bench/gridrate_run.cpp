/*
 * Makes one rated puzzle in two nested loops: the inner refills until a fill is complete, the
 * outer starts over while ThinAndRate returns rating 0.
 */
#include "bench/gridrate_run.hpp"

#include "generator/filling.hpp"
#include "solver/gridrate.hpp"
#include "solver/solver_pass.hpp"

namespace grid {

namespace {

void LevelOnePass(CandidateCube& cube) {
  // Dropped after the pass: puzzle.steps comes from ThinAndRate alone.
  int16_t steps = 0;
  SolverPass(cube, 1, steps);
}

}  // namespace

RatedPuzzle MakeRatedPuzzle(TextScreen& screen, Random& random) {
  RatedPuzzle puzzle;
  CandidateCube cube;
  for (;;) {
    ++puzzle.runs;
    screen.ClearScreen();
    RemovalProgress progress;
    SymmetryType type = SymmetryType::kHalfTurn;
    for (;;) {
      ++puzzle.fills;
      progress.fillCount = 0;
      screen.ClearScreen();
      screen.PrintText("puzzle  10 % completed");
      screen.EndLine();
      const FillOutcome fill = FirstRandomFill(puzzle.grid, cube, random, LevelOnePass);
      progress.fillCount = fill.visitedCells;
      type = fill.type;
      if (fill.complete) break;
    }
    screen.PlaceCursor(1, 1);
    const ThinOutcome outcome = ThinAndRate(screen, puzzle.grid, cube, type, progress, random);
    // Each run overwrites these fields, while runs and fills add up: a dead end, a fill rated 0,
    // then a good one give fills 3, runs 2.
    puzzle.rating = outcome.rating;
    puzzle.steps = outcome.steps;
    puzzle.type = outcome.type;
    puzzle.sweeps = outcome.sweeps;
    if (puzzle.rating != 0) return puzzle;
  }
}

}  // namespace grid
