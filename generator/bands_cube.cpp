#include "generator/bands_cube.hpp"

#include <bit>
#include <cstdint>
#include <cstring>

namespace grid {

bool LoadGivens(const Grid& grid, DigitBands& board) {
  GivenSet set{};
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      const int d = grid.cell[r][c];
      if (d == 0) continue;
      if (d < 0 || d > 9) return false;
      AddToGivenSet(set, d - 1, 9 * r + c);
    }
  }
  StartBands(board);
  return AddGivens(board, set);
}

void AddToGivenSet(GivenSet& set, int d, int i) {
  const uint32_t bit = 1u << (i % 27);
  set.given[d][i / 27] |= bit;
  set.held[i / 27] |= bit;
  for (int k = 0; k < kBands; ++k) set.seen[d][k] |= kPeers.bands[i].band[k];
}

// Each digit's plane at once: its cells but those its givens see and those other givens
// hold. Two givens of one digit clash exactly when one sees the other. The three bands
// of a plane are worked in the lanes of one vector.
bool AddGivens(DigitBands& board, const GivenSet& set) {
  using Lanes = uint32_t __attribute__((vector_size(16)));
  const Lanes held = {set.held[0], set.held[1], set.held[2], 0u};
  const Lanes bandBits = {ChangedBit(0, 0), ChangedBit(0, 1), ChangedBit(0, 2), 0u};
  Lanes wrong = {};
  Lanes changed = {};
  for (int d = 0; d < 9; ++d) {
    uint32_t* planes = board.digit[d];
    const Lanes seen = {set.seen[d][0], set.seen[d][1], set.seen[d][2], 0u};
    const Lanes given = {set.given[d][0], set.given[d][1], set.given[d][2], 0u};
    const Lanes before = {planes[0], planes[1], planes[2], 0u};
    wrong |= (seen | ~before) & given;
    const Lanes after = (before & ~seen & ~held) | given;
    changed |= reinterpret_cast<Lanes>(after != before) & (bandBits << d);
    for (int b = 0; b < kBands; ++b) planes[b] = after[b];
  }
  // What the board holds after a clash does not matter: it stands for no cube.
  if ((wrong[0] | wrong[1] | wrong[2]) != 0) return false;
  for (int b = 0; b < kBands; ++b) board.open[b] &= ~set.held[b];
  board.changed |= changed[0] | changed[1] | changed[2];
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
// where the processor has wide ones: the trials that meet a contradiction write a cube),
// and a placed cell its digit, which it holds alone.
__attribute__((target_clones("avx2", "default"))) void WriteCube(const DigitBands& board,
                                                                 CandidateCube& cube) {
  static_assert(sizeof cube.mask == 81 * sizeof(Mask) &&
                sizeof cube.assigned == 81 * sizeof(int16_t));
  for (int b = 0; b < kBands; ++b) {
    uint32_t gathered[27] = {};
    uint32_t digits[27] = {};
    for (int d = 0; d < 9; ++d) {
      const uint32_t plane = board.digit[d][b];
      const uint32_t placed = plane & ~board.open[b];
      for (int k = 0; k < 27; ++k) {
        gathered[k] |= (plane >> k & 1u) << d;
        digits[k] += (placed >> k & 1u) * static_cast<uint32_t>(d + 1);
      }
    }
    Mask masks[27];
    int16_t assigned[27];
    for (int k = 0; k < 27; ++k) {
      masks[k] = static_cast<Mask>(gathered[k]);
      assigned[k] = static_cast<int16_t>(digits[k]);
    }
    // The band's three rows lie one after another in both tables.
    std::memcpy(reinterpret_cast<unsigned char*>(cube.mask) + sizeof masks * static_cast<size_t>(b),
                masks, sizeof masks);
    std::memcpy(
        reinterpret_cast<unsigned char*>(cube.assigned) + sizeof assigned * static_cast<size_t>(b),
        assigned, sizeof assigned);
  }
}

}  // namespace grid
