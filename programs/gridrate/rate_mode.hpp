#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "common/model.hpp"
#include "generator/removal.hpp"
#include "rater/rating.hpp"

namespace grid {

// What --rate tells of one puzzle from anywhere.
struct PuzzleRating {
  int solutions = 0;   // 0, 1, or 2 for two or more, by an exact search
  Grid solution;       // the solution when it is the only one
  int16_t rating = 0;  // the rater's 1..4 as gridrate rates its own puzzles; 0 unrated
  int16_t steps = 0;   // the rater's StepCount, shown for a rating of 1
  int stars = 0;       // gridmake's 1..5 as gridmake rates its own puzzles; 0 unrated
};

// Counts the solutions and, only when there is exactly one, rates the puzzle by both
// ratings: the rules assume one solution, so a puzzle with none or several is never
// given to them.
PuzzleRating RateAnyPuzzle(const Grid& givens);

// The same with the two ratings given, so that --explain can have them record their paths;
// each is called with the givens and the cube (the rater's also with its run) exactly as
// RateAnyPuzzle calls RateForRater and RateForGenerator.
using RaterRating = std::function<RaterLevel(const Grid&, CandidateCube&, RatingRun&)>;
using GeneratorRating = std::function<GeneratorLevel(const Grid&, CandidateCube&)>;
PuzzleRating RateAnyPuzzleWith(const Grid& givens, const RaterRating& rateRater,
                               const GeneratorRating& rateGenerator);
// RateForRater and RateForGenerator as RateAnyPuzzle calls them.
RaterLevel PlainRaterRating(const Grid& givens, CandidateCube& cube, RatingRun& run);
GeneratorLevel PlainGeneratorRating(const Grid& givens, CandidateCube& cube);

// The rater's word for a rating of 1..4 ("easy" ... "very difficult"), as gridrate
// prints it after "rating: "; "unrated" for anything else.
const char* RatingWord(int rating);

// The record of one rated puzzle for --format line: the cells ("." for empty), the number
// of solutions, the rater's rating, its word, the steps ("-" above rating 1), the stars,
// and with `withSolution` the solution ("-" unless it is unique), separated by tabs.
// Unrated ratings read "unrated".
std::string RatingRecordLine(const Grid& givens, const PuzzleRating& rating, bool withSolution);

}  // namespace grid
