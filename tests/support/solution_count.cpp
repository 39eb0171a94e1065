/*
 * Solves by depth-first search over bit masks of the digits used in each row, column and box. Both
 * entry points load the givens into a fresh Search, give up if two clash, and then let Run
 * recurse. The first full grid reached is kept, which is what SolveGrid copies out.
 */
#include "tests/support/solution_count.hpp"

namespace grid::testing {

namespace {

struct Search {
  int cells[81];
  unsigned rows[9] = {};
  unsigned cols[9] = {};
  unsigned boxes[9] = {};
  int count = 0;
  int limit = 2;
  int first[81] = {};
  bool valid = true;

  void Set(int i, int d, bool on) {
    const unsigned bit = 1u << d;
    const int r = i / 9;
    const int c = i % 9;
    // Boxes number left to right, then down: cell 33 is row 3, column 6, so box 3 + 2 = 5.
    const int b = (r / 3) * 3 + c / 3;
    if (on) {
      rows[r] |= bit;
      cols[c] |= bit;
      boxes[b] |= bit;
    } else {
      rows[r] &= ~bit;
      cols[c] &= ~bit;
      boxes[b] &= ~bit;
    }
    cells[i] = on ? d : 0;
  }

  // Branches on the empty cell with the fewest candidates; one with none ends the branch, as the
  // digit loop places nothing.
  void Run() {
    int best = -1;
    int bestOptions = 10;
    for (int i = 0; i < 81; ++i) {
      if (cells[i] != 0) continue;
      const int r = i / 9;
      const int c = i % 9;
      const unsigned used = rows[r] | cols[c] | boxes[(r / 3) * 3 + c / 3];
      int options = 0;
      for (int d = 1; d <= 9; ++d) options += (used & (1u << d)) == 0 ? 1 : 0;
      if (options < bestOptions) {
        bestOptions = options;
        best = i;
      }
    }
    if (best < 0) {
      if (count == 0) {
        for (int i = 0; i < 81; ++i) first[i] = cells[i];
      }
      ++count;
      return;
    }
    const int r = best / 9;
    const int c = best % 9;
    const unsigned used = rows[r] | cols[c] | boxes[(r / 3) * 3 + c / 3];
    for (int d = 1; d <= 9 && count < limit; ++d) {
      if ((used & (1u << d)) != 0) continue;
      Set(best, d, true);
      Run();
      // Clearing the bit is exact because the digit was unused before, so the masks match `used`
      // again for the next digit.
      Set(best, d, false);
    }
  }
};

void Load(Search& s, const Grid& grid) {
  for (int i = 0; i < 81; ++i) s.cells[i] = 0;
  for (int i = 0; i < 81; ++i) {
    const int d = grid.cell[i / 9][i % 9];
    if (d == 0) continue;
    const int r = i / 9;
    const int c = i % 9;
    const unsigned used = s.rows[r] | s.cols[c] | s.boxes[(r / 3) * 3 + c / 3];
    // Tested before Set, or each given would clash with itself.
    if ((used & (1u << d)) != 0) s.valid = false;
    s.Set(i, d, true);
  }
}

}  // namespace

int CountSolutions(const Grid& grid, int limit) {
  Search s;
  s.limit = limit;
  Load(s, grid);
  if (!s.valid) return 0;
  s.Run();
  return s.count;
}

Grid SolveGrid(const Grid& grid) {
  Search s;
  s.limit = 1;
  Load(s, grid);
  Grid solution;
  if (!s.valid) return solution;
  s.Run();
  for (int i = 0; i < 81; ++i) solution.cell[i / 9][i % 9] = static_cast<int16_t>(s.first[i]);
  return solution;
}

}  // namespace grid::testing
