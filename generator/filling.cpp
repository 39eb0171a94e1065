#include "generator/filling.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace grid::filling_detail {

// Eight cells to a vector instead of a branch per cell: the trials ask after every step.
bool HasEmptyCell(const CandidateCube& cube) {
  using Lanes = uint16_t __attribute__((vector_size(16)));
  static_assert(sizeof cube.mask == 81 * sizeof(Mask) && sizeof(Mask) == sizeof(uint16_t));
  const auto* masks = reinterpret_cast<const unsigned char*>(cube.mask);
  Lanes empty = {};
  for (size_t k = 0; k < 10; ++k) {
    Lanes m;
    std::memcpy(&m, masks + sizeof m * k, sizeof m);
    empty |= reinterpret_cast<Lanes>(m == 0);
  }
  using Halves = uint64_t __attribute__((vector_size(16)));
  const Halves h = reinterpret_cast<Halves>(empty);
  return (h[0] | h[1]) != 0 || cube.mask[8][8] == 0;
}

bool HasOpenCell(const CandidateCube& cube) {
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      if (cube.assigned[r][c] == 0) return true;
    }
  }
  return false;
}

}  // namespace grid::filling_detail
