#pragma once

#include <cstdint>

#include "common/model.hpp"
#include "common/platform/text_screen.hpp"
#include "rater/solver_pass.hpp"

namespace grid {

// What one rating run leaves behind for the caller: the level it stopped at,
// the StepCount over all its levels, and the stored CandidateTotal of its Propagate loop.
struct RatingRun {
  RaterLevel techniqueLevel = 1;
  int16_t stepCount = 0;
  int16_t storedTotal = 729;
};

inline constexpr RaterLevel kRatingFailed = 0;

// The rater's rating (gridrate's words): rebuilds `cube` from the givens of `grid`, then
// propagates at level 1, 2, ... on the same cube, so each level starts where the one below
// stopped. Returns the Rating, the first level whose Propagate leaves the cube solved
// (1..4), or kRatingFailed when level 4 does not solve it.
RaterLevel RateForRater(const Grid& grid, CandidateCube& cube, RatingRun& run);

// The rating line ("rating: easy" ... "rating: very difficult"), and for Rating 1 the
// "steps=" line with the step count. A failed rating prints nothing.
void PrintRating(TextScreen& screen, RaterLevel rating, int16_t stepCount);

}  // namespace grid
