/*
 * Tests how gridrate rates single puzzles: which grids RateAnyPuzzle rates at all, whether its
 * ratings agree with a data file, and how a result becomes text. The solver under tests/support
 * supplies the expected solution and solution count. The resulting PuzzleRating feeds
 * RatingRecordLine, while PrintRating is held to the words of RatingWord.
 */
#include "programs/gridrate/rate_mode.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "common/puzzle_formats.hpp"
#include "common/puzzle_text.hpp"
#include "common/run_time_error.hpp"
#include "programs/gridrate/gridrate.hpp"
#include "rater/rating.hpp"
#include "tests/support/cube_text.hpp"
#include "tests/support/sample_grids.hpp"
#include "tests/support/scripted_keyboard.hpp"
#include "tests/support/solution_count.hpp"

namespace grid {
namespace {

using testing::GridFromString;

TEST(RateMode, SolutionCountsAndOnlyUniquePuzzlesAreRated) {
  // Cell r1c9 sees 1 to 8 in its row and the 9 below it in its column. The 18 characters written
  // out plus 63 dots make 81.
  std::string noSolution = "12345678.........9" + std::string(63, '.');
  struct Case {
    const char* name;
    std::string cells;
    int solutions;
  };
  const Case cases[] = {
      {"none: the last cell of row 1 can hold no digit", noSolution, 0},
      {"one", grid::testing::kSamplePuzzle, 1},
      {"several: the empty grid", std::string(81, '.'), 2},
      {"several: a rectangle of two digits left open",
       "534..8912672195348198342567859..1423426853791713924856961537284287419635345286179", 2},
      {"one, already solved", grid::testing::kSampleSolution, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Grid givens = GridFromString(c.cells);
    // Capped at 2, which stands for two or more; the support solver checks the table apart from
    // RateAnyPuzzle.
    ASSERT_EQ(std::min(testing::CountSolutions(givens), 2), c.solutions);
    const PuzzleRating rating = RateAnyPuzzle(givens);
    EXPECT_EQ(rating.solutions, c.solutions);
    if (c.solutions == 1) {
      EXPECT_EQ(rating.solution, testing::SolveGrid(givens));
      EXPECT_NE(rating.rating, 0);
      EXPECT_NE(rating.stars, 0);
    } else {
      EXPECT_EQ(rating.rating, 0);
      EXPECT_EQ(rating.stars, 0);
      const std::string line = RatingRecordLine(givens, rating, true);
      const std::string fields = std::string("\t")
                                     .append(std::to_string(c.solutions))
                                     .append("\tunrated\t-\t-\tunrated\t-");
      // With two solutions the fields are 2, unrated, -, -, unrated, -. The last dash fills the
      // solution column although the solution was asked for.
      EXPECT_EQ(line.substr(81), fields);
    }
  }
}

TEST(RateMode, KnownRatingsAndStepCounts) {
  std::ifstream in(std::string(GRID_TEST_DATA_DIR) + "/rated_puzzles.txt");
  std::string line;
  int seen = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    SCOPED_TRACE(line);
    const PuzzleRating rating = RateAnyPuzzle(GridFromString(line.substr(0, 81)));
    EXPECT_EQ(rating.solutions, 1);
    EXPECT_EQ(rating.rating, line[82] - '0');
    // The search starts at the rating digit, index 82, so a comma at 81 is not taken for the one
    // before the step count.
    const size_t comma = line.find(',', 82);
    if (comma != std::string::npos && rating.rating == 1) {
      EXPECT_EQ(rating.steps, std::stoi(line.substr(comma + 1)));
    }
    ++seen;
  }
  // A missing data file would skip the loop and pass; this floor makes it fail.
  EXPECT_GT(seen, 10);
}

TEST(RateMode, RecordLineAndWords) {
  const Grid givens = GridFromString(grid::testing::kSamplePuzzle);
  const PuzzleRating rating = RateAnyPuzzle(givens);
  ASSERT_EQ(rating.rating, 1);
  EXPECT_EQ(RatingRecordLine(givens, rating, false), PuzzleLine(givens) + "\t1\t1\teasy\t" +
                                                         std::to_string(rating.steps) + "\t" +
                                                         std::to_string(rating.stars));
  EXPECT_EQ(
      RatingRecordLine(givens, rating, true).substr(RatingRecordLine(givens, rating, false).size()),
      "\t" + std::string(grid::testing::kSampleSolution));
  // The words are those gridrate prints after "rating: ".
  for (int16_t r = 1; r <= 4; ++r) {
    // A new screen for each rating keeps its line in row 1; rating 1 also prints a steps line,
    // which is not read here.
    TextScreen screen(25, 80);
    PrintRating(screen, r, 3);
    EXPECT_EQ(screen.RowTrimmed(1), std::string("rating: ") + RatingWord(r));
  }
  EXPECT_STREQ(RatingWord(0), "unrated");
}

}  // namespace
}  // namespace grid
