#pragma once

#include "common/model.hpp"
#include "common/platform/numbers.hpp"
#include "generator/filling.hpp"

namespace grid {

// Refill with the fill's pass (singles only), the same walk, draws and outcome as
// `Refill(grid, cube, solution, random, pass)`, with the singles worked out on digit
// bands instead of the cube. `solution` must be a valid solved board: then every state of
// the walk is consistent, and the cells the singles settle after each placement do not
// depend on the order they are found in, so only the cube's assigned digits are kept up
// to date during the walk (the draws read nothing else) and the complete cube is written
// at the end.
FillOutcome RefillBySingles(Grid& grid, CandidateCube& cube, const Grid& solution, Random& random,
                            SymmetryChoice symmetry = std::nullopt);

}  // namespace grid
