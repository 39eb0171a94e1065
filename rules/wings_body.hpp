#pragma once

// The wings rules written once over a witness type, for the two files that compile them:
// wings.cpp with NoWitness for the plain passes and wings_witnessed.cpp with PatternWitness
// for the observed ones. Apart, each file inlines as if it held one rule, and each entry
// body stays out of line (noinline), so the plain passes run exactly the code they ran
// before there was a witness: the plain entry points only forward to it.

#include "rules/pattern_witness.hpp"
#include "rules/wings.hpp"

namespace grid {

// Internal to each file that includes it, on purpose: see above.
namespace {
bool HasBoth(Mask cell, Mask pair) {
  return MaskCount(cell) == 2 && (cell & pair) == pair;
}

// The flags of a two-flag cell, ascending.
struct TwoDigits {
  int low;
  int high;
};
TwoDigits DigitsOf(Mask m) {
  const int low = LowestDigit(m);
  return {low, LowestDigit(static_cast<Mask>(m & ~DigitBit(low)))};
}

// Clears `bit` in the three cells of `column` inside the band of `band` rows.
void ClearInBand(CandidateCube& cube, Mask bit, int band, int column) {
  for (int t = 0; t < 3; ++t) Clear(cube, bit, band * 3 + t, column);
}

// A wing clearing `digit`: the pivot first, then the two pincers.
[[maybe_unused]] Pattern WingPattern(Mask digit, Cell pivot, Cell pincer, Cell other) {
  Pattern pattern;
  pattern.digits = digit;
  for (const Cell cell : {pivot, pincer, other}) pattern.AddCell(cell.row, cell.column);
  return pattern;
}

// One anchor pair: A = (a, c) with {s, x}, B = (b, c) with {s, y}, in different bands.
// Each anchor in turn is the pivot; a third cell {x, y} seen by the pivot (in its row or
// its box, outside column c) lets the other anchor's non-shared digit go from every cell
// that sees both that anchor and the third cell.
template <typename Witness>
void ClearWing(CandidateCube& cube, int a, int b, int c, int x, int y, Witness witness) {
  const Mask xBit = DigitBit(x);
  const Mask yBit = DigitBit(y);
  const Mask xy = static_cast<Mask>(xBit | yBit);
  const int aBand = a / 3;
  const int bBand = b / 3;
  const int stack = c / 3;

  for (int k = 0; k < 9; ++k) {
    if (HasBoth(cube.mask[b][k], xy)) {
      if constexpr (Witness::kWatching)
        witness.Found([&] { return WingPattern(xBit, {b, c}, {a, c}, {b, k}); });
      Clear(cube, xBit, a, k);
    }
  }
  for (int q = 0; q < 9; ++q) {
    const int wColumn = stack * 3 + q % 3;
    if (HasBoth(cube.mask[bBand * 3 + q / 3][wColumn], xy) && wColumn != c) {
      if constexpr (Witness::kWatching)
        witness.Found([&] {
          return WingPattern(xBit, {b, c}, {a, c}, {bBand * 3 + q / 3, wColumn});
        });
      ClearInBand(cube, xBit, bBand, c);
      ClearInBand(cube, xBit, aBand, wColumn);
    }
  }
  for (int k = 0; k < 9; ++k) {
    if (HasBoth(cube.mask[a][k], xy)) {
      if constexpr (Witness::kWatching)
        witness.Found([&] { return WingPattern(yBit, {a, c}, {b, c}, {a, k}); });
      Clear(cube, yBit, b, k);
    }
  }
  for (int q = 0; q < 9; ++q) {
    const int wColumn = stack * 3 + q % 3;
    if (HasBoth(cube.mask[aBand * 3 + q / 3][wColumn], xy) && wColumn != c) {
      if constexpr (Witness::kWatching)
        witness.Found([&] {
          return WingPattern(yBit, {a, c}, {b, c}, {aBand * 3 + q / 3, wColumn});
        });
      ClearInBand(cube, yBit, aBand, c);
      ClearInBand(cube, yBit, bBand, wColumn);
    }
  }
}

template <typename Witness>
[[gnu::noinline]] void XYWingBody(CandidateCube& cube, Witness witness) {
  for (int c = 0; c < 9; ++c) {
    // A in rows 6..8 has no band below it, so it never starts a wing.
    for (int a = 0; a <= 5; ++a) {
      const Mask aMask = cube.mask[a][c];
      if (MaskCount(aMask) != 2) continue;
      const TwoDigits aDigits = DigitsOf(aMask);
      const int a1 = aDigits.low;
      const int a2 = aDigits.high;
      for (int b = 3 * (a / 3 + 1); b <= 8; ++b) {
        const Mask bMask = cube.mask[b][c];
        if (MaskCount(bMask) != 2) continue;
        const bool hasA1 = (bMask & DigitBit(a1)) != 0;
        const bool hasA2 = (bMask & DigitBit(a2)) != 0;
        if (hasA1 == hasA2) continue;  // a naked pair, or nothing shared
        const TwoDigits bDigits = DigitsOf(bMask);
        const int b1 = bDigits.low;
        const int b2 = bDigits.high;
        // x is A's digit that B lacks, y is B's digit that A lacks (the third, shared
        // digit plays no further part), named from the two ascending lists.
        int y = b2;
        int x = a1;
        if (b2 == a1) {
          y = b1;
          x = a2;
        }
        if (b1 == a1) x = a2;
        if (b2 == a2) y = b1;
        ClearWing(cube, a, b, c, x, y, witness);
      }
    }
  }
}

template <typename Witness>
[[gnu::noinline]] void XYZWingBody(CandidateCube& cube, Witness witness) {
  for (int c = 0; c < 9; ++c) {
    const int stack = c / 3;
    for (int a = 0; a < 9; ++a) {
      const Mask aMask = cube.mask[a][c];
      if (MaskCount(aMask) != 2) continue;
      const TwoDigits aDigits = DigitsOf(aMask);
      const Mask a1Bit = DigitBit(aDigits.low);
      const Mask a2Bit = DigitBit(aDigits.high);
      for (int b = 0; b < 9; ++b) {
        if (b / 3 == a / 3) continue;
        const Mask bMask = cube.mask[b][c];
        if (MaskCount(bMask) != 3 || (bMask & aMask) != aMask) continue;
        const Mask zBit = static_cast<Mask>(bMask & ~aMask);
        const int bBand = b / 3;
        for (int q = 0; q < 9; ++q) {
          const int wRow = bBand * 3 + q / 3;
          const int wColumn = stack * 3 + q % 3;
          const Mask w = cube.mask[wRow][wColumn];
          // The later test wins; a two-flag cell can pass only one of them anyway.
          Mask e = 0;
          if (HasBoth(w, static_cast<Mask>(zBit | a2Bit)) && wColumn != c) e = a2Bit;
          if (HasBoth(w, static_cast<Mask>(zBit | a1Bit)) && wColumn != c) e = a1Bit;
          if (e == 0) continue;
          if constexpr (Witness::kWatching)
            witness.Found([&] {
              return WingPattern(e, Cell{b, c}, Cell{a, c}, Cell{wRow, wColumn});
            });
          for (int t = 0; t < 3; ++t) {
            if (bBand * 3 + t != b) Clear(cube, e, bBand * 3 + t, c);
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace grid
