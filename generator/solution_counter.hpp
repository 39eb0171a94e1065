#pragma once

#include "common/model.hpp"

namespace grid {

// The number of solutions of the grid's givens, counting stops at `limit`. A fast
// constraint search (singles, then a branch on the cell with the fewest candidates), used
// to turn away removals that leave several solutions before the slower logical solver
// runs: no sound rule can complete a puzzle that has two solutions.
int CountGridSolutions(const Grid& grid, int limit = 2);

}  // namespace grid
