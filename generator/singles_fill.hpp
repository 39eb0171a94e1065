#pragma once

#include <bit>
#include <cstdint>

#include "common/model.hpp"
#include "common/platform/numbers.hpp"
#include "generator/bands_cube.hpp"
#include "generator/digit_bands.hpp"
#include "generator/fill_path.hpp"
#include "generator/filling.hpp"
#include "generator/quiet_placement.hpp"

namespace grid {

// The first random fill with a singles-only `pass` (the generator's fill pass or the
// rater's level 1): the same walk, draws, Grid, cube and outcome as
// `FirstRandomFill(grid, cube, random, pass, symmetry)`, with each trial's singles worked out on
// digit bands. A trial whose singles end in a contradiction is run again with `pass` on
// the cube, since there the order of the singles decides what is left; once such a
// trial is chosen, the rest of the fill runs on the cube as FirstRandomFill does.
// `path`, when given, records the givens and their boards (usable when every step stayed
// on the bands).
template <typename Pass>
FillOutcome FirstRandomFillBySingles(Grid& grid, CandidateCube& cube, Random& random, Pass&& pass,
                                     SymmetryChoice symmetry = std::nullopt,
                                     FillPath* path = nullptr);

// ---------------------------------------------------------------------------------------

namespace singles_fill_detail {

// Cubes for the trials that end in a contradiction, left uninitialised: most choices
// never need one.
union TrialCubes {
  TrialCubes() {}
  CandidateCube cube[9];
};
union SpareCube {
  SpareCube() {}
  CandidateCube cube;
};

// TrialChoice of filling.hpp on the bands. `board` is the state the cube stands for;
// plane 0 of `cube` is kept up to date (the walk's draws read it), its flags are not.
// Sets `exact` false when a trial run on the cube is chosen, which is then in `cube`.
template <typename Pass>
int BandsTrialChoice(Grid& grid, CandidateCube& cube, DigitBands& board, bool& exact, Cell cell,
                     Random& random, Pass& pass) {
  DigitBands trial[9];
  TrialCubes onCube;
  bool fromCube[9];
  filling_detail::TrialShortlist list;
  SpareCube start;
  bool startReady = false;
  int used = 0;
  const int i = 9 * cell.row + cell.column;
  const Mask candidates = CellDigits(board, i);
  const QuietTrials quiet = FindQuietTrials(board, i, candidates);
  DigitBands taken = board;
  TakeCell(taken, i);
  const int boardTotal = BandsTotal(board);
  // The candidates in ascending order, one set bit at a time.
  for (Mask rest = candidates; rest != 0; rest = static_cast<Mask>(rest & (rest - 1))) {
    const int d = LowestDigit(rest);
    DigitBands& work = trial[used];
    work = taken;
    PutDigit(work, d - 1, i);
    int total = 0;
    bool alone = false;
    if (TrialSingles(work, board, quiet, candidates, d - 1, i, alone)) {
      total = alone ? boardTotal - PlacementLoss(board, d - 1, i, candidates) : BandsTotal(work);
      fromCube[used] = false;
    } else {
      if (!startReady) {
        WriteCube(board, start.cube);
        startReady = true;
      }
      CandidateCube& literal = onCube.cube[used];
      CopyCube(start.cube, literal);
      PlaceDigit(literal, d, cell.row, cell.column);
      total = filling_detail::PropagateTrial(literal, pass);
      if (total < 0) continue;
      fromCube[used] = true;
    }
    if (list.Offer(d, used, total)) ++used;
  }
  if (list.count == 0) return -1;
  // A position is drawn even from a shortlist of one.
  const int j = random.RandomBelow(list.count);
  grid(cell.row, cell.column) = static_cast<int16_t>(list.digit[j]);
  if (fromCube[list.slot[j]]) {
    CopyCube(onCube.cube[list.slot[j]], cube);
    exact = false;
    return list.total[j];
  }
  const DigitBands& chosen = trial[list.slot[j]];
  // A cell the singles settled holds its digit alone: each plane names its own cells.
  for (int b = 0; b < kBands; ++b) {
    const uint32_t settled = board.open[b] & ~chosen.open[b];
    if (settled == 0) continue;
    for (int d = 0; d < 9; ++d) {
      for (uint32_t bits = settled & chosen.digit[d][b]; bits != 0; bits &= bits - 1) {
        const int k = 27 * b + std::countr_zero(bits);
        cube.assigned[k / 9][k % 9] = static_cast<int16_t>(d + 1);
      }
    }
  }
  board = chosen;
  return list.total[j];
}

}  // namespace singles_fill_detail

template <typename Pass>
FillOutcome FirstRandomFillBySingles(Grid& grid, CandidateCube& cube, Random& random, Pass&& pass,
                                     SymmetryChoice symmetry, FillPath* path) {
  DigitBands board;
  StartBands(board);
  bool exact = true;
  if (path != nullptr) StartPath(*path);
  const FillOutcome outcome = filling_detail::WalkOrbits(
      grid, cube, random,
      [&](Cell cell) {
        if (!exact) return filling_detail::TrialChoice(grid, cube, cell, random, pass);
        const int total =
            singles_fill_detail::BandsTrialChoice(grid, cube, board, exact, cell, random, pass);
        if (path != nullptr && exact && total >= 0) {
          RecordStep(*path, 9 * cell.row + cell.column, board);
        }
        return total;
      },
      symmetry);
  if (exact) WriteCube(board, cube);
  if (path != nullptr) EndPath(*path, exact && outcome.complete);
  return outcome;
}

}  // namespace grid
