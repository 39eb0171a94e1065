#pragma once

#include <string>

#include "common/platform/graphics.hpp"

namespace grid {

// The pixels of a w x h window of the screen at (left, top), one line per pixel row:
// "." for colour 0, else the colour as a hex digit. Off-screen pixels show as " ".
inline std::string Picture(const GraphicsScreen& screen, int left, int top, int width, int height) {
  std::string text;
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) {
      if (x < 0 || x >= kGraphicsWidth || y < 0 || y >= kGraphicsHeight) {
        text += ' ';
        continue;
      }
      const int colour = screen.Pixel(x, y);
      text += colour == 0 ? '.' : "0123456789ABCDEF"[colour];
    }
    text += '\n';
  }
  return text;
}

inline int CountLit(const GraphicsScreen& screen) {
  int count = 0;
  for (int i = 0; i < kGraphicsWidth * kGraphicsHeight; ++i) count += screen.pixels()[i] != 0;
  return count;
}

}  // namespace grid
