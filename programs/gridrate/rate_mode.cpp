/*
 * Counts a puzzle's solutions, rates it when there is exactly one, and formats the outcome as a
 * tab-separated record. RateAnyPuzzle and callers with their own rating callbacks share
 * RateAnyPuzzleWith, which fixes the order: count, rater, generator.
 */
#include "programs/gridrate/rate_mode.hpp"

#include "common/puzzle_formats.hpp"
#include "common/puzzle_text.hpp"
#include "generator/solution_counter.hpp"

namespace grid {

RaterLevel PlainRaterRating(const Grid& givens, CandidateCube& cube, RatingRun& run) {
  return RateForRater(givens, cube, run);
}
GeneratorLevel PlainGeneratorRating(const Grid& givens, CandidateCube& cube) {
  return RateForGenerator(givens, cube);
}

PuzzleRating RateAnyPuzzle(const Grid& givens) {
  return RateAnyPuzzleWith(givens, PlainRaterRating, PlainGeneratorRating);
}

PuzzleRating RateAnyPuzzleWith(const Grid& givens, const RaterRating& rateRater,
                               const GeneratorRating& rateGenerator) {
  PuzzleRating result;
  result.solutions = SolveCounting(givens, result.solution, 2);
  if (result.solutions != 1) {
    // The search may have left a grid here, but solution is kept only for a unique puzzle; the
    // ratings and steps keep their zeros.
    result.solution = Grid{};
    return result;
  }
  // One cube serves both ratings in turn, so the generator's rating receives it as the rater's
  // left it.
  CandidateCube cube;
  RatingRun run;
  result.rating = rateRater(givens, cube, run);
  if (result.rating != kRatingFailed) result.steps = run.stepCount;
  result.stars = rateGenerator(givens, cube);
  return result;
}

const char* RatingWord(int rating) {
  static constexpr const char* kWords[] = {"easy", "moderate", "difficult", "very difficult"};
  // Checked before indexing, as a rating of 0 or 5 would read outside kWords.
  if (rating < 1 || rating > kHighestRaterLevel) return "unrated";
  return kWords[rating - 1];
}

std::string RatingRecordLine(const Grid& givens, const PuzzleRating& rating, bool withSolution) {
  const bool rated = rating.rating != kRatingFailed;
  std::string line = PuzzleLine(givens);
  line += '\t';
  line += std::to_string(rating.solutions);
  line += '\t';
  line += rated ? std::to_string(rating.rating) : "unrated";
  line += '\t';
  line += rated ? RatingWord(rating.rating) : "-";
  line += '\t';
  line += rating.rating == 1 ? std::to_string(rating.steps) : "-";
  line += '\t';
  line += rating.stars != 0 ? std::to_string(rating.stars) : "unrated";
  if (withSolution) {
    line += '\t';
    line += rating.solutions == 1 ? PuzzleLine(rating.solution) : "-";
  }
  return line;
}

}  // namespace grid
