/*
 * Checks DrawPath, which walks the Pen along a string of move and colour commands. A colour-0
 * circle of radius 0 usually places the Pen first, because it moves it without lighting a pixel.
 * Position and path colour both outlast a string, so later strings carry on from where earlier
 * ones stopped. A malformed string must fail as a whole, before it changes pixels, Pen or colour.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/platform/graphics.hpp"
#include "common/platform/tests/graphics_test_picture.hpp"
#include "common/run_time_error.hpp"

namespace grid {
namespace {

// Each path runs from the Pen at (2, 1) in colour 15 on a blank 8x6 corner.
TEST(GraphicsPathTest, DrawsMovesAndColours) {
  struct Case {
    const char* name;
    const char* path;
    const char* picture;
    int penX, penY;
  };
  // The prefix b blanks only the command it stands before. In "br3d1bd2l2" the Pen goes unseen
  // from (2, 1) to (5, 1), draws down to (5, 2), goes unseen to (5, 4) and draws left to (3, 4).
  const Case cases[] = {
      {"a count draws count+1 pixels", "r3",
       "........\n..FFFF..\n........\n........\n........\n........\n", 5, 1},
      {"a missing count is one", "rd",
       "........\n..FF....\n...F....\n........\n........\n........\n", 3, 2},
      {"blind moves draw nothing", "br3d1bd2l2",
       "........\n.....F..\n.....F..\n........\n...FFF..\n........\n", 3, 4},
      {"colour changes inside a string", "c2r2c4d2",
       "........\n..224...\n....4...\n....4...\n........\n........\n", 4, 3},
      {"either case, separators between commands", "C1R2, D2;L2 u1",
       "........\n..111...\n..1.1...\n..111...\n........\n........\n", 2, 2},
      {"up and left from the Pen", "u1l2",
       "FFF.....\n..F.....\n........\n........\n........\n........\n", 0, 0},
      {"zero count is the Pen's pixel", "br4r0",
       "........\n......F.\n........\n........\n........\n........\n", 6, 1},
      {"the empty string", "", "........\n........\n........\n........\n........\n........\n", 2,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GraphicsScreen screen;
    screen.SetGraphicsMode();
    // The colour given here is for the circle alone; the path still draws in 15, as the F pixels
    // show.
    screen.DrawCircle(2, 1, 0, 0);
    screen.DrawPath(c.path);
    EXPECT_EQ(Picture(screen, 0, 0, 8, 6), c.picture);
    EXPECT_EQ(screen.pen().x, c.penX);
    EXPECT_EQ(screen.pen().y, c.penY);
  }
}

TEST(GraphicsPathTest, PenColourLastsIntoLaterStrings) {
  GraphicsScreen screen;
  screen.DrawCircle(0, 0, 0, 0);
  screen.DrawPath("c2br1");
  screen.DrawPath("r2");
  EXPECT_EQ(Picture(screen, 0, 0, 4, 1), ".222\n");
  EXPECT_EQ(screen.pen().colour, 2);
}

TEST(GraphicsPathTest, PathsLeaveTheScreenAndComeBack) {
  GraphicsScreen screen;
  screen.DrawCircle(1, 0, 0, 0);
  // The Pen goes from (1, 0) up to (1, -3), right to (4, -3) and down to (4, 1). Only (1, 0), (4,
  // 0) and (4, 1) are visible.
  screen.DrawPath("c5u3r3d4");
  EXPECT_EQ(Picture(screen, 0, 0, 5, 2), ".5..5\n....5\n");
  EXPECT_EQ(screen.pen().y, 1);
}

// The whole big-digit sequence: blank the 5x6 area, walk back over it in colour 0, then
// the glyph of 4 from its top-right anchor (8, 1); it ends back on the anchor.
TEST(GraphicsPathTest, BigDigitFromItsAnchor) {
  GraphicsScreen screen;
  screen.FillBox(0, 0, 10, 8, 8);
  screen.DrawCircle(8, 1, 0, 0);
  screen.FillBoxRelative(0, 0, -4, 5, 0);
  // The fill left the Pen at (4, 6), so r4u5 leads along the bottom and up the right side to (8,
  // 1).
  screen.DrawPath("c0r4u5c7");
  // The corners are (4, 1), (4, 3), (8, 3) and (8, 6), then u5 retraces the right side to the
  // anchor.
  screen.DrawPath("bl4d2r4d3u5");
  EXPECT_EQ(Picture(screen, 3, 0, 7, 8),
            "8888888\n"
            "87...78\n"
            "87...78\n"
            "8777778\n"
            "8....78\n"
            "8....78\n"
            "8....78\n"
            "8888888\n");
  EXPECT_EQ(screen.pen().x, 8);
  EXPECT_EQ(screen.pen().y, 1);
}

TEST(GraphicsPathTest, BadStringsAreIllegalAndDrawNothing) {
  const char* bad[] = {"x", "r2z", "b", "bc1", "bb2", "c", "c16", "r2-1", "d1\t", "u2 3"};
  for (const char* path : bad) {
    SCOPED_TRACE(path);
    GraphicsScreen screen;
    screen.DrawCircle(10, 10, 0, 0);
    // A colour set beforehand lets the check below notice a bad string that changed it.
    screen.DrawPath("c3");
    try {
      // The valid r5 in front would light pixels if commands were carried out before the whole
      // string was checked.
      screen.DrawPath(std::string("r5") + path);
      FAIL() << "no error";
    } catch (const RunTimeError& error) {
      EXPECT_EQ(error.number(), ErrorNumber::kIllegalArgument);
    }
    EXPECT_EQ(CountLit(screen), 0);
    EXPECT_EQ(screen.pen().x, 10);
    EXPECT_EQ(screen.pen().colour, 3);
  }
}

TEST(GraphicsPathTest, CountsBeyondSixteenBitsAreOverflow) {
  // The first count is too large by itself. In the second string each count fits, but together
  // they take the Pen below -32768.
  for (const char* path : {"r40000", "bl30000l30000"}) {
    SCOPED_TRACE(path);
    GraphicsScreen screen;
    try {
      screen.DrawPath(path);
      FAIL() << "no error";
    } catch (const RunTimeError& error) {
      EXPECT_EQ(error.number(), ErrorNumber::kOverflow);
    }
  }
}

}  // namespace
}  // namespace grid
