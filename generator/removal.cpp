#include "generator/removal.hpp"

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

}  // namespace

bool SolvedAtLevel(const Grid& grid, CandidateCube& cube, GeneratorLevel level) {
  ApplyGivens(grid, cube);
  return PropagateAtLevel(cube, level) == 81;
}

bool TryRemoval(Grid& grid, CandidateCube& cube, SymmetryType type, int r, int c,
                GeneratorLevel level, UnavoidableSets* known) {
  RemovedOrbit removed;
  RemoveOrbit(grid, type, r, c, removed);
  const bool unique = known == nullptr || !HasOtherSolution(grid, removed, *known);
  if (unique && SolvedAtLevel(grid, cube, level)) return true;
  PutBackOrbit(grid, removed);
  return false;
}

int RemovalPass(Grid& grid, CandidateCube& cube, SymmetryType type, GeneratorLevel level,
                SolutionCheck check, UnavoidableSets* known) {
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
      TryRemoval(grid, cube, type, r, c, level, checked ? &sets : nullptr);
      ++tests;
    }
  }
  return tests;
}

void RemoveGivens(Grid& grid, CandidateCube& cube, SymmetryType& type, GeneratorLevel level,
                  Random& random, SolutionCheck check, UnavoidableSets* known) {
  for (;;) {
    RemovalPass(grid, cube, type, level, check, known);
    if (!CanRelax(type) || CountGivens(grid) < kRelaxationThreshold) return;
    type = RelaxSymmetry(type, random);
  }
}

GeneratorLevel RateForGenerator(const Grid& grid, CandidateCube& cube) {
  ApplyGivens(grid, cube);
  CandidateCube before;
  for (GeneratorLevel level = 1;; ++level) {
    if (level > kTopGeneratorLevel) CopyCube(cube, before);
    if (PropagateAtLevel(cube, level) == 81) return level;
    // Above the top level every level runs the same pass, so a Propagate that leaves the
    // cube exactly as it found it would be repeated unchanged for ever.
    if (level > kTopGeneratorLevel && cube == before) return 0;
  }
}

}  // namespace grid
