#pragma once

#include <cstdint>
#include <type_traits>

#include "common/model.hpp"
#include "common/platform/numbers.hpp"
#include "generator/symmetry.hpp"
#include "rules/propagate.hpp"

namespace grid {

// How a fill ended. `visitedCells` counts every step, orbit partners and repeated
// members included (the rater's FillCount).
struct FillOutcome {
  bool complete = false;  // false: a dead end (first fill only)
  SymmetryType type = SymmetryType::kHalfTurn;
  int visitedCells = 0;
};

// Propagate started from the cube's own total, so the loop ends at the first pass that
// leaves the total unchanged. Returns the final total.
template <typename Pass>
int PropagateFromCurrent(CandidateCube& cube, Pass& pass) {
  int16_t stored = static_cast<int16_t>(CandidateTotal(cube));
  Propagate(cube, stored, pass);
  return stored;
}

// The first random fill: from an empty board, orbit by orbit under a freshly drawn type,
// each cell's digit chosen at random among those whose propagated total is lowest (up to
// 5 above it). Ends complete (the Grid holds the givens, the cube the solved board) or in
// a dead end (a cell where every candidate leads to a cell without candidates).
// `pass(cube)` is one solver pass of the caller, singles only.
// With a chosen type (see SymmetryChoice) the fill walks that type's orbits instead of
// the drawn type's.
template <typename Pass>
FillOutcome FirstRandomFill(Grid& grid, CandidateCube& cube, Random& random, Pass&& pass,
                            SymmetryChoice symmetry = std::nullopt);

// The refill: the digits of `solution` placed under a freshly drawn type and a new random
// order of orbits. Always ends complete when `solution` is a valid solved board.
template <typename Pass>
FillOutcome Refill(Grid& grid, CandidateCube& cube, const Grid& solution, Random& random,
                   Pass&& pass, SymmetryChoice symmetry = std::nullopt);

// ---------------------------------------------------------------------------------------

namespace filling_detail {

// Some cell without any candidate.
bool HasEmptyCell(const CandidateCube& cube);
bool HasOpenCell(const CandidateCube& cube);

// A pass that places a digit only in a cell still holding its flag, so that a cell left
// without flags stays so for the rest of a propagation, says so with `kEmptyCellsStay`.
template <typename Pass>
concept KeepsEmptyCells = std::remove_cvref_t<Pass>::kEmptyCellsStay;

// A trial's propagated total, or -1 when it leaves a cell without candidates (the trial
// is dropped). With a pass that keeps empty cells, the first pass that leaves one ends
// the trial: the cell would still be empty at the end, whatever the passes after it did.
template <typename Pass>
int PropagateTrial(CandidateCube& work, Pass& pass) {
  if constexpr (KeepsEmptyCells<Pass>) {
    int16_t stored = static_cast<int16_t>(CandidateTotal(work));
    return PropagateUnless(work, stored, pass, HasEmptyCell) ? stored : -1;
  } else {
    const int total = PropagateFromCurrent(work, pass);
    return HasEmptyCell(work) ? -1 : total;
  }
}

// The orbit walk shared by both fills. `place(cell)` puts a digit into the cell and
// propagates; it returns the cube's total afterwards, or -1 for a dead end.
template <typename PlaceCell>
FillOutcome WalkOrbits(Grid& grid, CandidateCube& cube, Random& random, PlaceCell&& place,
                       SymmetryChoice symmetry) {
  ClearModel(grid, cube);
  FillOutcome outcome;
  outcome.type = DrawSymmetryType(random);
  if (symmetry) outcome.type = *symmetry;
  int step = 0;
  Cell cell{0, 0};
  Cell next{0, 0};
  for (;;) {
    if (step == 0) {
      // An unsolved, consistent board always has an open cell; without one the draw
      // below could never end, so such a board counts as a dead end.
      if (!HasOpenCell(cube)) return outcome;
      do {
        cell.column = random.RandomBelow(9);
        cell.row = random.RandomBelow(9);
      } while (cube.assigned[cell.row][cell.column] != 0);
    } else {
      cell = next;
    }
    next = NextMember(outcome.type, step, cell);
    step = AdvanceOrbitStep(outcome.type, step);
    ++outcome.visitedCells;
    const int total = place(cell);
    if (total < 0) return outcome;
    // Done once solved at the end of an orbit: an orbit is never left half placed.
    if (total == 81 && step == 0) {
      outcome.complete = true;
      return outcome;
    }
  }
}

// The shortlist of one fill step's trials, in digit order: a total below every earlier one
// starts the list again (digits tried before the lowest total was reached drop out, even
// within 5 of it), and one more than 5 above the lowest stays out.
struct TrialShortlist {
  int digit[9];
  int slot[9];  // where the trial's board is kept
  int total[9];
  int count = 0;
  int lowest = 729;
  // Whether the trial joined the list; its slot is taken only then.
  bool Offer(int d, int slotIndex, int trialTotal) {
    if (trialTotal < lowest) {
      lowest = trialTotal;
      count = 0;
    } else if (trialTotal > lowest + 5) {
      return false;
    }
    digit[count] = d;
    slot[count] = slotIndex;
    total[count] = trialTotal;
    ++count;
    return true;
  }
};

// The trial choice of one cell's digit. Every candidate is tried on a copy of the cube;
// the working cube itself serves as the backup, and each trial's propagated cube is kept,
// so the chosen digit's cube is copied in instead of being propagated again.
template <typename Pass>
int TrialChoice(Grid& grid, CandidateCube& cube, Cell cell, Random& random, Pass& pass) {
  CandidateCube trial[9];
  TrialShortlist list;
  int used = 0;
  const Mask candidates = cube.mask[cell.row][cell.column];
  for (int d = 1; d <= 9; ++d) {
    if ((candidates & DigitBit(d)) == 0) continue;
    CandidateCube& work = trial[used];
    CopyCube(cube, work);
    PlaceDigit(work, d, cell.row, cell.column);
    const int total = PropagateTrial(work, pass);
    if (total < 0) continue;
    if (list.Offer(d, used, total)) ++used;
  }
  if (list.count == 0) return -1;
  // A position is drawn even from a shortlist of one.
  const int j = random.RandomBelow(list.count);
  grid(cell.row, cell.column) = static_cast<int16_t>(list.digit[j]);
  CopyCube(trial[list.slot[j]], cube);
  return list.total[j];
}

}  // namespace filling_detail

template <typename Pass>
FillOutcome FirstRandomFill(Grid& grid, CandidateCube& cube, Random& random, Pass&& pass,
                            SymmetryChoice symmetry) {
  return filling_detail::WalkOrbits(
      grid, cube, random,
      [&](Cell cell) { return filling_detail::TrialChoice(grid, cube, cell, random, pass); },
      symmetry);
}

template <typename Pass>
FillOutcome Refill(Grid& grid, CandidateCube& cube, const Grid& solution, Random& random,
                   Pass&& pass, SymmetryChoice symmetry) {
  return filling_detail::WalkOrbits(
      grid, cube, random,
      [&](Cell cell) {
        const int16_t d = solution(cell.row, cell.column);
        grid(cell.row, cell.column) = d;
        PlaceDigit(cube, d, cell.row, cell.column);
        return PropagateFromCurrent(cube, pass);
      },
      symmetry);
}

}  // namespace grid
