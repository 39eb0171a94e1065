#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/platform/graphics.hpp"

namespace grid {

// A snapshot of the screen as an 8-bit palette PNG with the standard sixteen colours,
// each pixel a `scale` x `scale` square (as a window at that scale shows it).
// A file that cannot be written throws std::runtime_error.
void WritePng(const GraphicsScreen& screen, const std::string& path, int scale = 1);

// Any PNG as 8-bit RGB, row-major (three bytes per pixel, alpha dropped over black).
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
  uint32_t At(int x, int y) const;  // 0xRRGGBB
};
// A file that is missing or not a PNG throws std::runtime_error.
RgbImage ReadPng(const std::string& path);

}  // namespace grid
