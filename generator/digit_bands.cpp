#include "generator/digit_bands.hpp"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace grid {

void StartBands(DigitBands& board) {
  for (auto& planes : board.digit) {
    for (uint32_t& band : planes) band = kBandBits;
  }
  for (uint32_t& band : board.open) band = kBandBits;
  board.changed = kAllChanged;
}

namespace {

// Digit d (0-based) into open cell i, where it is the cell's only candidate: only d's own
// plane changes.
inline void PlaceAlone(DigitBands& board, int d, int i) {
  board.changed |= kColumnBits << d;
  for (int k = 0; k < kBands; ++k) board.digit[d][k] &= ~kPeers.bands[i].band[k];
  board.open[i / 27] &= ~(1u << (i % 27));
}

// The three bands of a digit's plane in the lanes of one vector (a GCC/Clang vector type;
// plain SSE2 on x86-64).
using BandLanes = uint32_t __attribute__((vector_size(16)));

// A plane's three bands, or the open cells', and one word past them (the next plane's
// first band, the open cells after the last plane, the changed digits after the open
// cells: still inside the board), the fourth lane cleared.
inline BandLanes LoadLanes(const uint32_t* bands) {
  BandLanes lanes;
  std::memcpy(&lanes, bands, sizeof lanes);
  const BandLanes keep = {~0u, ~0u, ~0u, 0u};
  return lanes & keep;
}

// Naked singles until none is left; false on a cell without a candidate. The cells with
// one candidate are found in all bands at once and placed cell by cell; a single that an
// earlier one took its last candidate from is a contradiction.
[[gnu::always_inline]] inline bool NakedSingles(DigitBands& board, bool& placed) {
  static_assert(sizeof(DigitBands::digit[0]) == 3 * sizeof(uint32_t) &&
                offsetof(DigitBands, open) == sizeof(DigitBands::digit) &&
                offsetof(DigitBands, changed) == offsetof(DigitBands, open) + 3 * sizeof(uint32_t));
  for (;;) {
    BandLanes once = {};
    BandLanes twice = {};
    for (const auto& planes : board.digit) {
      const BandLanes p = LoadLanes(planes);
      twice |= once & p;
      once |= p;
    }
    const BandLanes open = {board.open[0], board.open[1], board.open[2], 0u};
    const BandLanes empty = open & ~once;
    if ((empty[0] | empty[1] | empty[2]) != 0) return false;
    const BandLanes singleLanes = open & ~twice;
    const uint32_t singles[kBands] = {singleLanes[0], singleLanes[1], singleLanes[2]};
    if ((singles[0] | singles[1] | singles[2]) == 0) return true;
    placed = true;
    for (int b = 0; b < kBands; ++b) {
      for (uint32_t rest = singles[b]; rest != 0; rest &= rest - 1) {
        const int d = OnlyDigit(board, b, rest & (0u - rest));
        if (d < 0) return false;
        PlaceAlone(board, d, 27 * b + std::countr_zero(rest));
      }
    }
  }
}

// The first column of each box's three, in a 9-bit column set.
inline constexpr uint32_t kBoxFirstColumns = 0x49;

// Some lane not zero.
inline bool AnyLane(BandLanes v) {
  using Halves = uint64_t __attribute__((vector_size(16)));
  const Halves h = reinterpret_cast<Halves>(v);
  return (h[0] | h[1]) != 0;
}

// Hidden singles of digit d: every open cell that is its only place in a row, column or
// box. False when some unit has no place left for it. Counted for whole bands at once,
// the three bands side by side in vector lanes (the fourth lane empty): a row by its nine
// bits, a box by which of its columns hold the digit in the band, a column by the other
// bands' lanes turned onto its own. The rows and boxes of a band where d lost no place
// since the last look (not in `bands`, bit 9b per band b) had their singles placed then
// and keep their places.
[[gnu::always_inline]] inline bool HiddenSinglesOf(DigitBands& board, int d, unsigned bands,
                                                   bool& placed) {
  uint32_t* planes = board.digit[d];
  const BandLanes x = LoadLanes(planes);
  const BandLanes open = LoadLanes(board.open);
  // Without an open cell left to go to, the digit must be placed nine times: placed cells
  // of one digit never share a column, so that is in every column.
  if (!AnyLane(x & open)) {
    const uint32_t all = x[0] | x[1] | x[2];
    return ((all | all >> 9 | all >> 18) & kRowBits) == kRowBits;
  }
  const BandLanes keep = {~0u, ~0u, ~0u, 0u};
  const BandLanes r0 = x & kRowBits;
  const BandLanes r1 = (x >> 9) & kRowBits;
  const BandLanes r2 = x >> 18;
  const BandLanes columns = r0 | r1 | r2;                     // columns with the digit in the band
  const BandLanes twice = (r0 & r1) | (r0 & r2) | (r1 & r2);  // ... at least twice
  // The other two bands' columns, lane by lane.
  const BandLanes elsewhere = __builtin_shufflevector(columns, columns, 1, 2, 0, 3) |
                              __builtin_shufflevector(columns, columns, 2, 0, 1, 3);
  // Only the bands where d lost a place since the last look; the others had their rows and
  // boxes settled then.
  const BandLanes bandBits = {1u, 1u << 9, 1u << 18, 0u};
  const BandLanes dirty =
      reinterpret_cast<BandLanes>((BandLanes{bands, bands, bands, bands} & bandBits) != 0);
  const BandLanes first = columns & kBoxFirstColumns;
  const BandLanes second = (columns >> 1) & kBoxFirstColumns;
  const BandLanes third = (columns >> 2) & kBoxFirstColumns;
  // Some row or box without the digit, or some column in no band.
  const BandLanes missing =
      ((reinterpret_cast<BandLanes>(r0 == 0) | reinterpret_cast<BandLanes>(r1 == 0) |
        reinterpret_cast<BandLanes>(r2 == 0) | ((first | second | third) ^ kBoxFirstColumns)) &
       dirty) |
      (((columns | elsewhere) ^ kRowBits) & keep);
  // A row holds the digit once when its bits are one; a box when one of its columns holds
  // it, and that one only once; a column when one band holds it there, once.
  const BandLanes rowAlone = (r0 & reinterpret_cast<BandLanes>((r0 & (r0 - 1)) == 0)) |
                             ((r1 & reinterpret_cast<BandLanes>((r1 & (r1 - 1)) == 0)) << 9) |
                             ((r2 & reinterpret_cast<BandLanes>((r2 & (r2 - 1)) == 0)) << 18);
  const BandLanes oneColumn = (first ^ second ^ third) & ~(first & second & third);
  const BandLanes boxAlone = columns & ~twice & (oneColumn | oneColumn << 1 | oneColumn << 2);
  const BandLanes columnAlone = columns & ~twice & ~elsewhere;
  const BandLanes singleLanes =
      (((rowAlone | (x & (boxAlone | boxAlone << 9 | boxAlone << 18))) & dirty) |
       (x & (columnAlone | columnAlone << 9 | columnAlone << 18))) &
      open;
  // One test for the common case, neither a contradiction nor a single.
  if (!AnyLane(missing | singleLanes)) return true;
  if (AnyLane(missing)) return false;
  const uint32_t singles[kBands] = {singleLanes[0], singleLanes[1], singleLanes[2]};
  for (int b = 0; b < kBands; ++b) {
    for (uint32_t rest = singles[b]; rest != 0; rest &= rest - 1) {
      const uint32_t bit = rest & (0u - rest);
      // Another single of d placed just before may have taken this place.
      if ((planes[b] & bit) == 0) return false;
      PlaceInBands(board, d, 27 * b + std::countr_zero(bit));
      placed = true;
    }
  }
  return true;
}

}  // namespace

__attribute__((target_clones("avx2", "default"))) bool PropagateSingles(DigitBands& board) {
  for (;;) {
    bool placed = false;
    if (!NakedSingles(board, placed)) return false;
    // The digits changed in some band, in order.
    const unsigned changed = board.changed;
    for (unsigned digits = (changed | changed >> 9 | changed >> 18) & kRowBits; digits != 0;
         digits &= digits - 1) {
      const int d = std::countr_zero(digits);
      const unsigned bands = (board.changed >> d) & kColumnBits;
      if (bands == 0) continue;
      board.changed &= ~(kColumnBits << d);
      if (!HiddenSinglesOf(board, d, bands, placed)) return false;
    }
    if (!placed) return true;
  }
}

__attribute__((target_clones("avx2", "default"))) bool HiddenSinglesOfDigit(DigitBands& board,
                                                                            int d, bool& placed) {
  return HiddenSinglesOf(board, d, kColumnBits, placed);
}

bool IsComplete(const DigitBands& board) {
  return (board.open[0] | board.open[1] | board.open[2]) == 0;
}

}  // namespace grid
