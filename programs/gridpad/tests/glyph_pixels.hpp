#pragma once

#include <string>

#include "common/platform/graphics.hpp"

namespace grid::testing {

// The digit glyphs as they must look on the screen, drawn by hand: '#' is a lit pixel.
// Small glyphs are 5x5 around their centre; big glyphs 5 wide and 6 high, left of and below
// their top-right anchor.
inline const char* const kSmallGlyphPixels[10] = {
    ".........................", "...#....#....#....#....#.", "#####....#######....#####",
    "#####....######....######", "#...##...######....#....#", "######....#####....######",
    "######....######...######", "#####....#....#....#....#", "######...#######...######",
    "######...######....######",
};
inline const char* const kBigGlyphPixels[10] = {
    "..............................", "....#....#....#....#....#....#",
    "#####....#######....#....#####", "#####....######....#....######",
    "#...##...######....#....#....#", "######....#####....#....######",
    "######....######...##...######", "#####....#....#....#....#....#",
    "######...#######...##...######", "######...######....#....######",
};

// Describes how the 5-wide area starting at (left, top) differs from `pattern` drawn in
// `colour` over black; empty when it matches.
inline std::string AreaMismatch(const GraphicsScreen& screen, int left, int top, int height,
                                const char* pattern, int colour) {
  std::string mismatch;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < 5; ++x) {
      const int expected = pattern[5 * y + x] == '#' ? colour : 0;
      const int shown = screen.Pixel(left + x, top + y);
      if (shown != expected) {
        // Appended piece by piece: a chain of operator+ draws a false -Wrestrict at -O3.
        mismatch += '(';
        mismatch += std::to_string(left + x);
        mismatch += ',';
        mismatch += std::to_string(top + y);
        mismatch += ") shows ";
        mismatch += std::to_string(shown);
        mismatch += " not ";
        mismatch += std::to_string(expected);
        mismatch += "; ";
      }
    }
  }
  return mismatch;
}

// Small glyph d (0 = nothing) centred at (x, y) in `colour`.
inline std::string SmallGlyphMismatch(const GraphicsScreen& screen, int x, int y, int d,
                                      int colour = 1) {
  return AreaMismatch(screen, x - 2, y - 2, 5, kSmallGlyphPixels[d], colour);
}

// Big glyph d (0 = blank) anchored at (x, y) in colour 7.
inline std::string BigGlyphMismatch(const GraphicsScreen& screen, int x, int y, int d) {
  return AreaMismatch(screen, x - 4, y, 6, kBigGlyphPixels[d], 7);
}

}  // namespace grid::testing
