/*
 * Rates a puzzle by running solver passes at rising technique levels until the cube is solved, and
 * prints the outcome in words.
 */
#include "rater/rating.hpp"

#include "rules/propagate.hpp"

namespace grid {

RaterLevel RateForRater(const Grid& grid, CandidateCube& cube, RatingRun& run) {
  run.techniqueLevel = 1;
  run.stepCount = 0;
  run.storedTotal = 729;
  ApplyGivens(grid, cube);
  while (true) {
    Propagate(cube, run.storedTotal,
              [&](CandidateCube& c) { SolverPass(c, run.techniqueLevel, run.stepCount); });
    // The total starts at 729, 9 digits in 81 cells; 81 is what one candidate per cell adds up to.
    if (run.storedTotal == 81) return run.techniqueLevel;
    // The cube is not rebuilt: the next level keeps every elimination made so far.
    ++run.techniqueLevel;
    // After a failure techniqueLevel stands at 5, one past the highest level.
    if (run.techniqueLevel > kHighestRaterLevel) return kRatingFailed;
  }
}

void PrintRating(TextScreen& screen, RaterLevel rating, int16_t stepCount) {
  static constexpr const char* kTexts[] = {"rating: easy", "rating: moderate", "rating: difficult",
                                           "rating: very difficult"};
  // Also keeps the index below within 0..3.
  if (rating < 1 || rating > kHighestRaterLevel) return;
  screen.PrintText(kTexts[rating - 1]);
  screen.EndLine();
  if (rating == 1) {
    screen.PrintText("steps=");
    screen.PrintNumber(stepCount);
    screen.EndLine();
  }
}

}  // namespace grid
