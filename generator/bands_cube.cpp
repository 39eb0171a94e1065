#include "generator/bands_cube.hpp"

#include <bit>
#include <cstdint>

namespace grid {

// Each digit's plane at once: every cell but those its givens see and those other givens
// hold. Two givens of one digit clash exactly when one sees the other.
bool LoadGivens(const Grid& grid, DigitBands& board) {
  uint32_t given[9][kBands] = {};
  uint32_t held[kBands] = {};
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      const int d = grid.cell[r][c];
      if (d == 0) continue;
      if (d < 0 || d > 9) return false;
      const uint32_t bit = 1u << (9 * (r % 3) + c);
      given[d - 1][r / 3] |= bit;
      held[r / 3] |= bit;
    }
  }
  for (int d = 0; d < 9; ++d) {
    uint32_t seen[kBands] = {};
    for (int b = 0; b < kBands; ++b) {
      for (uint32_t bits = given[d][b]; bits != 0; bits &= bits - 1) {
        const int i = 27 * b + std::countr_zero(bits);
        if ((seen[b] >> (i % 27) & 1u) != 0) return false;
        for (int k = 0; k < kBands; ++k) seen[k] |= kPeers.bands[i].band[k];
      }
    }
    for (int b = 0; b < kBands; ++b) {
      board.digit[d][b] = (kBandBits & ~seen[b] & ~held[b]) | given[d][b];
    }
  }
  for (int b = 0; b < kBands; ++b) board.open[b] = kBandBits & ~held[b];
  board.changed = kAllChanged;
  return true;
}

Mask CellDigits(const DigitBands& board, int i) {
  const int b = i / 27;
  const int shift = i % 27;
  unsigned m = 0;
  for (int d = 0; d < 9; ++d) m |= (board.digit[d][b] >> shift & 1u) << d;
  return static_cast<Mask>(m);
}

// Every trial of the fill asks for it. Counted with the processor's bit count where it
// has one (chosen once, when the program is loaded): the base target has none, and
// std::popcount is then a library call.
__attribute__((target_clones("popcnt", "default"))) int BandsTotal(const DigitBands& board) {
  int total = 0;
  for (const auto& planes : board.digit) {
    total += std::popcount(planes[0]) + std::popcount(planes[1]) + std::popcount(planes[2]);
  }
  return total;
}

void WriteCube(const DigitBands& board, CandidateCube& cube) {
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      cube.mask[r][c] = 0;
      cube.assigned[r][c] = 0;
    }
  }
  for (int d = 0; d < 9; ++d) {
    for (int b = 0; b < kBands; ++b) {
      const uint32_t planes = board.digit[d][b];
      for (uint32_t bits = planes; bits != 0; bits &= bits - 1) {
        const int i = 27 * b + std::countr_zero(bits);
        Mask& m = cube.mask[i / 9][i % 9];
        m = static_cast<Mask>(m | (1u << d));
      }
      // A placed cell holds its digit alone.
      for (uint32_t bits = planes & ~board.open[b]; bits != 0; bits &= bits - 1) {
        const int i = 27 * b + std::countr_zero(bits);
        cube.assigned[i / 9][i % 9] = static_cast<int16_t>(d + 1);
      }
    }
  }
}

}  // namespace grid
