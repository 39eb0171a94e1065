#include "generator/filling.hpp"

namespace grid::filling_detail {

bool HasEmptyCell(const CandidateCube& cube) {
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      if (cube.mask[r][c] == 0) return true;
    }
  }
  return false;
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
