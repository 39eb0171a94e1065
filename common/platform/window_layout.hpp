#pragma once

#include <algorithm>
#include <optional>

#include "common/platform/graphics.hpp"
#include "common/platform/keyboard.hpp"

namespace grid {

// Where the 320x200 picture stands in a window's drawable area: the largest whole factor
// that fits (at least 1), centred, black around it. Every drawable pixel of the picture
// shows exactly one screen pixel.
struct WindowLayout {
  int scale;
  int left;
  int top;
};

constexpr WindowLayout LayoutFor(int width, int height) {
  const int scale = std::max(1, std::min(width / kGraphicsWidth, height / kGraphicsHeight));
  return {scale, (width - kGraphicsWidth * scale) / 2, (height - kGraphicsHeight * scale) / 2};
}

// The screen pixel shown at drawable pixel (x, y); nothing on the black around the picture.
constexpr std::optional<ScreenPoint> ScreenPixelAt(const WindowLayout& layout, int x, int y) {
  const int left = x - layout.left;
  const int top = y - layout.top;
  if (left < 0 || top < 0) return std::nullopt;
  const ScreenPoint point{left / layout.scale, top / layout.scale};
  if (point.x >= kGraphicsWidth || point.y >= kGraphicsHeight) return std::nullopt;
  return point;
}

}  // namespace grid
