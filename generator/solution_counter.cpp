#include "generator/solution_counter.hpp"

#include <cstdint>

namespace grid {

namespace {

struct Tables {
  uint8_t peer[81][20];
  uint8_t unit[27][9];  // nine columns, nine rows, nine boxes
};

constexpr Tables MakeTables() {
  Tables t{};
  for (int i = 0; i < 81; ++i) {
    const int r = i / 9;
    const int c = i % 9;
    int n = 0;
    for (int j = 0; j < 81; ++j) {
      const int rj = j / 9;
      const int cj = j % 9;
      const bool peer = j != i && (rj == r || cj == c || BoxOf(rj, cj) == BoxOf(r, c));
      if (peer) t.peer[i][n++] = static_cast<uint8_t>(j);
    }
  }
  for (int u = 0; u < 9; ++u) {
    for (int k = 0; k < 9; ++k) {
      const Cell cell = BoxCell(u, k);
      t.unit[u][k] = static_cast<uint8_t>(9 * k + u);
      t.unit[9 + u][k] = static_cast<uint8_t>(9 * u + k);
      t.unit[18 + u][k] = static_cast<uint8_t>(9 * cell.row + cell.column);
    }
  }
  return t;
}

constexpr Tables kTables = MakeTables();

struct Board {
  Mask candidates[81];
  bool placed[81];
  int open;
};

// Places d in cell i and every naked single that follows; false on a contradiction.
bool Assign(Board& board, int i, int d) {
  int pendingCell[81];
  int pendingDigit[81];
  int pending = 0;
  pendingCell[pending] = i;
  pendingDigit[pending++] = d;
  while (pending > 0) {
    --pending;
    const int cell = pendingCell[pending];
    const Mask bit = DigitBit(pendingDigit[pending]);
    if ((board.candidates[cell] & bit) == 0) return false;
    if (board.placed[cell]) continue;
    board.placed[cell] = true;
    board.candidates[cell] = bit;
    --board.open;
    for (const uint8_t p : kTables.peer[cell]) {
      if ((board.candidates[p] & bit) == 0) continue;
      const Mask left = static_cast<Mask>(board.candidates[p] & ~bit);
      if (left == 0) return false;
      board.candidates[p] = left;
      if (!board.placed[p] && (left & (left - 1)) == 0) {
        pendingCell[pending] = p;
        pendingDigit[pending++] = LowestDigit(left);
      }
    }
  }
  return true;
}

enum class Sweep { kContradiction, kPlaced, kNothing };

// One round of hidden singles over the 27 units. Placed cells are left out of the
// counts: their digits are settled, and scanning for them would only find them again.
Sweep HiddenSingles(Board& board) {
  bool placedAny = false;
  for (const auto& unit : kTables.unit) {
    Mask once = 0;
    Mask twice = 0;
    Mask settled = 0;
    for (const uint8_t cell : unit) {
      // Without a branch: all ones for a placed cell, zero for an open one.
      const Mask placed = static_cast<Mask>(-static_cast<int>(board.placed[cell]));
      const Mask m = board.candidates[cell];
      const Mask open = static_cast<Mask>(m & ~placed);
      settled = static_cast<Mask>(settled | (m & placed));
      twice = static_cast<Mask>(twice | (once & open));
      once = static_cast<Mask>(once | open);
    }
    if ((once | settled) != kAllDigits) return Sweep::kContradiction;
    Mask single = static_cast<Mask>(once & ~twice & ~settled);
    while (single != 0) {
      const Mask bit = static_cast<Mask>(single & -single);
      single = static_cast<Mask>(single & (single - 1));
      for (const uint8_t cell : unit) {
        if ((board.candidates[cell] & bit) == 0 || board.placed[cell]) continue;
        if (!Assign(board, cell, LowestDigit(bit))) return Sweep::kContradiction;
        placedAny = true;
        break;
      }
    }
  }
  return placedAny ? Sweep::kPlaced : Sweep::kNothing;
}

void Search(Board& board, int& count, int limit, Grid* first = nullptr) {
  for (;;) {
    if (board.open == 0) {
      if (count == 0 && first != nullptr) {
        for (int i = 0; i < 81; ++i)
          first->cell[i / 9][i % 9] = static_cast<int16_t>(LowestDigit(board.candidates[i]));
      }
      ++count;
      return;
    }
    const Sweep sweep = HiddenSingles(board);
    if (sweep == Sweep::kContradiction) return;
    if (sweep == Sweep::kNothing) break;
  }
  int best = -1;
  int fewest = 10;
  for (int i = 0; i < 81 && fewest > 2; ++i) {
    if (board.placed[i]) continue;
    const int n = MaskCount(board.candidates[i]);
    if (n < fewest) {
      fewest = n;
      best = i;
    }
  }
  Mask options = board.candidates[best];
  while (options != 0 && count < limit) {
    const int d = LowestDigit(options);
    options = static_cast<Mask>(options & (options - 1));
    Board next = board;
    if (Assign(next, best, d)) Search(next, count, limit, first);
  }
}

// The board of the grid's givens; false when they clash. Candidates come from the digits
// each cell's units already hold; then every cell left with one candidate is assigned, with
// the naked singles that follow. The search would find the same board from there, so only
// the work differs from assigning each given in turn.
bool LoadGrid(const Grid& grid, Board& board) {
  // Digit 0 (an empty cell) has no flag, so every step below runs without a branch on it.
  constexpr Mask kFlagOf[10] = {0, 1, 2, 4, 8, 16, 32, 64, 128, 256};
  Mask rowHas[9] = {};
  Mask columnHas[9] = {};
  Mask boxHas[9] = {};
  Mask clash = 0;
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      const int d = grid.cell[r][c];
      if (d < 0 || d > 9) return false;
      const Mask bit = kFlagOf[d];
      const int b = BoxOf(r, c);
      clash = static_cast<Mask>(clash | ((rowHas[r] | columnHas[c] | boxHas[b]) & bit));
      rowHas[r] = static_cast<Mask>(rowHas[r] | bit);
      columnHas[c] = static_cast<Mask>(columnHas[c] | bit);
      boxHas[b] = static_cast<Mask>(boxHas[b] | bit);
    }
  }
  if (clash != 0) return false;
  board.open = 81;
  bool empty = false;
  int singles[81];
  int singleCount = 0;
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      const int i = 9 * r + c;
      const int d = grid.cell[r][c];
      const Mask open = static_cast<Mask>(-static_cast<int>(d == 0));  // all ones if empty
      const Mask free =
          static_cast<Mask>(kAllDigits & ~(rowHas[r] | columnHas[c] | boxHas[BoxOf(r, c)]));
      const Mask m = static_cast<Mask>(kFlagOf[d] | (free & open));
      board.candidates[i] = m;
      board.placed[i] = d != 0;
      board.open -= d != 0 ? 1 : 0;
      empty = empty || m == 0;
      singles[singleCount] = i;
      singleCount += static_cast<int>(d == 0) & static_cast<int>((m & (m - 1)) == 0);
    }
  }
  if (empty) return false;
  for (int k = 0; k < singleCount; ++k) {
    const int i = singles[k];
    const Mask m = board.candidates[i];
    if (!board.placed[i] && !Assign(board, i, LowestDigit(m))) return false;
  }
  return true;
}

}  // namespace

