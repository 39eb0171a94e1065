#pragma once

#include <cstdint>

#include "common/model.hpp"
#include "rater/rating.hpp"
#include "rules/solving_path.hpp"

namespace grid {

// RatePuzzle with every pass observed: the same levels, passes and result, and `path`
// receives each finding in the order the rules made it and the technique profile.
int16_t RatePuzzleWithPath(const Grid& grid, CandidateCube& cube, RatingRun& run,
                           SolvingPath& path);

}  // namespace grid
