#include "generator/solution_counter.hpp"

#include <bit>
#include <cstdint>

#include "generator/digit_bands.hpp"

namespace grid {

namespace {

// The open cell to branch on: the first with two candidates, else with three, else the
// first open cell with the fewest.
int BranchCell(const DigitBands& board) {
  // Per band, the cells with at least n candidates, counted for all cells at once.
  uint32_t atLeast[kBands][5] = {};
  for (int b = 0; b < kBands; ++b) {
    atLeast[b][0] = kBandBits;
    for (const auto& planes : board.digit) {
      for (int n = 4; n >= 1; --n) atLeast[b][n] |= atLeast[b][n - 1] & planes[b];
    }
  }
  for (int n = 2; n <= 3; ++n) {
    for (int b = 0; b < kBands; ++b) {
      const uint32_t exactly = board.open[b] & atLeast[b][n] & ~atLeast[b][n + 1];
      if (exactly != 0) return 27 * b + std::countr_zero(exactly);
    }
  }
  int best = -1;
  int fewest = 10;
  for (int i = 0; i < 81; ++i) {
    const uint32_t bit = 1u << (i % 27);
    if ((board.open[i / 27] & bit) == 0) continue;
    int n = 0;
    for (const auto& planes : board.digit) n += (planes[i / 27] & bit) != 0 ? 1 : 0;
    if (n < fewest) {
      fewest = n;
      best = i;
    }
  }
  return best;
}

struct SearchResult {
  int count = 0;
  int limit = 2;
  Grid* first = nullptr;
  // Tried first at each branch: a second solution close to it differs in fewer cells.
  const Grid* preferred = nullptr;
};

void WriteGrid(const DigitBands& board, Grid& grid) {
  for (int i = 0; i < 81; ++i) {
    const int d = OnlyDigit(board, i / 27, 1u << (i % 27));
    grid.cell[i / 9][i % 9] = static_cast<int16_t>(d + 1);
  }
}

// Counts the solutions of the board, up to the limit.
void Search(DigitBands& board, SearchResult& result) {
  if (!PropagateSingles(board)) return;
  if (IsComplete(board)) {
    if (result.count == 0 && result.first != nullptr) WriteGrid(board, *result.first);
    ++result.count;
    return;
  }
  const int i = BranchCell(board);
  const int b = i / 27;
  const int shift = i % 27;
  Mask options = 0;
  for (int d = 0; d < 9; ++d) {
    options = static_cast<Mask>(options | ((board.digit[d][b] >> shift & 1u) << d));
  }
  if (result.preferred != nullptr) {
    const int d = result.preferred->cell[i / 9][i % 9] - 1;
    if (d >= 0 && (options & DigitBit(d + 1)) != 0) {
      options = static_cast<Mask>(options & ~DigitBit(d + 1));
      DigitBands next = board;
      PlaceInBands(next, d, i);
      Search(next, result);
    }
  }
  while (options != 0 && result.count < result.limit) {
    const int d = LowestDigit(options) - 1;
    options = static_cast<Mask>(options & (options - 1));
    DigitBands next = board;
    PlaceInBands(next, d, i);
    Search(next, result);
  }
}

// The board of the grid's givens, not yet propagated; false when they clash.
bool LoadGrid(const Grid& grid, DigitBands& board) {
  StartBands(board);
  for (int i = 0; i < 81; ++i) {
    const int d = grid.cell[i / 9][i % 9];
    if (d == 0) continue;
    if (d < 0 || d > 9) return false;
    if ((board.digit[d - 1][i / 27] & (1u << (i % 27))) == 0) return false;
    PlaceInBands(board, d - 1, i);
  }
  return true;
}

int Count(const Grid& grid, int limit, Grid* first) {
  DigitBands board;
  if (!LoadGrid(grid, board)) return 0;
  SearchResult result;
  result.limit = limit;
  result.first = first;
  Search(board, result);
  return result.count;
}

// Any other solution differs from `solution` in an emptied cell, since with those cells
// as in `solution` the grid had no other. So each emptied cell in turn is tried with its
// other digits (one solution found is enough), then fixed to its solution digit. `board`
// holds the grid's givens with their singles propagated.
bool FindOtherSolutionFrom(DigitBands board, const Grid& solution, const RemovedOrbit& emptied,
                           Grid* other) {
  for (int k = 0; k < emptied.count; ++k) {
    const OrbitEntry& cell = emptied.entry[k];
    const int i = 9 * cell.row + cell.column;
    const int b = i / 27;
    const uint32_t bit = 1u << (i % 27);
    if ((board.open[b] & bit) == 0) continue;
    const int own = solution.cell[cell.row][cell.column] - 1;
    if (own < 0 || own > 8 || (board.digit[own][b] & bit) == 0) return false;
    DigitBands trial = board;
    trial.digit[own][b] &= ~bit;
    trial.changed |= ChangedBit(own, b);
    SearchResult result;
    result.limit = 1;
    result.first = other;
    result.preferred = &solution;
    Search(trial, result);
    if (result.count > 0) return true;
    PlaceInBands(board, own, i);
    if (!PropagateSingles(board)) return false;
  }
  return false;
}

bool FindOtherSolution(const Grid& grid, const Grid& solution, const RemovedOrbit& emptied,
                       Grid* other) {
  DigitBands board;
  if (!LoadGrid(grid, board) || !PropagateSingles(board)) return false;
  return FindOtherSolutionFrom(board, solution, emptied, other);
}

// Keeps the cells where `other` differs from the known solution as a new set.
void AddDifference(const Grid& other, UnavoidableSets& known) {
  BandSet differ;
  for (int i = 0; i < 81; ++i) {
    const bool moved = other.cell[i / 9][i % 9] != known.Solution().cell[i / 9][i % 9];
    differ.band[i / 27] |= static_cast<uint32_t>(moved) << (i % 27);
  }
  known.Add(differ);
}

}  // namespace

int CountGridSolutions(const Grid& grid, int limit) {
  return Count(grid, limit, nullptr);
}

int SolveCounting(const Grid& grid, Grid& first, int limit) {
  return Count(grid, limit, &first);
}

bool HasOtherSolution(const Grid& grid, const Grid& solution, const RemovedOrbit& emptied) {
  return FindOtherSolution(grid, solution, emptied, nullptr);
}

bool HasOtherSolution(const Grid& grid, const RemovedOrbit& emptied, UnavoidableSets& known) {
  if (known.Uncovered(GivenCells(grid))) return true;
  Grid other;
  if (!FindOtherSolution(grid, known.Solution(), emptied, &other)) return false;
  AddDifference(other, known);
  return true;
}

bool HasOtherSolutionAfterSingles(const DigitBands& board, const RemovedOrbit& emptied,
                                  UnavoidableSets& known) {
  Grid other;
  if (!FindOtherSolutionFrom(board, known.Solution(), emptied, &other)) return false;
  AddDifference(other, known);
  return true;
}

}  // namespace grid
