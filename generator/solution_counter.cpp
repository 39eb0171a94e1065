#include "generator/solution_counter.hpp"

#include <bit>
#include <cstdint>

namespace grid {

namespace {

// The board as nine digit planes, each in three bands of 27 bits: band b holds rows 3b to
// 3b + 2, cell (r, c) at bit 9 (r % 3) + c, so cell i = 9r + c is bit i % 27 of band i / 27.
// A unit's cells are then a few shifts and masks away, for all its cells at once.
constexpr int kBands = 3;
constexpr uint32_t kRowBits = 0x1FF;
constexpr uint32_t kBandBits = 0x7FFFFFF;
// The cells of stack s in a band, and of column c in a band.
constexpr uint32_t kStackBits[3] = {0x1C0E07, 0xE07038, 0x70381C0};
constexpr uint32_t kColumnBits = 0x40201;

struct Board {
  uint32_t digit[9][kBands];  // where each digit may stand, its placed cells included
  uint32_t open[kBands];      // cells not placed yet
  // Digits that lost a place since their hidden singles were last looked for; only
  // those can have new ones.
  unsigned changed;
};

struct PeerTable {
  uint32_t peers[81][kBands];  // row, column and box of a cell, the cell itself left out
};

constexpr PeerTable MakePeers() {
  PeerTable t{};
  for (int i = 0; i < 81; ++i) {
    for (int j = 0; j < 81; ++j) {
      const int r = i / 9;
      const int c = i % 9;
      const int rj = j / 9;
      const int cj = j % 9;
      const bool peer = j != i && (rj == r || cj == c || BoxOf(rj, cj) == BoxOf(r, c));
      if (peer) t.peers[i][j / 27] |= 1u << (j % 27);
    }
  }
  return t;
}

constexpr PeerTable kPeers = MakePeers();

void StartBoard(Board& board) {
  for (auto& planes : board.digit) {
    for (uint32_t& band : planes) band = kBandBits;
  }
  for (uint32_t& band : board.open) band = kBandBits;
  board.changed = kAllDigits;
}

// Digit d (0-based) into cell i, which must still allow it: d leaves the cell's peers,
// every other digit leaves the cell.
void Place(Board& board, int d, int i) {
  const int b = i / 27;
  const uint32_t bit = 1u << (i % 27);
  unsigned changed = 1u << d;
  for (int e = 0; e < 9; ++e) {
    changed |= (board.digit[e][b] >> (i % 27) & 1u) << e;
    board.digit[e][b] &= ~bit;
  }
  board.changed |= changed;
  for (int k = 0; k < kBands; ++k) board.digit[d][k] &= ~kPeers.peers[i][k];
  board.digit[d][b] |= bit;
  board.open[b] &= ~bit;
}

// The digit still allowed in an open cell of band b, or -1 if none is.
int OnlyDigit(const Board& board, int b, uint32_t bit) {
  for (int d = 0; d < 9; ++d) {
    if ((board.digit[d][b] & bit) != 0) return d;
  }
  return -1;
}

// Naked singles in every band until none is left; false on a cell without a candidate.
bool NakedSingles(Board& board, bool& placed) {
  for (int b = 0; b < kBands; ++b) {
    while (board.open[b] != 0) {
      uint32_t once = 0;
      uint32_t twice = 0;
      for (const auto& planes : board.digit) {
        twice |= once & planes[b];
        once |= planes[b];
      }
      const uint32_t open = board.open[b];
      if ((open & ~once) != 0) return false;
      uint32_t singles = open & ~twice;
      if (singles == 0) break;
      placed = true;
      do {
        const uint32_t bit = singles & (0u - singles);
        singles &= singles - 1;
        // A single placed just before in the same unit may have taken its last digit.
        const int d = OnlyDigit(board, b, bit);
        if (d < 0) return false;
        Place(board, d, 27 * b + std::countr_zero(bit));
      } while (singles != 0);
    }
  }
  return true;
}

// The cells of band x that are alone in their row or box within the band; `empty` is set
// when a row or box has none.
uint32_t AloneInBand(uint32_t x, bool& empty) {
  uint32_t alone = 0;
  for (int k = 0; k < 3; ++k) {
    const uint32_t row = x & (kRowBits << (9 * k));
    const uint32_t box = x & kStackBits[k];
    empty = empty || row == 0 || box == 0;
    alone |= (row & (row - 1)) == 0 ? row : 0;
    alone |= (box & (box - 1)) == 0 ? box : 0;
  }
  return alone;
}

// Hidden singles of digit d: every open cell that is its only place in a row, column or
// box. False when some unit has no place left for it.
bool HiddenSinglesOf(Board& board, int d, bool& placed) {
  uint32_t* planes = board.digit[d];
  // A digit placed nine times has no open cell left to go to.
  const uint32_t stillOpen =
      (planes[0] & board.open[0]) | (planes[1] & board.open[1]) | (planes[2] & board.open[2]);
  if (stillOpen == 0) return true;
  bool empty = false;
  uint32_t alone[kBands];
  uint32_t inBand[kBands];   // columns with the digit in the band
  uint32_t twiceIn[kBands];  // columns with it at least twice in the band
  for (int b = 0; b < kBands; ++b) {
    const uint32_t x = planes[b];
    alone[b] = AloneInBand(x, empty);
    const uint32_t r0 = x & kRowBits;
    const uint32_t r1 = (x >> 9) & kRowBits;
    const uint32_t r2 = x >> 18;
    inBand[b] = r0 | r1 | r2;
    twiceIn[b] = (r0 & r1) | (r0 & r2) | (r1 & r2);
  }
  const uint32_t anywhere = inBand[0] | inBand[1] | inBand[2];
  if (empty || anywhere != kRowBits) return false;
  for (int b = 0; b < kBands; ++b) {
    const uint32_t elsewhere = inBand[(b + 1) % 3] | inBand[(b + 2) % 3];
    const uint32_t onlyHere = inBand[b] & ~twiceIn[b] & ~elsewhere;
    alone[b] |= planes[b] & (onlyHere * kColumnBits);
  }
  for (int b = 0; b < kBands; ++b) {
    uint32_t singles = alone[b] & board.open[b];
    while (singles != 0) {
      const uint32_t bit = singles & (0u - singles);
      singles &= singles - 1;
      // Another single of d placed just before may have taken this place.
      if ((planes[b] & bit) == 0) return false;
      Place(board, d, 27 * b + std::countr_zero(bit));
      placed = true;
    }
  }
  return true;
}

// Singles until none is left; false on a contradiction.
bool Propagate(Board& board) {
  for (;;) {
    bool placed = false;
    if (!NakedSingles(board, placed)) return false;
    for (int d = 0; d < 9; ++d) {
      if ((board.changed & (1u << d)) == 0) continue;
      board.changed &= ~(1u << d);
      if (!HiddenSinglesOf(board, d, placed)) return false;
    }
    if (!placed) return true;
  }
}

bool IsComplete(const Board& board) {
  return (board.open[0] | board.open[1] | board.open[2]) == 0;
}

// The open cell to branch on: the first with two candidates, else with three, else the
// first open cell with the fewest.
int BranchCell(const Board& board) {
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

void WriteGrid(const Board& board, Grid& grid) {
  for (int i = 0; i < 81; ++i) {
    const int d = OnlyDigit(board, i / 27, 1u << (i % 27));
    grid.cell[i / 9][i % 9] = static_cast<int16_t>(d + 1);
  }
}

// Counts the solutions of the board, up to the limit.
void Search(Board& board, SearchResult& result) {
  if (!Propagate(board)) return;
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
      Board next = board;
      Place(next, d, i);
      Search(next, result);
    }
  }
  while (options != 0 && result.count < result.limit) {
    const int d = LowestDigit(options) - 1;
    options = static_cast<Mask>(options & (options - 1));
    Board next = board;
    Place(next, d, i);
    Search(next, result);
  }
}

// The board of the grid's givens, not yet propagated; false when they clash.
bool LoadGrid(const Grid& grid, Board& board) {
  StartBoard(board);
  for (int i = 0; i < 81; ++i) {
    const int d = grid.cell[i / 9][i % 9];
    if (d == 0) continue;
    if (d < 0 || d > 9) return false;
    if ((board.digit[d - 1][i / 27] & (1u << (i % 27))) == 0) return false;
    Place(board, d - 1, i);
  }
  return true;
}

int Count(const Grid& grid, int limit, Grid* first) {
  Board board;
  if (!LoadGrid(grid, board)) return 0;
  SearchResult result;
  result.limit = limit;
  result.first = first;
  Search(board, result);
  return result.count;
}

// Any other solution differs from `solution` in an emptied cell, since with those cells
// as in `solution` the grid had no other. So each emptied cell in turn is tried with its
// other digits (one solution found is enough), then fixed to its solution digit.
bool FindOtherSolution(const Grid& grid, const Grid& solution, const RemovedOrbit& emptied,
                       Grid* other) {
  Board board;
  if (!LoadGrid(grid, board) || !Propagate(board)) return false;
  for (int k = 0; k < emptied.count; ++k) {
    const OrbitEntry& cell = emptied.entry[k];
    const int i = 9 * cell.row + cell.column;
    const int b = i / 27;
    const uint32_t bit = 1u << (i % 27);
    if ((board.open[b] & bit) == 0) continue;
    const int own = solution.cell[cell.row][cell.column] - 1;
    if (own < 0 || own > 8 || (board.digit[own][b] & bit) == 0) return false;
    Board trial = board;
    trial.digit[own][b] &= ~bit;
    trial.changed |= 1u << own;
    SearchResult result;
    result.limit = 1;
    result.first = other;
    result.preferred = &solution;
    Search(trial, result);
    if (result.count > 0) return true;
    Place(board, own, i);
    if (!Propagate(board)) return false;
  }
  return false;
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
  CellSet differ;
  for (int i = 0; i < 81; ++i) {
    const bool moved = other.cell[i / 9][i % 9] != known.Solution().cell[i / 9][i % 9];
    differ.band[i / 27] |= static_cast<uint32_t>(moved) << (i % 27);
  }
  known.Add(differ);
  return true;
}

}  // namespace grid
