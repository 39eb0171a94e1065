#include "common/platform/window_layout.hpp"

#include <gtest/gtest.h>

namespace grid {
namespace {

TEST(WindowLayout, LargestWholeFactorCentredOnBlack) {
  struct Case {
    int width, height, scale, left, top;
  } cases[] = {
      {960, 600, 3, 0, 0},      // the first window
      {1000, 500, 2, 180, 50},  // the height decides
      {1281, 1400, 4, 0, 300},  // the width decides; an odd pixel goes right
      {321, 201, 1, 0, 0},      // an odd pixel goes below
      {3840, 2160, 10, 320, 80},
      {200, 100, 1, -60, -50},  // smaller than the picture: factor 1, clipped round it
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(std::to_string(test.width) + "x" + std::to_string(test.height));
    const WindowLayout layout = LayoutFor(test.width, test.height);
    EXPECT_EQ(layout.scale, test.scale);
    EXPECT_EQ(layout.left, test.left);
    EXPECT_EQ(layout.top, test.top);
  }
}

TEST(WindowLayout, DrawablePixelsMapBackToOneScreenPixel) {
  const WindowLayout layout = LayoutFor(1000, 500);  // factor 2 at (180, 50)
  struct Case {
    int x, y;
    bool inside;
    int screenX, screenY;
  } cases[] = {
      {180, 50, true, 0, 0},      {181, 51, true, 0, 0},   {182, 50, true, 1, 0},
      {819, 449, true, 319, 199}, {179, 50, false, 0, 0},  {180, 49, false, 0, 0},
      {820, 300, false, 0, 0},    {500, 450, false, 0, 0},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(std::to_string(test.x) + "," + std::to_string(test.y));
    const std::optional<ScreenPoint> point = ScreenPixelAt(layout, test.x, test.y);
    ASSERT_EQ(point.has_value(), test.inside);
    if (!point) continue;
    EXPECT_EQ(point->x, test.screenX);
    EXPECT_EQ(point->y, test.screenY);
  }
}

}  // namespace
}  // namespace grid
