#pragma once

// The locked candidates rules written once over a witness type, for the two files that compile
// them: locked_candidates.cpp with NoWitness for the plain passes and
// locked_candidates_witnessed.cpp with PatternWitness for the observed ones. Apart, each file
// inlines as if it held one rule, so the plain passes run exactly the code they ran before there
// was a witness.

#include "rules/locked_candidates.hpp"
#include "rules/pattern_witness.hpp"

namespace grid {

// Internal to each file that includes it, on purpose: see above.
namespace {

// A unit is tallied in thirds (the three columns of a box, the three bands of a column).
// The per-digit tally gives third i the code 2i + 1 and adds the codes of every third
// holding the digit; only the single-third codes 1, 3 and 5 clear anything. In mask form
// the digits with such a code are those seen in exactly one third's OR.
struct Confined {
  Mask only[3];
};

Confined ConfinedToOneThird(const Mask (&bandPartial)[3]) {
  const Mask a = bandPartial[0];
  const Mask b = bandPartial[1];
  const Mask c = bandPartial[2];
  return {{static_cast<Mask>(a & ~(b | c)), static_cast<Mask>(b & ~(a | c)),
           static_cast<Mask>(c & ~(a | b))}};
}

// The digits locked in `base` where it meets `cover`: each digit a pattern of its own.
struct UnitAt {
  PatternUnitKind kind;
  int index;
};
[[maybe_unused]] Pattern LockedPattern(Mask digits, UnitAt base, UnitAt cover) {
  Pattern pattern;
  pattern.digits = digits;
  pattern.byDigit = true;
  pattern.Base(base.kind, base.index);
  pattern.Cover(cover.kind, cover.index);
  return pattern;
}

void ClearDigits(CandidateCube& cube, Mask digits, int r, int c) {
  cube.mask[r][c] = static_cast<Mask>(cube.mask[r][c] & ~digits);
}

template <typename Witness>
[[gnu::noinline]] void PointingBody(CandidateCube& cube, Witness witness) {
  for (int j = 0; j < 9; ++j) {  // column-wise box order
    const int rowBand = j % 3;
    const int firstColumn = (j / 3) * 3;
    Mask bandPartial[3] = {};
    for (int i = 0; i < 3; ++i) {
      for (int t = 0; t < 3; ++t) {
        bandPartial[i] =
            static_cast<Mask>(bandPartial[i] | cube.mask[rowBand * 3 + t][firstColumn + i]);
      }
    }
    // Clears land outside this box, so its tally stays as counted; the next box sees them.
    const Confined confined = ConfinedToOneThird(bandPartial);
    for (int i = 0; i < 3; ++i) {
      if (confined.only[i] == 0) continue;
      if constexpr (Witness::kWatching)
        witness.Found([&] {
          return LockedPattern(confined.only[i],
                               {PatternUnitKind::kBox, BoxOf(rowBand * 3, firstColumn)},
                               {PatternUnitKind::kColumn, firstColumn + i});
        });
      for (int r = 0; r < 9; ++r) {
        if (r / 3 != rowBand) ClearDigits(cube, confined.only[i], r, firstColumn + i);
      }
    }
  }
}

template <typename Witness>
[[gnu::noinline]] void ClaimingBody(CandidateCube& cube, Witness witness) {
  for (int c = 0; c < 9; ++c) {
    Mask bandPartial[3] = {};
    for (int r = 0; r < 9; ++r) {
      bandPartial[r / 3] = static_cast<Mask>(bandPartial[r / 3] | cube.mask[r][c]);
    }
    // Clears land in the box outside column c, so this column's tally stays as counted.
    const Confined confined = ConfinedToOneThird(bandPartial);
    const int firstColumn = (c / 3) * 3;
    for (int i = 0; i < 3; ++i) {
      if (confined.only[i] == 0) continue;
      if constexpr (Witness::kWatching)
        witness.Found([&] {
          return LockedPattern(confined.only[i], {PatternUnitKind::kColumn, c},
                               {PatternUnitKind::kBox, BoxOf(i * 3, c)});
        });
      for (int k = 0; k < 9; ++k) {  // the box's column-wise walk
        const int column = firstColumn + k / 3;
        if (column != c) ClearDigits(cube, confined.only[i], i * 3 + k % 3, column);
      }
    }
  }
}

}  // namespace
}  // namespace grid
