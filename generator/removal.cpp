#include "generator/removal.hpp"

#include "generator/bands_cube.hpp"
#include "generator/digit_bands.hpp"
#include "generator/fill_path.hpp"
#include "generator/generator_pass.hpp"
#include "generator/solution_counter.hpp"
#include "rules/propagate.hpp"

namespace grid {

namespace {

// Propagate from the cube's own total; returns the final total.
int PropagateAtLevel(CandidateCube& cube, GeneratorLevel level) {
  int16_t stored = static_cast<int16_t>(CandidateTotal(cube));
  Propagate(cube, stored, [level](CandidateCube& c) { GeneratorPass(c, level, false); });
  return stored;
}

bool SolvedByPass(const Grid& grid, CandidateCube& cube, GeneratorLevel level) {
  ApplyGivens(grid, cube);
  return PropagateAtLevel(cube, level) == 81;
}

// The givens' singles on the bands: true when they end without a contradiction, which
// makes the outcome independent of their order (bands_cube.hpp). When they complete the
// grid, the generator's pass completes it at every level too: its other rules are sound,
// so they keep the one solution's flags, and a Propagate ends only in a state the singles
// cannot change, which from these givens is the solution alone.
bool SinglesWithoutContradiction(const Grid& grid, DigitBands& board) {
  return LoadGivens(grid, board) && PropagateSingles(board);
}

// The same for the givens left by `removed`, from the fill's boards where they stand for
// the Grid.
bool SinglesWithoutContradiction(const Grid& grid, DigitBands& board, const RemovedOrbit& removed,
                                 const FillPath* path) {
  if (path != nullptr && path->usable) return SinglesFromPath(*path, grid, removed, board);
  return SinglesWithoutContradiction(grid, board);
}

// A removal with the sets of the one solution: a set without a given, or a second
// solution found, puts it back; a grid the singles complete is unique and solved.
bool KeptWithCheck(const Grid& grid, CandidateCube& cube, const RemovedOrbit& removed,
                   GeneratorLevel level, UnavoidableSets& known, const FillPath* path) {
  if (known.Uncovered(GivenCells(grid))) return false;
  DigitBands board;
  if (SinglesWithoutContradiction(grid, board, removed, path)) {
    if (IsComplete(board)) return true;
    if (HasOtherSolutionAfterSingles(board, removed, known)) return false;
  }
  // With a contradiction among the singles the search finds no solution at all.
  return SolvedByPass(grid, cube, level);
}

// SolvedAtLevel without writing the cube where the bands decide.
bool RemovalSolved(const Grid& grid, CandidateCube& cube, const RemovedOrbit& removed,
                   GeneratorLevel level, const FillPath* path) {
  DigitBands board;
  if (SinglesWithoutContradiction(grid, board, removed, path)) {
    if (IsComplete(board)) return true;
    if (level <= 1) return false;
  }
  return SolvedByPass(grid, cube, level);
}

}  // namespace

bool SolvedAtLevel(const Grid& grid, CandidateCube& cube, GeneratorLevel level) {
  DigitBands board;
  if (SinglesWithoutContradiction(grid, board)) {
    const bool complete = IsComplete(board);
    if (complete || level <= 1) {
      WriteCube(board, cube);
      return complete;
    }
  }
  return SolvedByPass(grid, cube, level);
}

bool TryRemoval(Grid& grid, CandidateCube& cube, SymmetryType type, int r, int c,
                GeneratorLevel level, UnavoidableSets* known, FillPath* path) {
  RemovedOrbit removed;
  RemoveOrbit(grid, type, r, c, removed);
  const bool kept = known != nullptr ? KeptWithCheck(grid, cube, removed, level, *known, path)
                                     : RemovalSolved(grid, cube, removed, level, path);
  if (!kept) PutBackOrbit(grid, removed);
  if (kept && path != nullptr) KeepRemoval(*path, removed);
  return kept;
}

int RemovalPass(Grid& grid, CandidateCube& cube, SymmetryType type, GeneratorLevel level,
                SolutionCheck check, UnavoidableSets* known, FillPath* path) {
  // The check needs the one solution, which every kept removal preserves; a grid without
  // a single solution (none is handed in by the fills) is tested by the solver alone.
  Grid solution;
  const bool checked = check == SolutionCheck::kCountFirst && level > kCountFirstAboveLevel &&
                       SolveCounting(grid, solution, 2) == 1;
  UnavoidableSets passSets;
  UnavoidableSets& sets = known != nullptr ? *known : passSets;
  if (checked) sets.Adopt(solution);
  int tests = 0;
  for (int c = 0; c < 9; ++c) {
    for (int r = 0; r < 9; ++r) {
      if (!InRegion(type, r, c) || grid.cell[r][c] == 0) continue;
      TryRemoval(grid, cube, type, r, c, level, checked ? &sets : nullptr, path);
      ++tests;
    }
  }
  return tests;
}

void RemoveGivens(Grid& grid, CandidateCube& cube, SymmetryType& type, GeneratorLevel level,
                  Random& random, SolutionCheck check, UnavoidableSets* known, FillPath* path) {
  for (;;) {
    RemovalPass(grid, cube, type, level, check, known, path);
    if (!CanRelax(type) || CountGivens(grid) < kRelaxationThreshold) return;
    type = RelaxSymmetry(type, random);
  }
}

GeneratorLevel RateForGenerator(const Grid& grid, CandidateCube& cube, const FillPath* path) {
  // Level 1 is the singles alone, worked out on the bands unless they contradict.
  GeneratorLevel first = 1;
  DigitBands board;
  if (SinglesWithoutContradiction(grid, board, RemovedOrbit{}, path)) {
    WriteCube(board, cube);
    if (IsComplete(board)) return 1;
    first = 2;
  } else {
    ApplyGivens(grid, cube);
  }
  CandidateCube before;
  for (GeneratorLevel level = first;; ++level) {
    if (level > kTopGeneratorLevel) CopyCube(cube, before);
    if (PropagateAtLevel(cube, level) == 81) return level;
    // Above the top level every level runs the same pass, so a Propagate that leaves the
    // cube exactly as it found it would be repeated unchanged for ever.
    if (level > kTopGeneratorLevel && cube == before) return 0;
  }
}

}  // namespace grid
