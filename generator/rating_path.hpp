#pragma once

#include "common/model.hpp"
#include "rules/solving_path.hpp"

namespace grid {

// gridmake's rating (RatePuzzle of removal.hpp) with every GeneratorPass observed: the
// same levels and result (1..5, 0 when it cannot be solved), and `path` receives each
// finding in the order the rules made it and the technique profile.
int RateGeneratedWithPath(const Grid& grid, CandidateCube& cube, SolvingPath& path);

}  // namespace grid
