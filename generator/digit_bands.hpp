#pragma once

#include <cstdint>

#include "common/geometry.hpp"
#include "common/model.hpp"

namespace grid {

// The board as nine digit planes, each a set of cells in the band encoding (kBands bands
// of 27 bits, common/geometry.hpp), so a unit's cells are a few shifts and masks away, for
// all its cells at once.
inline constexpr uint32_t kRowBits = 0x1FF;
// The cells of stack s in a band, and of column c in a band.
inline constexpr uint32_t kStackBits[3] = {0x1C0E07, 0xE07038, 0x70381C0};
inline constexpr uint32_t kColumnBits = 0x40201;

struct DigitBands {
  uint32_t digit[9][kBands];  // where each digit may stand, its placed cells included
  uint32_t open[kBands];      // cells not placed yet
  // Digits that lost a place since their hidden singles were last looked for, per band
  // (bit 9b + d for digit d in band b); only those rows and boxes can have new ones.
  unsigned changed;
};

// Every digit changed in every band.
inline constexpr unsigned kAllChanged = 0x7FFFFFF;
// Digit d (0-based) changed in band b.
constexpr unsigned ChangedBit(int d, int b) {
  return 1u << (9 * b + d);
}

// Every digit allowed everywhere, no cell placed.
void StartBands(DigitBands& board);
// PlaceInBands in two halves, for trials of several digits at one cell: the cell taken
// from every plane (its digits changed in its band) is the same for all of them.
inline void TakeCell(DigitBands& board, int i) {
  const int b = i / 27;
  const uint32_t bit = 1u << (i % 27);
  unsigned changed = 0;
  for (int e = 0; e < 9; ++e) {
    changed |= static_cast<unsigned>((board.digit[e][b] & bit) != 0) << e;
    board.digit[e][b] &= ~bit;
  }
  board.changed |= changed << (9 * b);
  board.open[b] &= ~bit;
}
// Then digit d (0-based) into the taken cell: d leaves the cell's peers, and changes in
// its column's bands.
inline void PutDigit(DigitBands& board, int d, int i) {
  board.changed |= kColumnBits << d;
  for (int k = 0; k < kBands; ++k) board.digit[d][k] &= ~kPeers.bands[i].band[k];
  board.digit[d][i / 27] |= 1u << (i % 27);
}

// Digit d (0-based) into cell i, which must still allow it: d leaves the cell's peers,
// every other digit leaves the cell.
inline void PlaceInBands(DigitBands& board, int d, int i) {
  TakeCell(board, i);
  PutDigit(board, d, i);
}

// The digit still allowed in an open cell of band b, or -1 if none is.
inline int OnlyDigit(const DigitBands& board, int b, uint32_t bit) {
  for (int d = 0; d < 9; ++d) {
    if ((board.digit[d][b] & bit) != 0) return d;
  }
  return -1;
}

// Naked and hidden singles until none is left; false on a contradiction (a cell without
// a candidate, or a digit without a place in a row, column or box).
bool PropagateSingles(DigitBands& board);
// The hidden singles of digit d (0-based) alone, placed; false when one of d's rows,
// columns or boxes has no place left for it. `placed` is set when any was placed.
bool HiddenSinglesOfDigit(DigitBands& board, int d, bool& placed);
bool IsComplete(const DigitBands& board);

}  // namespace grid
