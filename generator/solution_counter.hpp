#pragma once

#include "common/model.hpp"
#include "generator/digit_bands.hpp"
#include "generator/symmetry.hpp"
#include "generator/unavoidable_sets.hpp"

namespace grid {

// The number of solutions of the grid's givens, counting stops at `limit`. A fast
// constraint search (singles, then a branch on the cell with the fewest candidates), used
// to turn away removals that leave several solutions before the slower logical solver
// runs: no sound rule can complete a puzzle that has two solutions.
int CountGridSolutions(const Grid& grid, int limit = 2);
// The same count; the first solution found goes to `first` when there is one.
int SolveCounting(const Grid& grid, Grid& first, int limit = 2);

// For a removal: `solution` is the only solution of the grid before the cells of
// `emptied` were emptied. Whether `grid`, without them, has a solution besides it.
bool HasOtherSolution(const Grid& grid, const Grid& solution, const RemovedOrbit& emptied);
// The same against the solution `known` holds, first asking its sets; a second solution
// found adds the cells where it differs.
bool HasOtherSolution(const Grid& grid, const RemovedOrbit& emptied, UnavoidableSets& known);
// The search of the last one without asking the sets first, from `board`: the grid's
// givens with their singles propagated, without a contradiction.
bool HasOtherSolutionAfterSingles(const DigitBands& board, const RemovedOrbit& emptied,
                                  UnavoidableSets& known);

}  // namespace grid
