#include "common/model.hpp"

#include <cstring>
#include <utility>

namespace grid {

void ResetCube(CandidateCube& cube) {
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      cube.assigned[r][c] = 0;
      cube.mask[r][c] = kAllDigits;
    }
  }
}

void ClearModel(Grid& grid, CandidateCube& cube) {
  ResetCube(cube);
  grid = Grid{};
}

// No check that d was still possible or that a peer holds d already: the target gets d
// back as its only flag, and a peer already assigned d is left without any flag, which
// the callers' contradiction checks detect.
void PlaceDigit(CandidateCube& cube, int d, int r, int c) {
  CheckIndex(r, 9);
  CheckIndex(c, 9);
  CheckIndex(d - 1, 9);
  const Mask bit = DigitBit(d);
  for (int k = 0; k < 9; ++k) {
    Clear(cube, bit, k, c);
    Clear(cube, bit, r, k);
  }
  const int br = 3 * (r / 3);
  const int bc = 3 * (c / 3);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) Clear(cube, bit, br + i, bc + j);
  }
  cube.assigned[r][c] = static_cast<int16_t>(d);
  cube.mask[r][c] = bit;
}

// Columns outer, rows inner: with two equal digits among peers, the later one keeps it.
void ApplyGivens(const Grid& grid, CandidateCube& cube) {
  ResetCube(cube);
  for (int c = 0; c < 9; ++c) {
    for (int r = 0; r < 9; ++r) {
      const int d = grid.cell[r][c];
      if (d != 0) PlaceDigit(cube, d, r, c);
    }
  }
}

void CopyCube(const CandidateCube& source, CandidateCube& target) {
  target = source;
}

int CountGivens(const Grid& grid) {
  int givens = 0;
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) givens += grid.cell[r][c] != 0 ? 1 : 0;
  }
  return givens;
}

void CopyAssigned(const CandidateCube& cube, Grid& grid) {
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) grid.cell[r][c] = cube.assigned[r][c];
  }
}

// Counted four cells at a time: the 81 masks are read as 64-bit words of four 16-bit
// lanes and each lane's flags are summed in place (every pass of Propagate ends here).
int CandidateTotal(const CandidateCube& cube) {
  constexpr int kWords = (sizeof cube.mask + 7) / 8;
  uint64_t words[kWords] = {};
  std::memcpy(words, cube.mask, sizeof cube.mask);
  uint64_t sum = 0;
  for (const uint64_t word : words) {
    const uint64_t flags = word & 0x01FF01FF01FF01FFULL;  // the nine digit bits of each lane
    uint64_t x = flags - ((flags >> 1) & 0x5555555555555555ULL);
    x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;     // flags per byte, at most 8
    sum += (x + (x >> 8)) & 0x00FF00FF00FF00FFULL;  // flags per lane, at most 16
  }
  // 21 words of at most 16 per lane: each lane's sum stays below 2^16.
  return static_cast<int>((sum * 0x0001000100010001ULL) >> 48);
}

void Transpose(CandidateCube& cube) {
  for (int r = 0; r < 9; ++r) {
    for (int c = r + 1; c < 9; ++c) {
      std::swap(cube.assigned[r][c], cube.assigned[c][r]);
      std::swap(cube.mask[r][c], cube.mask[c][r]);
    }
  }
}

void Transpose(Grid& grid) {
  for (int r = 0; r < 9; ++r) {
    for (int c = r + 1; c < 9; ++c) std::swap(grid.cell[r][c], grid.cell[c][r]);
  }
}

namespace {
template <typename T>
void TurnTable(T (&t)[9][9], bool back) {
  T old[9][9];
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) old[r][c] = t[r][c];
  }
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) t[r][c] = back ? old[c][8 - r] : old[8 - c][r];
  }
}
}  // namespace

void TurnQuarter(CandidateCube& cube) {
  TurnTable(cube.assigned, false);
  TurnTable(cube.mask, false);
}

void TurnBack(CandidateCube& cube) {
  TurnTable(cube.assigned, true);
  TurnTable(cube.mask, true);
}

bool IsSolved(const CandidateCube& cube) {
  return CandidateTotal(cube) == 81;
}

bool HasContradiction(const CandidateCube& cube) {
  for (int u = 0; u < 9; ++u) {
    Mask column = 0;
    Mask row = 0;
    Mask box = 0;
    for (int k = 0; k < 9; ++k) {
      if (cube.mask[u][k] == 0) return true;
      row = static_cast<Mask>(row | cube.mask[u][k]);
      column = static_cast<Mask>(column | cube.mask[k][u]);
      const Cell cell = BoxCell(u, k);
      box = static_cast<Mask>(box | cube.mask[cell.row][cell.column]);
    }
    if (column != kAllDigits || row != kAllDigits || box != kAllDigits) return true;
  }
  return false;
}

}  // namespace grid
