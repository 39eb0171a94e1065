#pragma once

#include <array>
#include <cstdint>

namespace grid {

inline constexpr int kGlyphSize = 8;

// One 8x8 character: eight rows from the top, bit 7 of each row the leftmost pixel.
using Glyph = std::array<uint8_t, kGlyphSize>;

// The glyph of a printable ASCII character (blank to "~"); every other byte is blank.
const Glyph& GlyphOf(char ch);

}  // namespace grid
