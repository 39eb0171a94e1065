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
      if (!board.placed[p] && MaskCount(left) == 1) {
        pendingCell[pending] = p;
        pendingDigit[pending++] = LowestDigit(left);
      }
    }
  }
  return true;
}

enum class Sweep { kContradiction, kPlaced, kNothing };

// One round of hidden singles over the 27 units.
Sweep HiddenSingles(Board& board) {
  bool placedAny = false;
  for (const auto& unit : kTables.unit) {
    Mask once = 0;
    Mask twice = 0;
    for (const uint8_t cell : unit) {
      const Mask m = board.candidates[cell];
      twice = static_cast<Mask>(twice | (once & m));
      once = static_cast<Mask>(once | m);
    }
    if (once != kAllDigits) return Sweep::kContradiction;
    Mask single = static_cast<Mask>(once & ~twice);
    while (single != 0) {
      const int d = LowestDigit(single);
      single = static_cast<Mask>(single & (single - 1));
      for (const uint8_t cell : unit) {
        if ((board.candidates[cell] & DigitBit(d)) == 0) continue;
        if (board.placed[cell]) break;
        if (!Assign(board, cell, d)) return Sweep::kContradiction;
        placedAny = true;
        break;
      }
    }
  }
  return placedAny ? Sweep::kPlaced : Sweep::kNothing;
}

void Search(Board& board, int& count, int limit) {
  for (;;) {
    if (board.open == 0) {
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
    if (Assign(next, best, d)) Search(next, count, limit);
  }
}

}  // namespace

int CountGridSolutions(const Grid& grid, int limit) {
  Board board{};
  board.open = 81;
  for (int i = 0; i < 81; ++i) board.candidates[i] = kAllDigits;
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      const int d = grid.cell[r][c];
      if (d < 0 || d > 9) return 0;
      if (d != 0 && !Assign(board, 9 * r + c, d)) return 0;
    }
  }
  int count = 0;
  Search(board, count, limit);
  return count;
}

}  // namespace grid
