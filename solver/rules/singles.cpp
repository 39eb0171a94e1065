/*
 * Fills in cells that are forced, either because a digit has one place left in a box, column or
 * row, or because a cell has one candidate left. The work comes in two styles: FindSingles
 * collects a list from an unchanged set of candidates and SinglesStep then places it, while the
 * Placing functions place each digit as soon as it is found, so later units see the effect. Both
 * share the cube's assigned array, which keeps a digit found through several units from being
 * handled twice.
 */
#include "solver/rules/singles.hpp"

namespace grid {

namespace {

// The cells of one unit in its scan order.
struct Unit {
  Cell cells[9];
};

Unit BoxByColumns(int j) {
  Unit unit{};
  for (int k = 0; k < 9; ++k) unit.cells[k] = BoxCellByColumns(j, k);
  return unit;
}
Unit Column(int c) {
  Unit unit{};
  for (int r = 0; r < 9; ++r) unit.cells[r] = {r, c};
  return unit;
}
Unit Row(int r) {
  Unit unit{};
  for (int c = 0; c < 9; ++c) unit.cells[c] = {r, c};
  return unit;
}

// Digits with exactly one flag in the unit, placed cells included.
Mask DigitsSeenOnce(const CandidateCube& cube, const Unit& unit) {
  Mask once = 0;
  Mask twice = 0;
  for (const Cell& cell : unit.cells) {
    const Mask m = cube.mask[cell.row][cell.column];
    // Twice has to be updated before once takes in this cell, or each flag would count as its own
    // repeat. With cells {1,2} and {2,3}, once ends as {1,2,3} and twice as {2}, leaving 1 and 3.
    twice = static_cast<Mask>(twice | (once & m));
    once = static_cast<Mask>(once | m);
  }
  return static_cast<Mask>(once & ~twice);
}

// The first cell of the unit, in scan order, holding flag `bit`; nullptr when none does.
const Cell* FindFlag(const CandidateCube& cube, const Unit& unit, Mask bit) {
  for (const Cell& cell : unit.cells) {
    if ((cube.mask[cell.row][cell.column] & bit) != 0) return &cell;
  }
  return nullptr;
}

void ListHidden(CandidateCube& cube, const Unit& unit, PlacementList& list) {
  const Mask once = DigitsSeenOnce(cube, unit);
  for (int d = 1; d <= 9; ++d) {
    if ((once & DigitBit(d)) == 0) continue;
    const Cell* cell = FindFlag(cube, unit, DigitBit(d));
    // The assigned check skips placed digits, whose flags are counted too, and singles already
    // listed through another unit.
    if (cell == nullptr || cube.assigned[cell->row][cell->column] == d) continue;
    cube.assigned[cell->row][cell->column] = static_cast<int16_t>(d);
    list.entries[list.count++] = {static_cast<int8_t>(cell->column),
                                  static_cast<int8_t>(cell->row), static_cast<int8_t>(d)};
  }
}

void PlaceHidden(CandidateCube& cube, const Unit& unit) {
  const Mask once = DigitsSeenOnce(cube, unit);
  for (int d = 1; d <= 9; ++d) {
    if ((once & DigitBit(d)) == 0) continue;
    const Cell* cell = FindFlag(cube, unit, DigitBit(d));
    // The once mask dates from before this loop's placements, so the flag is looked up afresh and
    // may be gone by now.
    if (cell == nullptr || cube.assigned[cell->row][cell->column] == d) continue;
    cube.assigned[cell->row][cell->column] = static_cast<int16_t>(d);
    PlaceDigit(cube, cell->row, cell->column, d);
  }
}

}  // namespace

void FindSingles(CandidateCube& cube, PlacementList& list) {
  list.count = 0;
  for (int j = 0; j < 9; ++j) ListHidden(cube, BoxByColumns(j), list);
  for (int c = 0; c < 9; ++c) ListHidden(cube, Column(c), list);
  for (int r = 0; r < 9; ++r) ListHidden(cube, Row(r), list);
  for (int c = 0; c < 9; ++c) {
    for (int r = 0; r < 9; ++r) {
      const Mask m = cube.mask[r][c];
      // Cells claimed by the hidden passes have assigned set and are passed over, so they are not
      // listed again here.
      if (cube.assigned[r][c] == 0 && MaskCount(m) == 1) {
        list.entries[list.count++] = {static_cast<int8_t>(c), static_cast<int8_t>(r),
                                      static_cast<int8_t>(LowestDigit(m))};
      }
    }
  }
}

// Placing waits until the whole list exists, so no single in the list depends on another one from
// the same step.
void SinglesStep(CandidateCube& cube, int16_t& stepCount) {
  PlacementList list;
  FindSingles(cube, list);
  for (int i = 0; i < list.count; ++i) {
    const Placement& p = list.entries[i];
    PlaceDigit(cube, p.row, p.column, p.digit);
  }
  // A round counts as one step however many digits it places, and a round that finds nothing
  // leaves the count alone.
  if (list.count > 0) stepCount = CheckedInt16(stepCount + 1);
}

void HiddenSinglesInBoxesPlacing(CandidateCube& cube) {
  for (int j = 0; j < 9; ++j) PlaceHidden(cube, BoxByColumns(j));
}

void HiddenSinglesInColumnsPlacing(CandidateCube& cube) {
  for (int c = 0; c < 9; ++c) PlaceHidden(cube, Column(c));
}

void HiddenSinglesInRowsPlacing(CandidateCube& cube) {
  for (int r = 0; r < 9; ++r) PlaceHidden(cube, Row(r));
}

void NakedSinglesPlacing(CandidateCube& cube) {
  for (int c = 0; c < 9; ++c) {
    for (int r = 0; r < 9; ++r) {
      const Mask m = cube.mask[r][c];
      if (cube.assigned[r][c] == 0 && MaskCount(m) == 1) PlaceDigit(cube, r, c, LowestDigit(m));
    }
  }
}

void GeneratorSingles(CandidateCube& cube) {
  HiddenSinglesInBoxesPlacing(cube);
  HiddenSinglesInColumnsPlacing(cube);
  HiddenSinglesInRowsPlacing(cube);
  NakedSinglesPlacing(cube);
}

}  // namespace grid
