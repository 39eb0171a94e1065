#include "programs/gridmake/gridmake.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/platform/keyboard.hpp"
#include "common/platform/text_screen.hpp"
#include "common/puzzle_file.hpp"
#include "common/run_time_error.hpp"
#include "generator/filling.hpp"
#include "generator/tests/generator_fixtures.hpp"
#include "tests/support/solution_count.hpp"
#include "tests/support/temp_folder.hpp"

namespace grid {
namespace {

namespace fs = std::filesystem;

// Runs each test in a fresh temporary folder, so saved files land there.
class GridmakeFlow : public grid::testing::InTempFolder {
 protected:
  // The whole program with these keys; returns the exit status it ended with.
  int Run(TextScreen& screen, std::string_view keys, uint64_t seed, std::string& fileName) {
    ScriptedKeyboard keyboard(keys);
    try {
      RunGridmake(screen, keyboard, seed, fileName);
    } catch (const ProgramEnd& end) {
      return end.exitStatus;
    }
    ADD_FAILURE() << "the flow returned";
    return -1;
  }

  // The same generation on its own: what the run must show.
  static GeneratedPuzzle Expected(int key, uint64_t seed) {
    TextScreen screen(25, 80);
    Random random(seed);
    GeneratorRun run;
    return MakePuzzle(screen, random, key, run);
  }
};

std::string GridLine(const Grid& grid, int r) {
  std::string line = "|";
  for (int c = 0; c < 9; ++c) {
    line += grid(r, c) == 0 ? ' ' : static_cast<char>('0' + grid(r, c));
    if (c % 3 == 2) line += '|';
  }
  return line;
}

TEST_F(GridmakeFlow, EachKeyShowsItsPuzzleAndEndsOnNo) {
  struct Case {
    char key;
    int lowest;
    int highest;
  };
  const Case cases[] = {{'1', 1, 1}, {'2', 2, 2}, {'3', 3, 5}, {'4', 1, 5}};
  for (const Case& test : cases) {
    for (uint64_t seed : {7u, 8u}) {
      SCOPED_TRACE(std::string(1, test.key) + " seed " + std::to_string(seed));
      TextScreen screen(25, 80);
      std::string fileName;
      ASSERT_EQ(Run(screen, std::string(1, test.key) + "n", seed, fileName), 0);
      const GeneratedPuzzle puzzle = Expected(test.key - '0', seed);
      EXPECT_GE(puzzle.rating, test.lowest);
      EXPECT_LE(puzzle.rating, test.highest);

      // Row 1 is "creating puzzle" and any dots; then the grid, the rating, the question.
      EXPECT_EQ(screen.RowTrimmed(1).substr(0, 15), "creating puzzle");
      const char* border = "-------------";
      int row = 2;
      EXPECT_EQ(screen.RowTrimmed(row++), border);
      for (int r = 0; r < 9; ++r) {
        EXPECT_EQ(screen.Row(row).substr(0, 13), GridLine(puzzle.grid, r));
        EXPECT_EQ(screen.RowTrimmed(row++).size(), 13u);
        if (r % 3 == 2) {
          EXPECT_EQ(screen.RowTrimmed(row++), border);
        }
      }
      EXPECT_EQ(screen.RowTrimmed(row++), "");
      EXPECT_EQ(screen.RowTrimmed(row++),
                "rating:" + std::string(static_cast<size_t>(puzzle.rating), '*'));
      EXPECT_EQ(screen.RowTrimmed(row++), "do you want to save this?");
      EXPECT_EQ(screen.RowTrimmed(row), "");
      EXPECT_TRUE(fs::is_empty(folder_.path()));
    }
  }
}

TEST_F(GridmakeFlow, EachKeySavesThePuzzleWithItsRating) {
  for (char key : {'1', '2', '3', '4'}) {
    SCOPED_TRACE(std::string(1, key));
    TextScreen screen(25, 80);
    std::string fileName;
    const std::string name = std::string("key") + key;
    ASSERT_EQ(Run(screen, std::string(1, key) + "y" + name + "\r", 21, fileName), 0);
    EXPECT_EQ(fileName, name + ".txt");
    const GeneratedPuzzle puzzle = Expected(key - '0', 21);

    Grid read;
    ReadPuzzleFile(fileName, read);
    EXPECT_EQ(read, puzzle.grid);
    std::ifstream in(fileName, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(static_cast<int>(bytes.size()), 871 + 3 * puzzle.rating);
    std::string trailer = "\r\nrating: \r\n";
    for (int i = 0; i < puzzle.rating; ++i) trailer += "*\r\n";
    trailer += "}\r\n";
    ASSERT_GE(bytes.size(), trailer.size());
    EXPECT_EQ(bytes.substr(bytes.size() - trailer.size()), trailer);
  }
}

// Only "1" to "4" start a puzzle; other keys leave the menu as it is, and no key at all
// leaves the program waiting (here: the scripted keys run out).
TEST_F(GridmakeFlow, TheMenuIgnoresEveryOtherKey) {
  TextScreen screen(25, 80);
  ScriptedKeyboard keyboard("a5 0\r#");
  keyboard.Press(kKeyLeft);
  std::string fileName;
  EXPECT_THROW(RunGridmake(screen, keyboard, 1, fileName), InputEnded);
  const char* menu[] = {"press:", "1 for an easy puzzle", "2 for a medium puzzle",
                        "3 for a hard puzzle", "4 for a lucky dip"};
  for (int row = 1; row <= 5; ++row) EXPECT_EQ(screen.RowTrimmed(row), menu[row - 1]);
  for (int row = 6; row <= 25; ++row) EXPECT_EQ(screen.RowTrimmed(row), "");
  EXPECT_EQ(screen.cursorRow(), 6);
  EXPECT_EQ(screen.cursorColumn(), 1);

  // The digit after the ignored keys starts the run as if it had come first.
  TextScreen after(25, 80);
  TextScreen direct(25, 80);
  std::string unused;
  ASSERT_EQ(Run(after, "x9\r1n", 4, unused), 0);
  ASSERT_EQ(Run(direct, "1n", 4, unused), 0);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(after.Row(row), direct.Row(row));
}

TEST_F(GridmakeFlow, TheSaveQuestionWaitsForALowerCaseAnswer) {
  TextScreen screen(25, 80);
  std::string fileName;
  ASSERT_EQ(Run(screen, "1YN\rxn", 3, fileName), 0);
  EXPECT_TRUE(fs::is_empty(folder_.path()));
  EXPECT_EQ(fileName, "");
}

// A dot is printed at the start of a retry once 13 rejected retries have gone by since the
// last dot. A seed whose medium attempt is rejected a few times shows the boundary exactly.
TEST_F(GridmakeFlow, ADotFollowsEveryThirteenRejectedRetries) {
  int retries = 0;
  uint64_t seed = 0;
  for (uint64_t s = 1; s <= 60 && (retries == 0 || retries > 12); ++s) {
    TextScreen screen(25, 80);
    Random random(s);
    GeneratorRun run;
    MakePuzzle(screen, random, 2, run);
    retries = run.retryCount;
    seed = s;
  }
  ASSERT_GE(retries, 1);
  ASSERT_LE(retries, 12);
  // Retries start with counts p, p + 1, ... p + retries - 1: the dot needs one of 13.
  for (int preset : {13 - retries, 14 - retries, 13}) {
    SCOPED_TRACE(preset);
    TextScreen screen(25, 80);
    Random random(seed);
    GeneratorRun run;
    run.retryCount = preset;
    const GeneratedPuzzle puzzle = MakePuzzle(screen, random, 2, run);
    EXPECT_EQ(puzzle.rating, 2);
    const bool dot = preset + retries - 1 >= 13;
    EXPECT_EQ(screen.RowTrimmed(1), dot ? "creating puzzle." : "creating puzzle");
  }
  // Easy and lucky dip never retry, so never print a dot.
  for (int key : {1, 4}) {
    TextScreen screen(25, 80);
    Random random(seed);
    GeneratorRun run;
    run.retryCount = 13;
    MakePuzzle(screen, random, key, run);
    EXPECT_EQ(screen.RowTrimmed(1), "creating puzzle");
    EXPECT_EQ(run.retryCount, 13);
  }
}

// A dead end starts the fill over on a cleared screen, drawing on from the same generator:
// the puzzle comes from the next complete fill.
TEST_F(GridmakeFlow, ADeadEndStartsTheFillOverOnAClearedScreen) {
  uint64_t seed = 1;
  for (;; ++seed) {
    Grid grid;
    CandidateCube cube;
    Random random(seed);
    if (!FirstRandomFill(grid, cube, random, kFillPass).complete) break;
    ASSERT_LT(seed, 500u);
  }
  Random twin(seed);
  Grid grid;
  CandidateCube cube;
  int deadEnds = 0;
  while (!FirstRandomFill(grid, cube, twin, kFillPass).complete) ++deadEnds;
  EXPECT_GE(deadEnds, 1);

  TextScreen screen(25, 80);
  Random random(seed);
  GeneratorRun run;
  const GeneratedPuzzle puzzle = MakePuzzle(screen, random, 1, run);
  EXPECT_EQ(screen.RowTrimmed(1), "creating puzzle");
  for (int row = 2; row <= 25; ++row) EXPECT_EQ(screen.RowTrimmed(row), "");
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      if (puzzle.grid(r, c) != 0) {
        EXPECT_EQ(puzzle.grid(r, c), cube.assigned[r][c]);
      }
      if (grid(r, c) == 0) {
        EXPECT_EQ(puzzle.grid(r, c), 0) << "a given the fill never placed";
      }
    }
  }
}

// Properties of many generated puzzles per key: symmetric under the final type, one
// solution, the stars a fresh rating of the givens gives, and the rating the key asks for.
TEST(GridmakeProperties, PuzzlesFitTheirKey) {
  struct Case {
    int key;
    int lowest;
    int highest;
    int runs;
  };
  const Case cases[] = {{1, 1, 1, 60}, {2, 2, 2, 40}, {3, 3, 5, 30}, {4, 1, 5, 40}};
  for (const Case& test : cases) {
    int retried = 0;
    for (int i = 0; i < test.runs; ++i) {
      const uint64_t seed = 1000 + static_cast<uint64_t>(i);
      SCOPED_TRACE("key " + std::to_string(test.key) + " seed " + std::to_string(seed));
      TextScreen screen(25, 80);
      Random random(seed);
      GeneratorRun run;
      const GeneratedPuzzle puzzle = MakePuzzle(screen, random, test.key, run);
      retried += run.retryCount > 0 ? 1 : 0;
      EXPECT_GE(puzzle.rating, test.lowest);
      EXPECT_LE(puzzle.rating, test.highest);
      EXPECT_TRUE(testing_fixtures::IsSymmetric(puzzle.grid, puzzle.type));
      EXPECT_EQ(testing::CountSolutions(puzzle.grid), 1);
      CandidateCube cube;
      EXPECT_EQ(RatePuzzle(puzzle.grid, cube), puzzle.rating);
    }
    if (test.key == 1 || test.key == 4) {
      EXPECT_EQ(retried, 0);
    }
  }
}

// The second-solution check, and the sets it keeps across the retries of one solution,
// only spare the solver work: whole puzzles made with it and without it are the same,
// retries, screen and all.
TEST(GridmakeProperties, TheSolutionCheckChangesNoPuzzle) {
  int retries = 0;
  for (int key : {2, 3, 4}) {
    for (uint64_t seed = 1; seed <= 8; ++seed) {
      SCOPED_TRACE("key " + std::to_string(key) + " seed " + std::to_string(seed));
      TextScreen screens[2] = {TextScreen(25, 80), TextScreen(25, 80)};
      GeneratedPuzzle puzzles[2];
      GeneratorRun runs[2];
      runs[1].check = SolutionCheck::kSolverOnly;
      for (int k = 0; k < 2; ++k) {
        Random random(seed);
        puzzles[k] = MakePuzzle(screens[k], random, key, runs[k]);
      }
      EXPECT_EQ(puzzles[0].grid, puzzles[1].grid);
      EXPECT_EQ(puzzles[0].type, puzzles[1].type);
      EXPECT_EQ(puzzles[0].rating, puzzles[1].rating);
      EXPECT_EQ(runs[0].retryCount, runs[1].retryCount);
      EXPECT_EQ(screens[0].RowTrimmed(1), screens[1].RowTrimmed(1));
      retries += runs[0].retryCount;
    }
  }
  EXPECT_GT(retries, 20);
}

}  // namespace
}  // namespace grid
