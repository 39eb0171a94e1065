#pragma once

#include <cstdint>

#include "common/model.hpp"
#include "rules/pattern_witness.hpp"

namespace grid {

enum class SubsetKind { kHidden, kNaked };

// One subset rule: its size N, kind, the open-count threshold a unit must exceed (negative:
// every unit is searched), the lower end of the count window (the upper end is N), and the
// player's extra condition on hidden triples and quads (every marked cell must hold at
// least two of the tuple's digits).
struct SubsetRule {
  int size;
  SubsetKind kind;
  int openThreshold;
  int windowLow;
  bool cellsNeedTwo;
};

// The rater's and the generator's rules (they differ only in the levels that run them).
inline constexpr SubsetRule kHiddenPair{2, SubsetKind::kHidden, 4, 2, false};
inline constexpr SubsetRule kNakedPair{2, SubsetKind::kNaked, 3, 2, false};
inline constexpr SubsetRule kHiddenTriple{3, SubsetKind::kHidden, 6, 2, false};
inline constexpr SubsetRule kNakedTriple{3, SubsetKind::kNaked, 5, 2, false};
inline constexpr SubsetRule kHiddenQuad{4, SubsetKind::kHidden, 8, 2, false};
inline constexpr SubsetRule kNakedQuad{4, SubsetKind::kNaked, 7, 2, false};

// The player's: no threshold, and the two-digits condition on hidden triples and quads.
// The player counts in full where the rater caps its counts at N + 1; the window ends at N,
// so both pick the same items and one routine serves both.
inline constexpr SubsetRule kPlayerHiddenPair{2, SubsetKind::kHidden, -1, 2, false};
inline constexpr SubsetRule kPlayerNakedPair{2, SubsetKind::kNaked, -1, 2, false};
inline constexpr SubsetRule kPlayerHiddenTriple{3, SubsetKind::kHidden, -1, 2, true};
inline constexpr SubsetRule kPlayerNakedTriple{3, SubsetKind::kNaked, -1, 2, false};
inline constexpr SubsetRule kPlayerHiddenQuad{4, SubsetKind::kHidden, -1, 2, true};
inline constexpr SubsetRule kPlayerNakedQuad{4, SubsetKind::kNaked, -1, 2, false};

// The rule over the nine base lines (columns of the cube as it lies), gated by
// `lineOpen[c]` (may be nullptr when the rule has no threshold).
void SubsetsInLines(CandidateCube& cube, const SubsetRule& rule, const int16_t* lineOpen);
// The rule over the nine boxes in column-wise box order, positions in the row-wise walk,
// gated by `boxOpen[j]` (may be nullptr when the rule has no threshold).
void SubsetsInBoxes(CandidateCube& cube, const SubsetRule& rule, const int16_t* boxOpen);

// The same with a witness told of each tuple before its clearings (PatternWitness).
void SubsetsInLinesWitnessed(CandidateCube& cube, const SubsetRule& rule, const int16_t* lineOpen,
                             PatternWitness witness);
void SubsetsInBoxesWitnessed(CandidateCube& cube, const SubsetRule& rule, const int16_t* boxOpen,
                             PatternWitness witness);

}  // namespace grid
