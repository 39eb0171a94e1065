#include "generator/digit_bands.hpp"

#include <bit>

namespace grid {

void StartBands(DigitBands& board) {
  for (auto& planes : board.digit) {
    for (uint32_t& band : planes) band = kBandBits;
  }
  for (uint32_t& band : board.open) band = kBandBits;
  board.changed = kAllDigits;
}

namespace {

// Naked singles in every band until none is left; false on a cell without a candidate.
bool NakedSingles(DigitBands& board, bool& placed) {
  for (int b = 0; b < kBands; ++b) {
    while (board.open[b] != 0) {
      uint32_t once = 0;
      uint32_t twice = 0;
      for (const auto& planes : board.digit) {
        twice |= once & planes[b];
        once |= planes[b];
      }
      const uint32_t open = board.open[b];
      if ((open & ~once) != 0) return false;
      uint32_t singles = open & ~twice;
      if (singles == 0) break;
      placed = true;
      do {
        const uint32_t bit = singles & (0u - singles);
        singles &= singles - 1;
        // A single placed just before in the same unit may have taken its last digit.
        const int d = OnlyDigit(board, b, bit);
        if (d < 0) return false;
        PlaceInBands(board, d, 27 * b + std::countr_zero(bit));
      } while (singles != 0);
    }
  }
  return true;
}

// The cells of band x that are alone in their row or box within the band; `empty` is set
// when a row or box has none.
uint32_t AloneInBand(uint32_t x, bool& empty) {
  uint32_t alone = 0;
  for (int k = 0; k < 3; ++k) {
    const uint32_t row = x & (kRowBits << (9 * k));
    const uint32_t box = x & kStackBits[k];
    empty = empty || row == 0 || box == 0;
    alone |= (row & (row - 1)) == 0 ? row : 0;
    alone |= (box & (box - 1)) == 0 ? box : 0;
  }
  return alone;
}

// Hidden singles of digit d: every open cell that is its only place in a row, column or
// box. False when some unit has no place left for it.
bool HiddenSinglesOf(DigitBands& board, int d, bool& placed) {
  uint32_t* planes = board.digit[d];
  // Without an open cell left to go to, the digit must be placed nine times: placed cells
  // of one digit never share a column, so that is in every column.
  const uint32_t stillOpen =
      (planes[0] & board.open[0]) | (planes[1] & board.open[1]) | (planes[2] & board.open[2]);
  if (stillOpen == 0) {
    const uint32_t all = planes[0] | planes[1] | planes[2];
    return ((all | all >> 9 | all >> 18) & kRowBits) == kRowBits;
  }
  bool empty = false;
  uint32_t alone[kBands];
  uint32_t inBand[kBands];   // columns with the digit in the band
  uint32_t twiceIn[kBands];  // columns with it at least twice in the band
  for (int b = 0; b < kBands; ++b) {
    const uint32_t x = planes[b];
    alone[b] = AloneInBand(x, empty);
    const uint32_t r0 = x & kRowBits;
    const uint32_t r1 = (x >> 9) & kRowBits;
    const uint32_t r2 = x >> 18;
    inBand[b] = r0 | r1 | r2;
    twiceIn[b] = (r0 & r1) | (r0 & r2) | (r1 & r2);
  }
  const uint32_t anywhere = inBand[0] | inBand[1] | inBand[2];
  if (empty || anywhere != kRowBits) return false;
  for (int b = 0; b < kBands; ++b) {
    const uint32_t elsewhere = inBand[(b + 1) % 3] | inBand[(b + 2) % 3];
    const uint32_t onlyHere = inBand[b] & ~twiceIn[b] & ~elsewhere;
    alone[b] |= planes[b] & (onlyHere * kColumnBits);
  }
  for (int b = 0; b < kBands; ++b) {
    uint32_t singles = alone[b] & board.open[b];
    while (singles != 0) {
      const uint32_t bit = singles & (0u - singles);
      singles &= singles - 1;
      // Another single of d placed just before may have taken this place.
      if ((planes[b] & bit) == 0) return false;
      PlaceInBands(board, d, 27 * b + std::countr_zero(bit));
      placed = true;
    }
  }
  return true;
}

}  // namespace

bool PropagateSingles(DigitBands& board) {
  for (;;) {
    bool placed = false;
    if (!NakedSingles(board, placed)) return false;
    for (int d = 0; d < 9; ++d) {
      if ((board.changed & (1u << d)) == 0) continue;
      board.changed &= ~(1u << d);
      if (!HiddenSinglesOf(board, d, placed)) return false;
    }
    if (!placed) return true;
  }
}

bool IsComplete(const DigitBands& board) {
  return (board.open[0] | board.open[1] | board.open[2]) == 0;
}

}  // namespace grid
