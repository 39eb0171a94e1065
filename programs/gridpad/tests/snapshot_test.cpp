// The snapshot draws what the window shows: the same screen as a load through the dialog
// followed by the same keys, pixel for pixel, at any scale.
#include "programs/gridpad/snapshot.hpp"

#include <gtest/gtest.h>

#include <string>

#include "common/handlers.hpp"
#include "common/platform/graphics_text.hpp"
#include "common/platform/lifecycle.hpp"
#include "common/platform/png.hpp"
#include "common/puzzle_file.hpp"
#include "programs/gridpad/gridpad.hpp"
#include "programs/gridpad/open_puzzle.hpp"
#include "tests/support/cube_text.hpp"
#include "tests/support/sample_grids.hpp"
#include "tests/support/scripted_keyboard.hpp"
#include "tests/support/temp_folder.hpp"

namespace grid {
namespace {

using testing::GridFromString;

// The screen after loading p.txt through the dialog and typing `keys`.
struct DialogRun {
  // Declared ahead of layer because members are initialised in declaration order and layer is
  // built from this screen.
  GraphicsScreen graphics;
  TextScreen text{kGraphicsTextRows, kGraphicsTextColumns};
  GraphicsText layer{graphics};
  PlayerState state;

  explicit DialogRun(const std::string& keys) {
    text.SetOutput(&layer);
    // The script answers 'y', types "p" and Enter for the file name, and then plays the keys under
    // test. A test must therefore have written p.txt before it builds a DialogRun.
    ScriptedKeyboard keyboard("yp\r" + keys);
    RunProgram(
        "gridpad",
        [&] {
          RunGridpad(PadConsole{graphics, text, keyboard}, state);
        },
        [&](const RunTimeError& error) {
          GridpadHandler(error.number(), text, keyboard, state.fileName);
        });
  }
};

// Scans row by row from the top and stops at the first mismatch, giving its position as "(x, y)",
// so a failed comparison prints where the two screens part. Equal screens give a default-built
// string.
std::string FirstDifference(const GraphicsScreen& a, const GraphicsScreen& b) {
  for (int y = 0; y < kGraphicsHeight; ++y) {
    for (int x = 0; x < kGraphicsWidth; ++x) {
      if (a.Pixel(x, y) != b.Pixel(x, y)) {
        std::string where = "(";
        where += std::to_string(x);
        where += ", ";
        where += std::to_string(y);
        where += ')';
        return where;
      }
    }
  }
  return {};
}

class SnapshotTest : public testing::InTempFolder {};

TEST_F(SnapshotTest, EqualsTheScreenAfterALoadAndTheSameKeys) {
  std::string repeated = grid::testing::kSamplePuzzle;
  // Only the copy is changed, so the other cases keep the sample puzzle as it is.
  repeated[2] = '5';  // shows "Fatal"
  struct Case {
    const char* name;
    std::string puzzle;
    std::string keys;
  };
  const Case cases[] = {
      {"no keys", grid::testing::kSamplePuzzle, ""},
      {"moves, an entry, all switches off, a switch", grid::testing::kSamplePuzzle, "kk4majb"},
      {"refused and unknown keys", grid::testing::kSamplePuzzle, "9Z?kkkk"},
      {"a contradiction", repeated, "i"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Grid puzzle = GridFromString(c.puzzle);
    // Written before the DialogRun below, which loads it, and again for each case, since the last
    // case has a different puzzle.
    WritePuzzleFile("p.txt", puzzle);
    const DialogRun expected(c.keys);
    GraphicsScreen snapshot;
    DrawSnapshot(puzzle, c.keys, snapshot);
    EXPECT_EQ(FirstDifference(snapshot, expected.graphics), "");
  }
}

TEST_F(SnapshotTest, WritesAScaledPicture) {
  const Grid puzzle = GridFromString(grid::testing::kSamplePuzzle);
  WriteSnapshot(puzzle, "kk4", 2, "out.png");
  GraphicsScreen screen;
  DrawSnapshot(puzzle, "kk4", screen);
  const RgbImage image = ReadPng("out.png");
  // At scale 2 a 320 by 200 screen becomes 640 by 400. These are ASSERTs so that a picture of the
  // wrong size ends the test before the loops read pixels by position.
  ASSERT_EQ(image.width, 640);
  ASSERT_EQ(image.height, 400);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Integer division maps each 2 by 2 block of the picture to one screen pixel: x of 6 and 7
      // both read column 3.
      ASSERT_EQ(image.At(x, y), kPalette[static_cast<size_t>(screen.Pixel(x / 2, y / 2))])
          << x << "," << y;
    }
  }
  EXPECT_FALSE(IsSnapshotKey('e'));
  EXPECT_TRUE(IsSnapshotKey('#'));
}

TEST_F(SnapshotTest, PuzzleArgumentsNameAFileAndAPuzzle) {
  // A file whose whole name is "odd:2" exists here, so the case below expects that name with
  // puzzle 1, not puzzle 2 of a file "odd".
  testing::WriteBytes("odd:2", "x");
  struct Case {
    const char* text;
    bool valid;
    const char* file;
    long long n;
  };
  // A suffix that is no number, as in "a:b", stays part of the file name, and the puzzle number is
  // then 1. A number of 0 is refused, and so is one of twenty nines, which does not fit in a long
  // long.
  const Case cases[] = {
      {"p.txt", true, "p.txt", 1}, {"p.txt:12", true, "p.txt", 12},
      {"odd:2", true, "odd:2", 1}, {"a:b", true, "a:b", 1},
      {"p.txt:0", false, "", 0},   {"", false, "", 0},
      {"c:\\x", true, "c:\\x", 1}, {"p:99999999999999999999", false, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto argument = ParsePuzzleArgument(c.text);
    ASSERT_EQ(argument.has_value(), c.valid);
    // A refused argument holds no value, so the fields below must not be read.
    if (!c.valid) continue;
    EXPECT_EQ(argument->file, c.file);
    EXPECT_EQ(argument->n, c.n);
  }
}

}  // namespace
}  // namespace grid
