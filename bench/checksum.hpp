#pragma once

#include <cstdint>
#include <string_view>

#include "common/model.hpp"

namespace grid {

// A 64-bit FNV-1a checksum. Values go in as fixed-width little-endian bytes, so the
// result is the same on every compiler and build type.
class Checksum {
 public:
  void AddByte(uint8_t byte) {
    value_ ^= byte;
    value_ *= kPrime;
  }
  void AddInt(int64_t v) {
    const auto bits = static_cast<uint64_t>(v);
    for (int i = 0; i < 8; ++i) AddByte(static_cast<uint8_t>(bits >> (8 * i)));
  }
  void AddText(std::string_view text) {
    AddInt(static_cast<int64_t>(text.size()));
    for (const char ch : text) AddByte(static_cast<uint8_t>(ch));
  }
  void AddGrid(const Grid& grid) {
    for (int r = 0; r < 9; ++r) {
      for (int c = 0; c < 9; ++c) AddByte(static_cast<uint8_t>(grid.cell[r][c]));
    }
  }
  // Both the assignment plane and every candidate flag.
  void AddCube(const CandidateCube& cube) {
    for (int r = 0; r < 9; ++r) {
      for (int c = 0; c < 9; ++c) {
        AddByte(static_cast<uint8_t>(cube.assigned[r][c]));
        AddByte(static_cast<uint8_t>(cube.mask[r][c] & 0xFF));
        AddByte(static_cast<uint8_t>(cube.mask[r][c] >> 8));
      }
    }
  }
  uint64_t value() const { return value_; }

 private:
  static constexpr uint64_t kOffset = 0xcbf29ce484222325ULL;
  static constexpr uint64_t kPrime = 0x100000001b3ULL;
  uint64_t value_ = kOffset;
};

}  // namespace grid
