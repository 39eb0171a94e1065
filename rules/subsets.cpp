#include "rules/subsets.hpp"

#include "rules/combinations.hpp"

namespace grid {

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

void HiddenInUnit(const UnitCells& unit, const SubsetRule& rule) {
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
        bool cleared = false;
        for (int p = 0; p < 9; ++p) {
          if ((marked & (1u << p)) == 0) continue;
          cleared = cleared || (*unit.cell[p] & ~tupleDigits) != 0;
          *unit.cell[p] = static_cast<Mask>(*unit.cell[p] & tupleDigits);
        }
        if (cleared) DigitPositions(unit, positions);
      });
}

void NakedInUnit(const UnitCells& unit, const SubsetRule& rule) {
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
        for (int p = 0; p < 9; ++p) {
          if ((inTuple & (1u << p)) == 0)
            *unit.cell[p] = static_cast<Mask>(*unit.cell[p] & ~marked);
        }
      });
}

void SubsetsInUnit(const UnitCells& unit, const SubsetRule& rule) {
  if (rule.kind == SubsetKind::kHidden) {
    HiddenInUnit(unit, rule);
  } else {
    NakedInUnit(unit, rule);
  }
}

}  // namespace

void SubsetsInLines(CandidateCube& cube, const SubsetRule& rule, const int16_t* lineOpen) {
  for (int c = 0; c < 9; ++c) {
    if (!Gated(rule, lineOpen, c)) SubsetsInUnit(BaseLine(cube, c), rule);
  }
}

void SubsetsInBoxes(CandidateCube& cube, const SubsetRule& rule, const int16_t* boxOpen) {
  for (int j = 0; j < 9; ++j) {  // column-wise box order, positions in the row-wise walk
    if (!Gated(rule, boxOpen, j)) SubsetsInUnit(Box(cube, j), rule);
  }
}

}  // namespace grid
