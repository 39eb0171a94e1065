#pragma once

#include <cstdint>

#include "common/model.hpp"
#include "generator/bands_cube.hpp"
#include "generator/digit_bands.hpp"

namespace grid {

// Placements into a closed board (one its singles leave as it is) that start no single:
// the trials of the fill and the refill's placements. Where the
// trials at one cell can end without any single, from the closed board they all start
// from: a trial of digit d at the cell takes d from its peers and the cell from its
// other candidates; it meets no naked single when no peer holding d has two candidates,
// and no hidden single of another candidate when each of the cell's units holds that one
// in three cells or more. Only d's own hidden singles are then left to look for.
struct QuietTrials {
  uint32_t pairs[kBands];  // open cells with exactly two candidates
  Mask crowded;            // candidates with at most two places in one of the cell's units
};

// At most two bits set.
constexpr bool AtMostTwo(uint32_t v) {
  const uint32_t rest = v & (v - 1);
  return (rest & (rest - 1)) == 0;
}

inline QuietTrials FindQuietTrials(const DigitBands& board, int i, Mask candidates) {
  QuietTrials q{};
  // The three bands in the lanes of one vector.
  using Lanes = uint32_t __attribute__((vector_size(16)));
  Lanes once = {};
  Lanes twice = {};
  Lanes thrice = {};
  for (const auto& planes : board.digit) {
    const Lanes p = {planes[0], planes[1], planes[2], 0u};
    thrice |= twice & p;
    twice |= once & p;
    once |= p;
  }
  for (int b = 0; b < kBands; ++b) q.pairs[b] = board.open[b] & twice[b] & ~thrice[b];
  const int b = i / 27;
  const int r = i / 9 % 3;
  const int c = i % 9;
  const uint32_t rowBits = kRowBits << (9 * r);
  const uint32_t stackBits = kStackBits[c / 3];
  const uint32_t columnBits = kColumnBits << c;
  for (Mask rest = candidates; rest != 0; rest = static_cast<Mask>(rest & (rest - 1))) {
    const int e = LowestDigit(rest) - 1;
    const uint32_t* planes = board.digit[e];
    // The column's three band parts shifted apart, so one word holds all nine cells.
    const uint32_t column =
        (planes[0] & columnBits) | (planes[1] & columnBits) << 1 | (planes[2] & columnBits) << 2;
    if (AtMostTwo(planes[b] & rowBits) || AtMostTwo(planes[b] & stackBits) || AtMostTwo(column)) {
      q.crowded = static_cast<Mask>(q.crowded | DigitBit(e + 1));
    }
  }
  return q;
}

// The singles of a trial: `work` is `board`, closed, with digit d (0-based) just placed
// into cell i. False on a contradiction, as PropagateSingles. `alone` is set when the
// placement started no single: `work` is then `board` with the placement alone.
inline bool TrialSingles(DigitBands& work, const DigitBands& board, const QuietTrials& quiet,
                         Mask candidates, int d, int i, bool& alone) {
  alone = false;
  bool quietCell = (candidates & ~DigitBit(d + 1) & quiet.crowded) == 0;
  for (int k = 0; k < kBands; ++k) {
    const uint32_t losing = board.digit[d][k] & kPeers.bands[i].band[k];
    quietCell = quietCell && (quiet.pairs[k] & losing) == 0;
  }
  if (quietCell) {
    bool placed = false;
    if (!HiddenSinglesOfDigit(work, d, placed)) return false;
    if (!placed) {
      work.changed = 0;  // nothing else can have changed: the board is closed again
      alone = true;
      return true;
    }
  }
  return PropagateSingles(work);
}

}  // namespace grid
