#include "common/puzzle_lookup.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "common/dialogs.hpp"
#include "common/puzzle_file.hpp"
#include "common/run_time_error.hpp"
#include "tests/support/cube_text.hpp"
#include "tests/support/sample_grids.hpp"
#include "tests/support/scripted_keyboard.hpp"
#include "tests/support/temp_folder.hpp"

namespace grid {
namespace {

using testing::GridFromString;
using testing::InTempFolder;
using testing::TestData;
using testing::WriteBytes;

constexpr const char* kPuzzle = grid::testing::kSamplePuzzle;
constexpr const char* kSolution = grid::testing::kSampleSolution;

std::string WithoutCr(const std::string& text) {
  std::string out;
  for (char ch : text) {
    if (ch != '\r') out += ch;
  }
  return out;
}

class PuzzleLookupTest : public InTempFolder {};

TEST_F(PuzzleLookupTest, FindsTheNthGoodPuzzle) {
  WriteBytes("many.txt", "# two puzzles and a bad line\n" + std::string(kPuzzle) + "\nbad\n" +
                             kSolution + "\n");
  const PuzzleLookup first = FindPuzzle("many.txt", 1, DigitCheck::kShapeOnly);
  ASSERT_EQ(first.outcome, PuzzleLookup::Outcome::kFound);
  EXPECT_EQ(first.grid, GridFromString(kPuzzle));
  const PuzzleLookup second = FindPuzzle("many.txt", 2, DigitCheck::kShapeOnly);
  ASSERT_EQ(second.outcome, PuzzleLookup::Outcome::kFound);
  EXPECT_EQ(second.grid, GridFromString(kSolution));
}

TEST_F(PuzzleLookupTest, SaysWhyNoPuzzleWasFound) {
  WriteBytes("bad.txt", "\n# nothing good\n12345\n");
  WriteBytes("empty.txt", "# only a comment\n");
  WriteBytes("one.txt", std::string(kPuzzle) + "\n");
  ::mkdir("folder", 0755);
  ASSERT_EQ(::mkfifo("pipe", 0644), 0);
  struct Case {
    const char* name;
    long long n;
    PuzzleLookup::Outcome outcome;
    const char* message;
  };
  const Case cases[] = {
      {"bad.txt", 1, PuzzleLookup::Outcome::kNoSuchPuzzle,
       "bad.txt:3: a grid row has 5 cells, not 9"},
      {"empty.txt", 1, PuzzleLookup::Outcome::kNoSuchPuzzle, "empty.txt: the file holds no puzzle"},
      {"one.txt", 3, PuzzleLookup::Outcome::kNoSuchPuzzle,
       "one.txt: the file holds 1 puzzle, not 3"},
      {"missing.txt", 1, PuzzleLookup::Outcome::kCannotRead,
       "missing.txt: No such file or directory"},
      {"folder", 1, PuzzleLookup::Outcome::kCannotRead, "folder: is a directory"},
      {"pipe", 1, PuzzleLookup::Outcome::kCannotRead, "pipe: is not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PuzzleLookup lookup = FindPuzzle(c.name, c.n, DigitCheck::kShapeOnly);
    EXPECT_EQ(lookup.outcome, c.outcome);
    EXPECT_EQ(lookup.message, c.message);
  }
}

// The dialog reads puzzles from elsewhere too; the suite's own files and anything no
// format takes go to its own reader as before.
TEST_F(PuzzleLookupTest, LoadDialogReadsEveryFormat) {
  WritePuzzleFile("crlf.txt", GridFromString(kPuzzle));
  std::string repeated = kPuzzle;
  repeated[2] = '5';
  WritePuzzleFile("twice.txt", GridFromString(repeated));
  WriteBytes("lf.txt", WithoutCr(TestData("puzzle_rating3.txt")));
  WriteBytes("line.txt", std::string(kPuzzle) + "\n");
  WriteBytes("grid.txt",
             "-------------\n|53 | 7 |   |\n|6  |195|   |\n| 98|   | 6 |\n"
             "-------------\n|8  | 6 |  3|\n|4  |8 3|  1|\n|7  | 2 |  6|\n"
             "-------------\n| 6 |   |28 |\n|   |419|  5|\n|   | 8 | 79|\n"
             "-------------\n");
  struct Case {
    const char* typed;
    std::string grid;
  };
  const Case cases[] = {
      {"crlf", kPuzzle}, {"twice", repeated}, {"lf", kPuzzle}, {"line", kPuzzle}, {"grid", kPuzzle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TextScreen screen(25, 40);
    ScriptedKeyboard keyboard(std::string("y") + c.typed + "\r");
    std::string fileName;
    Grid grid;
    EXPECT_TRUE(LoadDialog(screen, keyboard, fileName, grid));
    EXPECT_EQ(grid, GridFromString(c.grid));
  }
}

TEST_F(PuzzleLookupTest, LoadDialogKeepsItsErrorsForWhatNoFormatTakes) {
  WriteBytes("short.txt", "hello\r\nthere\r\n");
  struct Case {
    const char* typed;
    ErrorNumber number;
  };
  const Case cases[] = {
      {"short", ErrorNumber::kInputPastEnd},
      {"missing", ErrorNumber::kFileNotFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TextScreen screen(25, 40);
    ScriptedKeyboard keyboard(std::string("y") + c.typed + "\r");
    std::string fileName;
    Grid grid;
    try {
      LoadDialog(screen, keyboard, fileName, grid);
      ADD_FAILURE() << "loaded";
    } catch (const RunTimeError& error) {
      EXPECT_EQ(error.number(), c.number);
    }
  }
}

}  // namespace
}  // namespace grid
