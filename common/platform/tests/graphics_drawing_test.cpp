/*
 * Checks how GraphicsScreen draws lines, boxes and circles, how it clears, and where each call
 * leaves the Pen. The tests start from new screens, which they rely on being blank, and read the
 * result back through Pixel, Picture and CountLit. The Pen is state that one call hands to the
 * next: a line or box leaves it on the second point given, a circle on its centre, and the
 * relative calls measure from it. Clipping affects pixels only, so the Pen may lie off the screen.
 * Bad colours and too large coordinates surface as a RunTimeError, told apart by its number.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "common/platform/graphics.hpp"
#include "common/platform/tests/graphics_test_picture.hpp"
#include "common/run_time_error.hpp"

namespace grid {
namespace {

TEST(GraphicsLineTest, IncludesBothEndPointsAndMovesThePen) {
  struct Case {
    const char* name;
    int x1, y1, x2, y2;
  };
  // The expected count follows from the longer axis: the steep line spans 3 columns and 10 rows
  // and so lights 11 pixels, while the single point has no span and lights 1.
  const Case cases[] = {
      {"horizontal", 10, 10, 20, 10},     {"vertical", 5, 30, 5, 7},
      {"diagonal", 0, 0, 9, 9},           {"steep", 40, 50, 43, 60},
      {"flat backwards", 90, 20, 60, 25}, {"single point", 7, 7, 7, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GraphicsScreen screen;
    screen.DrawLine(c.x1, c.y1, c.x2, c.y2, 9);
    EXPECT_EQ(screen.Pixel(c.x1, c.y1), 9);
    EXPECT_EQ(screen.Pixel(c.x2, c.y2), 9);
    // One pixel per step along the longer axis, no gaps and no doubles.
    EXPECT_EQ(CountLit(screen), std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1)) + 1);
    EXPECT_EQ(screen.pen().x, c.x2);
    EXPECT_EQ(screen.pen().y, c.y2);
  }
}

TEST(GraphicsLineTest, SlantedLineSteps) {
  GraphicsScreen screen;
  // The row is the column divided by three, rounded to the nearest: column 1 gives 0.33 and stays
  // in row 0, column 2 gives 0.67 and goes to row 1, column 5 gives 1.67 and goes to row 2.
  screen.DrawLine(0, 0, 6, 2, 4);
  EXPECT_EQ(Picture(screen, 0, 0, 7, 3),
            "44.....\n"
            "..444..\n"
            ".....44\n");
}

TEST(GraphicsLineTest, ClipsAtEveryEdgeWithTheSamePixels) {
  GraphicsScreen screen;
  screen.DrawLine(-10, -10, 10, 10, 2);  // enters at the top-left corner
  // The line has 21 points, from -10 to 10 on both axes, and the 11 from 0 to 10 are visible.
  EXPECT_EQ(CountLit(screen), 11);
  EXPECT_EQ(screen.Pixel(0, 0), 2);
  EXPECT_EQ(screen.Pixel(10, 10), 2);

  GraphicsScreen edge;
  edge.DrawLine(310, 195, 330, 195, 2);  // leaves on the right
  // Columns 310 to 319 remain of 310 to 330, as the last column is 319.
  EXPECT_EQ(CountLit(edge), 10);
  EXPECT_EQ(edge.Pixel(319, 195), 2);

  GraphicsScreen off;
  off.DrawLine(-50, 300, 400, 300, 2);  // wholly below the screen
  EXPECT_EQ(CountLit(off), 0);
  // The Pen takes the unclipped end point although no pixel was lit; later relative drawing
  // depends on that.
  EXPECT_EQ(off.pen().x, 400);
  EXPECT_EQ(off.pen().y, 300);
}

TEST(GraphicsLineTest, CoordinatesBeyondSixteenBitsAreOverflow) {
  GraphicsScreen screen;
  try {
    // 40000 is above 32767, the largest signed 16-bit value, so this is an error and not a line
    // clipped at the right edge.
    screen.DrawLine(0, 0, 40000, 0, 1);
    FAIL() << "no error";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.number(), ErrorNumber::kOverflow);
  }
}

TEST(GraphicsLineTest, RealCoordinatesRoundHalvesToEven) {
  struct Case {
    double x;
    int pixel;
  };
  // A half goes to the even neighbour, so 1.5 and 2.5 both give 2, and -0.5 gives 0. Adding the
  // even number 10 for the row keeps the parity, so 2.5 and 12.5 both round down, to 2 and 12.
  const Case cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {2.49, 2}, {2.51, 3}, {-0.5, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    GraphicsScreen screen;
    // Both ends are the same point, so exactly one pixel shows where the rounding went.
    screen.DrawLine(c.x, c.x + 10, c.x, c.x + 10, 15);
    EXPECT_EQ(screen.Pixel(c.pixel, c.pixel + 10), 15);
    EXPECT_EQ(CountLit(screen), 1);
    EXPECT_EQ(screen.pen().x, c.pixel);
  }
}

TEST(GraphicsBoxTest, OutlineHasItsCornersAndAnEmptyInside) {
  GraphicsScreen screen;
  screen.DrawBox(5, 4, 1, 1, 7);  // corners in either order
  EXPECT_EQ(Picture(screen, 0, 0, 7, 6),
            ".......\n"
            ".77777.\n"
            ".7...7.\n"
            ".7...7.\n"
            ".77777.\n"
            ".......\n");
  // The corners are sorted for drawing only; the Pen goes to the second corner as given, here the
  // top-left one.
  EXPECT_EQ(screen.pen().x, 1);
  EXPECT_EQ(screen.pen().y, 1);
}

TEST(GraphicsBoxTest, FillIncludesBothCornersAndIsClipped) {
  GraphicsScreen screen;
  screen.FillBox(2, 1, 4, 3, 1);
  EXPECT_EQ(Picture(screen, 0, 0, 6, 5),
            "......\n"
            "..111.\n"
            "..111.\n"
            "..111.\n"
            "......\n");
  // Of this box only columns 317 to 319 and rows 198 to 199 are on the screen, which makes the 6
  // pixels added to the 9 of the first box.
  screen.FillBox(330, 210, 317, 198, 12);
  EXPECT_EQ(Picture(screen, 316, 197, 4, 3),
            "....\n"
            ".CCC\n"
            ".CCC\n");
  EXPECT_EQ(CountLit(screen), 9 + 6);
  EXPECT_EQ(screen.pen().x, 317);
  EXPECT_EQ(screen.pen().y, 198);
}

// The blanking step of a big digit: a single pixel puts the Pen on the anchor, then the
// relative fill covers the 5x6 area to its lower left.
TEST(GraphicsBoxTest, RelativeFillFromThePen) {
  GraphicsScreen screen;
  screen.FillBox(0, 0, 12, 12, 8);
  screen.DrawCircle(8, 2, 0, 0);
  // The Pen is at (8, 2), so the corners are (8, 2) and (8 - 4, 2 + 5) = (4, 7). Both are
  // included, which gives 5 columns and 6 rows.
  screen.FillBoxRelative(0, 0, -4, 5, 0);
  EXPECT_EQ(Picture(screen, 2, 1, 9, 8),
            "888888888\n"
            "88.....88\n"
            "88.....88\n"
            "88.....88\n"
            "88.....88\n"
            "88.....88\n"
            "88.....88\n"
            "888888888\n");
  EXPECT_EQ(screen.pen().x, 4);
  EXPECT_EQ(screen.pen().y, 7);

  // Non-zero first offset: the second corner is measured from the first.
  screen.DrawBoxRelative(10, 1, 2, 2, 3);  // from (14, 8) to (16, 10)
  EXPECT_EQ(screen.Pixel(14, 8), 3);
  EXPECT_EQ(screen.Pixel(16, 10), 3);
  // The middle was blanked by the fill above and must stay so, since the relative box draws just
  // its outline.
  EXPECT_EQ(screen.Pixel(15, 9), 0);
  EXPECT_EQ(screen.pen().x, 16);
  screen.DrawLineRelative(-1, 0, 0, -3, 5);  // from (15, 10) to (15, 7)
  EXPECT_EQ(screen.Pixel(15, 7), 5);
  EXPECT_EQ(screen.pen().y, 7);
}

TEST(GraphicsCircleTest, RadiusZeroIsOnePixelAndThePenIsTheCentre) {
  GraphicsScreen screen;
  screen.DrawCircle(30.4, 40.6, 0, 6);
  EXPECT_EQ(CountLit(screen), 1);
  EXPECT_EQ(screen.Pixel(30, 41), 6);
  EXPECT_EQ(screen.pen().x, 30);
  EXPECT_EQ(screen.pen().y, 41);
}

// The candidate glyphs are redrawn inside their own 5x5 area after this circle.
TEST(GraphicsCircleTest, RadiusTwoStaysInsideTheFiveByFiveArea) {
  GraphicsScreen screen;
  screen.DrawCircle(3, 3, 2, 1);
  EXPECT_EQ(Picture(screen, 0, 0, 7, 7),
            ".......\n"
            "...1...\n"
            ".11.11.\n"
            ".1...1.\n"
            ".11.11.\n"
            "...1...\n"
            ".......\n");
}

TEST(GraphicsCircleTest, IsSqueezedVerticallyAndSymmetric) {
  GraphicsScreen screen;
  // The centre at 100 makes the mirror image of x simply 200 - x, and the same holds for y.
  screen.DrawCircle(100, 100, 30, 15);
  // The limits start outside the screen on the wrong side, so the first lit pixel replaces all
  // four.
  int left = 320, right = -1, top = 200, bottom = -1;
  for (int y = 0; y < kGraphicsHeight; ++y) {
    for (int x = 0; x < kGraphicsWidth; ++x) {
      if (screen.Pixel(x, y) == 0) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
      EXPECT_EQ(screen.Pixel(200 - x, y), 15);
      EXPECT_EQ(screen.Pixel(x, 200 - y), 15);
    }
  }
  EXPECT_EQ(left, 70);
  EXPECT_EQ(right, 130);
  // The radius of 30 holds across; vertically it shrinks to 25, five sixths of it, so the rows run
  // from 75 to 125.
  EXPECT_EQ(top, 75);
  EXPECT_EQ(bottom, 125);
  EXPECT_EQ(screen.Pixel(100, 100), 0);

  GraphicsScreen clipped;  // mostly off the screen: only the visible arc
  // The centre is 20 columns left of the screen and the radius 25, so the circle reaches column 5
  // at most.
  clipped.DrawCircle(-20, 10, 25, 15);
  EXPECT_GT(CountLit(clipped), 0);
  EXPECT_EQ(clipped.pen().x, -20);
}

TEST(GraphicsScreenTest, ColoursOutsideThePaletteAreIllegal) {
  GraphicsScreen screen;
  // These are the nearest values on either side of the valid range 0 to 15.
  for (int colour : {-1, 16}) {
    SCOPED_TRACE(colour);
    try {
      screen.FillBox(0, 0, 5, 5, colour);
      FAIL() << "no error";
    } catch (const RunTimeError& error) {
      EXPECT_EQ(error.number(), ErrorNumber::kIllegalArgument);
    }
  }
  // The colour is checked before any pixel is written, so a refused fill leaves the screen blank.
  EXPECT_EQ(CountLit(screen), 0);
}

TEST(GraphicsScreenTest, ClearingBlanksEveryPixelAndCountsAsAChange) {
  GraphicsScreen screen;
  screen.FillBox(0, 0, 319, 199, 14);
  screen.DrawLine(0, 0, 3, 3, 2);
  const uint32_t before = screen.changeCount();
  screen.ClearScreen();
  EXPECT_EQ(CountLit(screen), 0);
  EXPECT_GT(screen.changeCount(), before);
  EXPECT_EQ(screen.pen().x, 3);  // the Pen stays

  screen.FillBox(0, 0, 1, 1, 1);
  // Unlike ClearScreen, this also moves the Pen, to the middle of the 320x200 screen.
  screen.SetGraphicsMode();
  EXPECT_EQ(CountLit(screen), 0);
  EXPECT_EQ(screen.pen().x, 160);
  EXPECT_EQ(screen.pen().y, 100);
}

}  // namespace
}  // namespace grid
