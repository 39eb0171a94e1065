/*
 * Walks the orbits with each digit taken from the solution instead of tried. Each step places it
 * on the bands, runs the singles and copies the digits of newly closed cells into the cube; flags
 * are written here only after a complete walk.
 */
#include "generator/singles_refill.hpp"

#include <bit>
#include <cstdint>

#include "generator/bands_cube.hpp"
#include "generator/digit_bands.hpp"
#include "generator/quiet_placement.hpp"

namespace grid {

FillOutcome RefillBySingles(Grid& grid, CandidateCube& cube, const Grid& solution, Random& random,
                            SymmetryChoice symmetry) {
  DigitBands board;
  StartBands(board);
  const FillOutcome outcome = filling_detail::WalkOrbits(
      grid, cube, random,
      [&](Cell cell) {
        const int16_t d = solution(cell.row, cell.column);
        grid(cell.row, cell.column) = d;
        const int i = 9 * cell.row + cell.column;
        // A cell the singles settled before changes nothing.
        if ((board.open[i / 27] >> (i % 27) & 1u) == 0) return IsComplete(board) ? 81 : 0;
        uint32_t before[kBands];
        for (int b = 0; b < kBands; ++b) before[b] = board.open[b];
        const Mask candidates = CellDigits(board, i);
        const QuietTrials quiet = FindQuietTrials(board, i, candidates);
        // The placement changes `board` in place, while TrialSingles measures the losses against
        // the state before it.
        const DigitBands closed = board;
        PlaceInBands(board, d - 1, i);
        bool alone = false;
        // Digits of a valid solution cannot contradict each other, so the result is not tested.
        TrialSingles(board, closed, quiet, candidates, d - 1, i, alone);
        for (int b = 0; b < kBands; ++b) {
          for (uint32_t settled = before[b] & ~board.open[b]; settled != 0;
               settled &= settled - 1) {
            // Bit 5 of band 1 gives j = 32, which is row 3, column 5.
            const int j = 27 * b + std::countr_zero(settled);
            cube.assigned[j / 9][j % 9] = solution.cell[j / 9][j % 9];
          }
        }
        return IsComplete(board) ? 81 : 0;
      },
      symmetry);
  if (outcome.complete) {
    for (int r = 0; r < 9; ++r) {
      for (int c = 0; c < 9; ++c) cube.mask[r][c] = DigitBit(cube.assigned[r][c]);
    }
  }
  return outcome;
}

}  // namespace grid