int CountGridSolutions(const Grid& grid, int limit) {
  Board board;
  if (!LoadGrid(grid, board)) return 0;
  int count = 0;
  Search(board, count, limit);
  return count;
}

int SolveCounting(const Grid& grid, Grid& first, int limit) {
  Board board;
  if (!LoadGrid(grid, board)) return 0;
  int count = 0;
  Search(board, count, limit, &first);
  return count;
}

// Any other solution differs from `solution` in an emptied cell, since with those cells
// as in `solution` the grid had no other. So each emptied cell in turn is tried with its
// other digits (one solution found is enough), then fixed to its solution digit.
bool HasOtherSolution(const Grid& grid, const Grid& solution, const RemovedOrbit& emptied) {
  Board board;
  if (!LoadGrid(grid, board)) return false;
  for (int k = 0; k < emptied.count; ++k) {
    const int i = 9 * emptied.entry[k].row + emptied.entry[k].column;
    if (board.placed[i]) continue;
    const int own = solution.cell[emptied.entry[k].row][emptied.entry[k].column];
    // One search over all the cell's other digits at once.
    Board trial = board;
    const Mask others = static_cast<Mask>(trial.candidates[i] & ~DigitBit(own));
    if (others != 0) {
      trial.candidates[i] = others;
      int found = 0;
      if (MaskCount(others) > 1 || Assign(trial, i, LowestDigit(others))) Search(trial, found, 1);
      if (found > 0) return true;
    }
    if (!Assign(board, i, own)) return false;
  }
  return false;
}

}  // namespace grid
