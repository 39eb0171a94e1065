#pragma once

// The subsets rules written once over a witness type, for the two files that compile them:
// subsets.cpp with NoWitness for the plain passes and subsets_witnessed.cpp with PatternWitness
// for the observed ones. Apart, each file inlines as if it held one rule, and each entry
// body stays out of line (noinline), so the plain passes run exactly the code they ran
// before there was a witness: the plain entry points only forward to it.

#include "rules/combinations.hpp"
#include "rules/pattern_witness.hpp"
#include "rules/subsets.hpp"

namespace grid {

// Internal to each file that includes it, on purpose: see above.
namespace {

// The nine cells of one unit by position p = 0..8.
struct UnitCells {
  Mask* cell[9];
};

UnitCells BaseLine(CandidateCube& cube, int c) {
  UnitCells unit{};
  for (int p = 0; p < 9; ++p) unit.cell[p] = &cube.mask[p][c];
  return unit;
}

UnitCells Box(CandidateCube& cube, int j) {
  UnitCells unit{};
  for (int p = 0; p < 9; ++p) {
    const Cell cell = ColumnOrderBoxCell(j, p);
    unit.cell[p] = &cube.mask[cell.row][cell.column];
  }
  return unit;
}

// Counts are stopped once they pass N, so a capped count is min(count, N + 1). The window
// ends at N, so a capped and a full count always agree on whether an item is in it: the
// rater's capped counts and the player's full ones pick the same items.
bool InWindow(int count, const SubsetRule& rule) {
  return count >= rule.windowLow && count <= rule.size;
}

bool Gated(const SubsetRule& rule, const int16_t* open, int unit) {
  return rule.openThreshold >= 0 && open != nullptr && open[unit] <= rule.openThreshold;
}

// The tuple's pattern: its digits, its unit and its cells (positions in `cells`), read
// back from where the unit's cells lie in the cube. A unit is a base line when its first
// two cells share a column, a box otherwise.
[[maybe_unused]] Pattern SubsetPattern(const CandidateCube& cube, const UnitCells& unit,
                                       Mask digits, unsigned cells) {
  const auto cellOf = [&cube](const Mask* at) {
    const int index = static_cast<int>(at - &cube.mask[0][0]);
    return Cell{index / 9, index % 9};
  };
  const Cell first = cellOf(unit.cell[0]);
  Pattern pattern;
  pattern.digits = digits;
  if (cellOf(unit.cell[1]).column == first.column) {
    pattern.Base(PatternUnitKind::kColumn, first.column);
  } else {
    pattern.Base(PatternUnitKind::kBox, BoxOf(first.row, first.column));
  }
  for (int p = 0; p < 9; ++p) {
    if ((cells & (1u << p)) == 0) continue;
    const Cell cell = cellOf(unit.cell[p]);
    pattern.AddCell(cell.row, cell.column);
  }
  return pattern;
}

// Per digit, the positions of the unit holding its flag (bit p).
void DigitPositions(const UnitCells& unit, Mask (&positions)[10]) {
  for (int d = 1; d <= 9; ++d) positions[d] = 0;
  for (int p = 0; p < 9; ++p) {
    for (Mask m = *unit.cell[p]; m != 0; m = static_cast<Mask>(m & (m - 1))) {
      const int d = LowestDigit(m);
      positions[d] = static_cast<Mask>(positions[d] | (1u << p));
    }
  }
}

// Unions are ORs of live flags. A tuple's eliminations never touch the flags of its own
// items (hidden: only other digits are cleared; naked: only other cells), so the union of a
// prefix stays exact while its extensions are tried, and a prefix whose union already
// passes N is not extended: the union walk would stop above N for every extension.

// Out of line, as the compiler placed it before the witness came: the witness the tuple
// walk's closure now names (even where it is compiled out) would tip it inline.
template <typename Witness>
[[gnu::noinline]] void HiddenInUnit(const UnitCells& unit, const SubsetRule& rule,
                                    Witness witness) {
  const int n = rule.size;
  Mask positions[10];
  DigitPositions(unit, positions);
  // Counts are taken once, before any tuple; eliminations in this unit do not update them.
  int items[9];
  int itemCount = 0;
  for (int d = 1; d <= 9; ++d) {
    items[itemCount] = d;
    itemCount += InWindow(MaskCount(positions[d]), rule) ? 1 : 0;
  }
  ForEachTupleWithinUnion(
      itemCount, n, n, [&](int i) { return positions[items[i]]; },
      [&](const int* t, unsigned tupleUnion) {
        const Mask marked = static_cast<Mask>(tupleUnion);
        if (MaskCount(marked) != n) return;
        Mask tupleDigits = 0;
        for (int i = 0; i < n; ++i)
          tupleDigits = static_cast<Mask>(tupleDigits | DigitBit(items[t[i]]));
        if (rule.cellsNeedTwo) {
          for (int p = 0; p < 9; ++p) {
            if ((marked & (1u << p)) != 0 && MaskCount(*unit.cell[p] & tupleDigits) < 2) return;
          }
        }
        if constexpr (Witness::kWatching)
          witness.Found([&] { return SubsetPattern(witness.Cube(), unit, tupleDigits, marked); });
        bool cleared = false;
        for (int p = 0; p < 9; ++p) {
          if ((marked & (1u << p)) == 0) continue;
          cleared = cleared || (*unit.cell[p] & ~tupleDigits) != 0;
          *unit.cell[p] = static_cast<Mask>(*unit.cell[p] & tupleDigits);
        }
        if (cleared) DigitPositions(unit, positions);
      });
}

template <typename Witness>
void NakedInUnit(const UnitCells& unit, const SubsetRule& rule, Witness witness) {
  const int n = rule.size;
  // Counts are taken once, before any tuple; eliminations in this unit do not update them.
  int items[9];
  int itemCount = 0;
  for (int p = 0; p < 9; ++p) {
    items[itemCount] = p;
    itemCount += InWindow(MaskCount(*unit.cell[p]), rule) ? 1 : 0;
  }
  ForEachTupleWithinUnion(
      itemCount, n, n, [&](int i) { return *unit.cell[items[i]]; },
      [&](const int* t, unsigned tupleUnion) {
        const Mask marked = static_cast<Mask>(tupleUnion);
        if (MaskCount(marked) != n) return;
        unsigned inTuple = 0;
        for (int i = 0; i < n; ++i) inTuple |= 1u << items[t[i]];
        if constexpr (Witness::kWatching)
          witness.Found([&] { return SubsetPattern(witness.Cube(), unit, marked, inTuple); });
        for (int p = 0; p < 9; ++p) {
          if ((inTuple & (1u << p)) == 0)
            *unit.cell[p] = static_cast<Mask>(*unit.cell[p] & ~marked);
        }
      });
}

template <typename Witness>
void SubsetsInUnit(const UnitCells& unit, const SubsetRule& rule, Witness witness) {
  if (rule.kind == SubsetKind::kHidden) {
    HiddenInUnit(unit, rule, witness);
  } else {
    NakedInUnit(unit, rule, witness);
  }
}

template <typename Witness>
[[gnu::noinline]] void SubsetsInLinesBody(CandidateCube& cube, const SubsetRule& rule,
                                          const int16_t* lineOpen, Witness witness) {
  for (int c = 0; c < 9; ++c) {
    if (!Gated(rule, lineOpen, c)) SubsetsInUnit(BaseLine(cube, c), rule, witness);
  }
}

template <typename Witness>
[[gnu::noinline]] void SubsetsInBoxesBody(CandidateCube& cube, const SubsetRule& rule,
                                          const int16_t* boxOpen, Witness witness) {
  for (int j = 0; j < 9; ++j) {  // column-wise box order, positions in the row-wise walk
    if (!Gated(rule, boxOpen, j)) SubsetsInUnit(Box(cube, j), rule, witness);
  }
}

}  // namespace
}  // namespace grid
