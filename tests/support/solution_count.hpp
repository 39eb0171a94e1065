#pragma once

#include "common/model.hpp"

namespace grid::testing {

// An independent backtracking counter for tests: the number of solutions of the grid's
// givens, stopping at `limit`. Shares no code with the solvers.
int CountSolutions(const Grid& grid, int limit = 2);
// The first solution found (only meaningful when CountSolutions is at least 1).
Grid SolveGrid(const Grid& grid);

}  // namespace grid::testing
