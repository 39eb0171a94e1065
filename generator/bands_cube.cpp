#include "generator/bands_cube.hpp"

#include <bit>
#include <cstdint>
#include <cstring>

namespace grid {

bool LoadGivens(const Grid& grid, DigitBands& board) {
  uint32_t given[9][kBands] = {};
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      const int d = grid.cell[r][c];
      if (d == 0) continue;
      if (d < 0 || d > 9) return false;
      given[d - 1][r / 3] |= 1u << (9 * (r % 3) + c);
    }
  }
  StartBands(board);
  return AddGivens(board, given);
}

// Each digit's plane at once: its cells but those its givens see and those other givens
// hold. Two givens of one digit clash exactly when one sees the other.
bool AddGivens(DigitBands& board, const uint32_t (&given)[9][kBands]) {
  uint32_t held[kBands] = {};
  for (const auto& planes : given) {
    for (int b = 0; b < kBands; ++b) held[b] |= planes[b];
  }
  unsigned changed = 0;
  for (int d = 0; d < 9; ++d) {
    uint32_t seen[kBands] = {};
    for (int b = 0; b < kBands; ++b) {
      for (uint32_t bits = given[d][b]; bits != 0; bits &= bits - 1) {
        const int i = 27 * b + std::countr_zero(bits);
        for (int k = 0; k < kBands; ++k) seen[k] |= kPeers.bands[i].band[k];
      }
    }
    for (int b = 0; b < kBands; ++b) {
      const uint32_t before = board.digit[d][b];
      if (((seen[b] | ~before) & given[d][b]) != 0) return false;
      const uint32_t after = (before & ~seen[b] & ~held[b]) | given[d][b];
      changed |= static_cast<unsigned>(after != before) << (9 * b + d);
      board.digit[d][b] = after;
    }
  }
  for (int b = 0; b < kBands; ++b) board.open[b] &= ~held[b];
  board.changed |= changed;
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
// std::popcount is then a library call. The 27 plane words are counted two at a time.
__attribute__((target_clones("popcnt", "default"))) int BandsTotal(const DigitBands& board) {
  uint64_t words[14] = {};
  static_assert(sizeof board.digit <= sizeof words);
  std::memcpy(words, board.digit, sizeof board.digit);
  int total = 0;
  for (const uint64_t pair : words) total += std::popcount(pair);
  return total;
}

// The quiet trials of the fill ask for it instead of BandsTotal.
__attribute__((target_clones("popcnt", "default"))) int PlacementLoss(const DigitBands& board,
                                                                      int d, int i,
                                                                      Mask candidates) {
  int lost = std::popcount(static_cast<unsigned>(candidates)) - 1;
  for (int k = 0; k < kBands; ++k) {
    lost += std::popcount(board.digit[d][k] & kPeers.bands[i].band[k]);
  }
  return lost;
}

// Each band's 27 cells gather their digits from the nine planes at once (vector lanes
// where the processor has wide ones: the trials that meet a contradiction write a cube).

__attribute__((target_clones("avx2", "default"))) void WriteCube(const DigitBands& board,
                                                                 CandidateCube& cube) {
  for (int b = 0; b < kBands; ++b) {
    uint32_t masks[27] = {};
    for (int d = 0; d < 9; ++d) {
      const uint32_t plane = board.digit[d][b];
      for (int k = 0; k < 27; ++k) masks[k] |= (plane >> k & 1u) << d;
    }
    for (int k = 0; k < 27; ++k) {
      const int i = 27 * b + k;
      cube.mask[i / 9][i % 9] = static_cast<Mask>(masks[k]);
      // A placed cell holds its digit alone.
      const bool placed = (board.open[b] >> k & 1u) == 0;
      cube.assigned[i / 9][i % 9] =
          static_cast<int16_t>(placed ? std::countr_zero(masks[k]) + 1 : 0);
    }
  }
}

}  // namespace grid
