#include "generator/bands_cube.hpp"

#include <bit>
#include <cstdint>

namespace grid {

namespace {

// Without a popcount instruction in the target flags std::popcount is a library call.
int BitCount(uint32_t x) {
  x = x - ((x >> 1) & 0x55555555u);
  x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
  x = (x + (x >> 4)) & 0x0F0F0F0Fu;
  return static_cast<int>((x * 0x01010101u) >> 24);
}

}  // namespace

bool LoadGivens(const Grid& grid, DigitBands& board) {
  StartBands(board);
  for (int i = 0; i < 81; ++i) {
    const int d = grid.cell[i / 9][i % 9];
    if (d == 0) continue;
    if (d < 0 || d > 9) return false;
    if ((board.digit[d - 1][i / 27] & (1u << (i % 27))) == 0) return false;
    PlaceInBands(board, d - 1, i);
  }
  return true;
}

Mask CellDigits(const DigitBands& board, int i) {
  const int b = i / 27;
  const int shift = i % 27;
  unsigned m = 0;
  for (int d = 0; d < 9; ++d) m |= (board.digit[d][b] >> shift & 1u) << d;
  return static_cast<Mask>(m);
}

int BandsTotal(const DigitBands& board) {
  int total = 0;
  for (const auto& planes : board.digit) {
    total += BitCount(planes[0]) + BitCount(planes[1]) + BitCount(planes[2]);
  }
  return total;
}

void WriteCube(const DigitBands& board, CandidateCube& cube) {
  for (auto& row : cube.mask) {
    for (Mask& m : row) m = 0;
  }
  for (int d = 0; d < 9; ++d) {
    for (int b = 0; b < kBands; ++b) {
      for (uint32_t bits = board.digit[d][b]; bits != 0; bits &= bits - 1) {
        const int i = 27 * b + std::countr_zero(bits);
        Mask& m = cube.mask[i / 9][i % 9];
        m = static_cast<Mask>(m | (1u << d));
      }
    }
  }
  for (int i = 0; i < 81; ++i) {
    const bool open = (board.open[i / 27] >> (i % 27) & 1u) != 0;
    const Mask m = cube.mask[i / 9][i % 9];
    cube.assigned[i / 9][i % 9] = static_cast<int16_t>(open || m == 0 ? 0 : LowestDigit(m));
  }
}

}  // namespace grid
