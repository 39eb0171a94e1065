// The programs' own shown puzzles, read back as text by the rating of any puzzle, get the
// ratings the programs showed. Two programs meet in this test, so it stands above them
// rather than in either one.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "common/puzzle_formats.hpp"
#include "common/run_time_error.hpp"
#include "programs/gridmake/gridmake.hpp"
#include "programs/gridrate/gridrate.hpp"
#include "programs/gridrate/rate_mode.hpp"
#include "rater/rating.hpp"
#include "tests/support/scripted_keyboard.hpp"

namespace grid {
namespace {

// The first record the reader finds in `text`.
Grid ReadBack(const std::string& text) {
  std::FILE* in = std::tmpfile();
  std::fwrite(text.data(), 1, text.size(), in);
  std::rewind(in);
  PuzzleReader reader(in);
  const auto record = reader.Next();
  std::fclose(in);
  EXPECT_TRUE(record.has_value() && record->good()) << (record ? record->problem : "nothing");
  return record ? record->grid : Grid{};
}

// The lines of the screen from `first` to `last`, as a file of them would hold them.
std::string ScreenLines(const TextScreen& screen, int first, int last) {
  std::string text;
  for (int row = first; row <= last; ++row) text += screen.RowTrimmed(row) + "\n";
  return text;
}

// A puzzle made by gridmake, shown on its screen and read back from that text, gets the
// stars gridmake gave it.
TEST(ReadBack, GridmakePuzzlesReadBackWithTheirStars) {
  for (int key = 1; key <= 4; ++key) {
    for (uint64_t seed = 1; seed <= 2; ++seed) {
      SCOPED_TRACE(std::to_string(key) + " " + std::to_string(seed));
      TextScreen screen(25, 80);
      Random random(seed);
      GeneratorRun run;
      const GeneratedPuzzle puzzle = MakePuzzle(screen, random, key, run);
      screen.ClearScreen();
      ShowPuzzle(screen, puzzle.grid, puzzle.rating);
      const Grid shown = ReadBack(ScreenLines(screen, 2, 14));
      EXPECT_EQ(shown, puzzle.grid);
      const PuzzleRating rating = RateAnyPuzzle(shown);
      EXPECT_EQ(rating.solutions, 1);
      EXPECT_EQ(rating.stars, puzzle.rating);
    }
  }
}

// The same for gridrate: its shown grid reads back with its rating and steps.
TEST(ReadBack, GridratePuzzlesReadBackWithTheirRating) {
  for (uint64_t seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE(seed);
    TextScreen screen(25, 80);
    ScriptedKeyboard keyboard("n");
    std::string fileName;
    try {
      RunGridrate(screen, keyboard, seed, fileName);
    } catch (const ProgramEnd&) {
    }
    const Grid shown = ReadBack(ScreenLines(screen, 2, 14));
    const PuzzleRating rating = RateAnyPuzzle(shown);
    EXPECT_EQ(rating.solutions, 1);
    EXPECT_EQ(screen.RowTrimmed(15), std::string("rating: ") + RatingWord(rating.rating));
    if (rating.rating == 1) {
      EXPECT_EQ(screen.RowTrimmed(16), "steps= " + std::to_string(rating.steps));
    }
  }
}

}  // namespace
}  // namespace grid
