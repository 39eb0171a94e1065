#include "programs/gridrate/gridrate.hpp"

#include "common/dialogs.hpp"
#include "common/puzzle_text.hpp"
#include "generator/bands_cube.hpp"
#include "generator/digit_bands.hpp"
#include "generator/filling.hpp"
#include "generator/singles_fill.hpp"
#include "generator/symmetry.hpp"
#include "rater/rating.hpp"
#include "rater/solver_pass.hpp"
#include "rules/propagate.hpp"

namespace grid {

namespace {

// The rater's own pass at level 1: the single-candidate rules with their placement list.
void LevelOnePass(CandidateCube& cube) {
  int16_t steps = 0;
  SolverPass(cube, 1, steps);
}

// Types whose orbits have four or eight members count progress in twentieths of the fill.
int OrbitsPerTenth(SymmetryType type, int fillCount) {
  const bool large = type == SymmetryType::kDoubleMirror || type == SymmetryType::kQuarterTurn ||
                     type == SymmetryType::kFullSymmetry;
  return large ? fillCount / 20 : fillCount / 10;
}

// Fills until a fill completes; every dead end clears the screen and starts again.
SymmetryType Fill(TextScreen& screen, Grid& grid, CandidateCube& cube, Random& random,
                  RemovalProgress& progress, int& fills, SymmetryChoice symmetry) {
  for (;;) {
    ++fills;
    progress.fillCount = 0;
    screen.ClearScreen();
    screen.PrintText("puzzle  10 % completed");
    screen.EndLine();
    const FillOutcome outcome =
        FirstRandomFillBySingles(grid, cube, random, LevelOnePass, symmetry);
    progress.fillCount = outcome.visitedCells;
    if (outcome.complete) return outcome.type;
  }
}

void ShowPuzzle(TextScreen& screen, const RatedPuzzle& puzzle) {
  screen.ClearScreen();
  screen.PrintText("puzzle completed");
  screen.EndLine();
  PrintTextGrid(screen, puzzle.grid);
  PrintRating(screen, static_cast<int16_t>(puzzle.rating), static_cast<int16_t>(puzzle.steps));
}

}  // namespace

void RemovalSweep(TextScreen& screen, Grid& grid, CandidateCube& cube, SymmetryType type,
                  RemovalProgress& progress) {
  const int perTenth = OrbitsPerTenth(type, progress.fillCount);
  for (int c = 0; c < 9; ++c) {
    for (int r = 0; r < 9; ++r) {
      // A cell emptied through another member of its orbit is passed over uncounted.
      if (!InRegion(type, r, c) || grid.cell[r][c] == 0) continue;
      RemovedOrbit removed;
      RemoveOrbit(grid, type, r, c, removed);
      AdvanceProgress(screen, progress, perTenth);
      if (!OrbitIsForced(grid, cube, removed)) PutBackOrbit(grid, removed);
    }
  }
}

void AdvanceProgress(TextScreen& screen, RemovalProgress& progress, int orbitsPerTenth) {
  ++progress.examinedOrbits;
  if (orbitsPerTenth * progress.nextTenth > progress.examinedOrbits) return;
  screen.PlaceCursor(1, 1);
  const int percent = (progress.nextTenth + 1) * 10;
  if (percent < 100) {
    screen.PrintText("puzzle ");
    screen.PrintNumber(percent);
    screen.PrintText("% completed");
    screen.EndLine();
  }
  ++progress.nextTenth;
}

// Each member in turn gets every other digit; one digit that the level-1 rules cannot
// refute keeps the orbit. Whether the single-candidate rules end in a contradiction does
// not depend on the order they run in (bands_cube.hpp; the rater's pass, which lists its
// singles before placing them, only ever meets two findings that undo each other in a
// cube already bound for a contradiction), so the trials are worked out on digit bands.
// The givens' own singles are propagated once: a trial from their closure ends as a
// trial from the givens does, and where the givens' singles already contradict, every
// trial does.
//
// On the cube, as the rules themselves would do it (givens that clash, which the bands
// cannot stand for): the givens without the orbit rebuilt once, copied per trial, with
// the trial digit placed on top. That equals rebuilding the trial's givens because
// placements commute unless they put one digit twice into a unit, which happens exactly
// when a given in the member's lines or box already holds the digit (its flag is gone
// from the member's cell). Such a trial needs no propagation: one of the two cells is
// left without candidates, and the single-candidate rules never place into a cell
// without candidates, so the contradiction stands at the end.
bool OrbitIsForced(Grid& grid, CandidateCube& cube, const RemovedOrbit& removed) {
  DigitBands base;
  if (LoadGivens(grid, base)) {
    if (!PropagateSingles(base)) return true;
    for (int m = 0; m < removed.count; ++m) {
      const OrbitEntry& member = removed.entry[m];
      const int i = 9 * member.row + member.column;
      const Mask open = CellDigits(base, i);
      for (int e = 1; e <= 9; ++e) {
        if (e == member.digit || (open & DigitBit(e)) == 0) continue;
        DigitBands trial = base;
        PlaceInBands(trial, e - 1, i);
        if (PropagateSingles(trial)) return false;
      }
    }
    return true;
  }
  CandidateCube start;
  ApplyGivens(grid, start);
  for (int m = 0; m < removed.count; ++m) {
    const OrbitEntry& member = removed.entry[m];
    const Mask open = start.mask[member.row][member.column];
    for (int e = 1; e <= 9; ++e) {
      if (e == member.digit || (open & DigitBit(e)) == 0) continue;
      CopyCube(start, cube);
      PlaceDigit(cube, e, member.row, member.column);
      int16_t stored = 729;
      Propagate(cube, stored, LevelOnePass);
      if (!HasContradiction(cube)) return false;
    }
  }
  return true;
}

RatedPuzzle MakeRatedPuzzle(TextScreen& screen, Random& random, SymmetryChoice symmetry) {
  RatedPuzzle puzzle;
  CandidateCube cube;
  for (;;) {
    ++puzzle.runs;
    screen.ClearScreen();
    RemovalProgress progress;
    const SymmetryType type =
        Fill(screen, puzzle.grid, cube, random, progress, puzzle.fills, symmetry);
    screen.PlaceCursor(1, 1);
    const ThinOutcome outcome =
        ThinAndRate(screen, puzzle.grid, cube, type, progress, random, !symmetry);
    puzzle.rating = outcome.rating;
    puzzle.steps = outcome.steps;
    puzzle.type = outcome.type;
    puzzle.sweeps = outcome.sweeps;
    if (puzzle.rating != 0) {
      CopyAssigned(cube, puzzle.solution);
      return puzzle;
    }
    // Not solved at level 4: start over, drawing on from the same sequence.
  }
}

void RunGridrate(TextScreen& screen, Keyboard& keyboard, uint64_t seed, std::string& fileName,
                 SymmetryChoice symmetry) {
  Random random(seed);
  const RatedPuzzle puzzle = MakeRatedPuzzle(screen, random, symmetry);
  ShowPuzzle(screen, puzzle);
  SaveDialog(screen, keyboard, fileName, puzzle.grid, SaveEcho::kEmptyLinePerRow);
}

ThinOutcome ThinAndRate(TextScreen& screen, Grid& grid, CandidateCube& cube, SymmetryType type,
                        RemovalProgress& progress, Random& random, bool relax) {
  ThinOutcome outcome;
  outcome.type = type;
  for (;;) {
    RemovalSweep(screen, grid, cube, outcome.type, progress);
    ++outcome.sweeps;
    screen.PlaceCursor(2, 1);
    screen.PrintText(" rating puzzle, please wait");
    screen.EndLine();
    RatingRun run;
    outcome.rating = RateForRater(grid, cube, run);
    outcome.steps = run.stepCount;
    if (outcome.rating == 0) return outcome;
    // From now on progress is counted against the givens, not the filled cells.
    progress.fillCount = CountGivens(grid);
    if (!relax || !CanRelax(outcome.type) || progress.fillCount < kRelaxationThreshold ||
        outcome.rating != 1)
      return outcome;
    outcome.type = RelaxSymmetry(outcome.type, random);
  }
}

}  // namespace grid
