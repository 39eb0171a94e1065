/*
 * Colours linked candidates of a cube with signed numbers and clears what the colours disprove; a
 * second routine does the same for chains of two-candidate cells. In the chain step, Links fills
 * the colour table once, then one sign after another is assumed true in a fresh work copy. Spread
 * and Forcing grow that assumption until it settles, and Contradiction and ClearBoth judge the
 * result. Clears hit the cube at once while the chain table stays as built, so later assumptions
 * see fewer candidates but the same colours.
 */
#include "player/tests/literal_chains.hpp"

#include <cstdlib>

namespace grid::testing {

namespace {

struct Pos {
  int d;
  int r;
  int c;
};

// k and -k are the two sides of one chain, and 0 means no colour. chain keeps the links as built,
// while work is the copy in which one assumption grows. Layer 0 stays unused because digits start
// at 1.
struct Colours {
  int chain[10][9][9] = {};
  int work[10][9][9] = {};
  int count = 0;
};

bool Has(const CandidateCube& cube, int d, int r, int c) {
  return Flag(cube, d, r, c);
}

void AddLink(Colours& t, Pos pp, Pos qq) {
  const int p = t.chain[pp.d][pp.r][pp.c];
  const int q = t.chain[qq.d][qq.r][qq.c];
  int k = 0;
  if (p == 0 && q == 0) {
    k = ++t.count;
  } else if (p != 0) {
    k = p;
  } else {
    k = -q;
  }
  t.chain[pp.d][pp.r][pp.c] = k;
  t.chain[qq.d][qq.r][qq.c] = -k;
  // Past this point both ends had colours that were not opposite, so qq's old chain is renamed.
  // With p = 1 and q = 3, each 3 becomes -1 and each -3 becomes 1, and number 3 is left empty. If
  // p and q are both 2, the sweep swaps 2 and -2, so pp ends as -2 and qq, just set to -2, as 2.
  if (q == 0 || q == -k) return;
  for (int c = 0; c < 9; ++c) {
    for (int r = 0; r < 9; ++r) {
      for (int d = 1; d <= 9; ++d) {
        const int v = t.chain[d][r][c];
        if (std::abs(v) == std::abs(q)) t.chain[d][r][c] = v == q ? -k : k;
      }
    }
  }
}

void LinkIfTwo(const CandidateCube& cube, Colours& t, int d, const Cell (&cells)[9]) {
  int found[9];
  int n = 0;
  for (int k = 0; k < 9; ++k) {
    if (Has(cube, d, cells[k].row, cells[k].column)) found[n++] = k;
  }
  if (n != 2) return;
  AddLink(t, {d, cells[found[0]].row, cells[found[0]].column},
          {d, cells[found[1]].row, cells[found[1]].column});
}

void Links(const CandidateCube& cube, Colours& t, bool cellLinks) {
  for (int d = 1; d <= 9; ++d) {
    Cell cells[9];
    for (int c = 0; c < 9; ++c) {
      for (int r = 0; r < 9; ++r) cells[r] = {r, c};
      LinkIfTwo(cube, t, d, cells);
    }
    for (int r = 0; r < 9; ++r) {
      for (int c = 0; c < 9; ++c) cells[c] = {r, c};
      LinkIfTwo(cube, t, d, cells);
    }
    for (int j = 0; j < 9; ++j) {
      // Boxes are numbered downwards first: j = 5 gives rows 6 to 8 and columns 3 to 5.
      for (int k = 0; k < 9; ++k) cells[k] = {3 * (j % 3) + k / 3, 3 * (j / 3) + k % 3};
      LinkIfTwo(cube, t, d, cells);
    }
    if (!cellLinks) continue;
    for (int r = 0; r < 9; ++r) {
      for (int c = 0; c < 9; ++c) {
        if (!Has(cube, d, r, c)) continue;
        int others = 0;
        int e = 0;
        for (int x = 1; x <= 9; ++x) {
          if (x != d && Has(cube, x, r, c)) {
            ++others;
            e = x;
          }
        }
        // A two-candidate cell comes up once for each of its digits; if the ends are already
        // opposite, the second visit changes nothing.
        if (others == 1) AddLink(t, {d, r, c}, {e, r, c});
      }
    }
  }
}

Cell BoxCellOf(int r, int c, int i) {
  return BoxCell(BoxOf(r, c), i);
}

// Goes by chain, not work, so candidates that took on a only through Spread or Forcing stay.
void ClearColour(CandidateCube& cube, const Colours& t, int a) {
  for (int c = 0; c < 9; ++c) {
    for (int r = 0; r < 9; ++r) {
      for (int d = 1; d <= 9; ++d) {
        if (t.chain[d][r][c] == a) ClearFlag(cube, d, r, c);
      }
    }
  }
}

// One sweep under the assumption that a is true. A candidate coloured w that sees an a is false,
// so its opposite is true and is renamed: with a = -1 and w = 3, each -3 becomes -1. The 3s stay,
// but with no -3 left they no longer count as a change, which lets the caller's loop end.
bool Spread(Colours& t, int a, bool inCell) {
  bool changed = false;
  for (int d = 1; d <= 9; ++d) {
    for (int c = 0; c < 9; ++c) {
      for (int r = 0; r < 9; ++r) {
        const int w = t.work[d][r][c];
        if (w == 0 || std::abs(w) == std::abs(a)) continue;
        for (int i = 0; i < 9; ++i) {
          const Cell b = BoxCellOf(r, c, i);
          const bool hit = t.work[d][i][c] == a || t.work[d][r][i] == a ||
                           t.work[d][b.row][b.column] == a ||
                           (inCell && i + 1 != d && t.work[i + 1][r][c] == a);
          if (!hit) continue;
          for (int d2 = 1; d2 <= 9; ++d2) {
            for (int r2 = 0; r2 < 9; ++r2) {
              for (int c2 = 0; c2 < 9; ++c2) {
                if (t.work[d2][r2][c2] == -w) {
                  t.work[d2][r2][c2] = a;
                  changed = true;
                }
              }
            }
          }
        }
      }
    }
  }
  return changed;
}

// The member's own place is skipped, so one coloured a does not rule itself out. Other digits in
// the cell count here whatever spreadInCells says.
bool MemberFalse(const Colours& t, int a, Pos m) {
  for (int i = 0; i < 9; ++i) {
    if (i != m.c && t.work[m.d][m.r][i] == a) return true;
    if (i != m.r && t.work[m.d][i][m.c] == a) return true;
    const Cell b = BoxCellOf(m.r, m.c, i);
    if ((b.row != m.r || b.column != m.c) && t.work[m.d][b.row][b.column] == a) return true;
    if (i + 1 != m.d && t.work[i + 1][m.r][m.c] == a) return true;
  }
  return false;
}

// One of the members must be true. If a rules out all of them, a is impossible and is cleared; if
// one is left, it takes a. The result is true only when work gained an a, which bounds the
// caller's repeats.
bool ForcingTest(CandidateCube& cube, Colours& t, int a, const Pos* members, int n) {
  int open = 0;
  Pos survivor{};
  for (int i = 0; i < n; ++i) {
    if (!MemberFalse(t, a, members[i])) {
      ++open;
      survivor = members[i];
    }
  }
  if (open == 0) {
    ClearColour(cube, t, a);
    return false;
  }
  if (open == 1 && t.work[survivor.d][survivor.r][survivor.c] != a) {
    t.work[survivor.d][survivor.r][survivor.c] = a;
    return true;
  }
  return false;
}

bool Forcing(CandidateCube& cube, Colours& t, int a) {
  bool changed = false;
  Pos members[9];
  for (int d = 1; d <= 9; ++d) {
    for (int c = 0; c < 9; ++c) {
      int n = 0;
      for (int r = 0; r < 9; ++r) {
        if (Has(cube, d, r, c)) members[n++] = {d, r, c};
      }
      if (n > 2 && ForcingTest(cube, t, a, members, n)) changed = true;
    }
    for (int r = 0; r < 9; ++r) {
      int n = 0;
      for (int c = 0; c < 9; ++c) {
        if (Has(cube, d, r, c)) members[n++] = {d, r, c};
      }
      if (n > 2 && ForcingTest(cube, t, a, members, n)) changed = true;
    }
    for (int j = 0; j < 9; ++j) {
      int n = 0;
      for (int k = 0; k < 9; ++k) {
        const int r = 3 * (j % 3) + k / 3;
        const int c = 3 * (j / 3) + k % 3;
        if (Has(cube, d, r, c)) members[n++] = {d, r, c};
      }
      if (n > 2 && ForcingTest(cube, t, a, members, n)) changed = true;
    }
  }
  for (int c = 0; c < 9; ++c) {
    for (int r = 0; r < 9; ++r) {
      int n = 0;
      for (int d = 1; d <= 9; ++d) {
        if (Has(cube, d, r, c)) members[n++] = {d, r, c};
      }
      if (n > 2 && ForcingTest(cube, t, a, members, n)) changed = true;
    }
  }
  return changed;
}

bool Contradiction(const Colours& t, int a, bool cellTests) {
  if (cellTests) {
    for (int c = 0; c < 9; ++c) {
      for (int r = 0; r < 9; ++r) {
        int n = 0;
        for (int d = 1; d <= 9; ++d) n += t.work[d][r][c] == a ? 1 : 0;
        if (n >= 2) return true;
      }
    }
  }
  for (int u = 0; u < 9; ++u) {
    for (int d = 1; d <= 9; ++d) {
      int inColumn = 0;
      int inRow = 0;
      for (int i = 0; i < 9; ++i) {
        inColumn += t.work[d][i][u] == a ? 1 : 0;
        inRow += t.work[d][u][i] == a ? 1 : 0;
      }
      if (inColumn >= 2 || inRow >= 2) return true;
    }
  }
  for (int j = 0; j < 9; ++j) {
    for (int d = 1; d <= 9; ++d) {
      int n = 0;
      for (int k = 0; k < 9; ++k) {
        n += t.work[d][3 * (j % 3) + k / 3][3 * (j / 3) + k % 3] == a ? 1 : 0;
      }
      if (n >= 2) return true;
    }
  }
  return false;
}

// Either a holds, with all that work now marks a, or -a does, so a candidate seeing both signs is
// false in both cases. Spread and Forcing never write -a, so those marks come from the chain
// itself.
void ClearBoth(CandidateCube& cube, const Colours& t, int a, bool cellTests) {
  for (int c = 0; c < 9; ++c) {
    for (int r = 0; r < 9; ++r) {
      for (int d = 1; d <= 9; ++d) {
        if (!Has(cube, d, r, c)) continue;
        int minus = 0;
        int plus = 0;
        auto count = [&](int v) {
          minus += v == -a ? 1 : 0;
          plus += v == a ? 1 : 0;
        };
        for (int i = 0; i < 9; ++i) {
          if (i != r) count(t.work[d][i][c]);
          if (i != c) count(t.work[d][r][i]);
          const Cell b = BoxCellOf(r, c, i);
          if (b.row != r || b.column != c) count(t.work[d][b.row][b.column]);
          if (cellTests && i + 1 != d) count(t.work[i + 1][r][c]);
        }
        if (minus > 0 && plus > 0) ClearFlag(cube, d, r, c);
      }
    }
  }
}

}  // namespace

void LiteralChainStep(CandidateCube& cube, const ChainParts& parts) {
  static Colours t;  // large; one test thread
  // The table outlives the call, so old colours and count must go before Links adds to them.
  t = Colours{};
  Links(cube, t, parts.cellLinks);
  for (int step = 1; step <= 2 * t.count; ++step) {
    // Steps 1, 2, 3, 4 give -1, 1, -2, 2. A number emptied by a merge matches nothing and has no
    // effect.
    const int a = step % 2 == 1 ? -((step + 1) / 2) : (step + 1) / 2;
    for (int d = 1; d <= 9; ++d) {
      for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) t.work[d][r][c] = t.chain[d][r][c];
      }
    }
    bool changed = false;
    // A mark added by Forcing can let Spread go further, so both repeat until Forcing adds none.
    // Without forcing the body runs once.
    do {
      changed = false;
      if (parts.spread) {
        do {
          changed = Spread(t, a, parts.spreadInCells);
        } while (changed);
      }
      if (parts.forcing) changed = Forcing(cube, t, a);
    } while (changed);
    if (Contradiction(t, a, parts.cellTests)) ClearColour(cube, t, a);
    ClearBoth(cube, t, a, parts.cellTests);
  }
}

// Supposes a two-candidate cell is not a and labels each cell reached with the digit it then
// loses. From {1,2} with a = 1, a neighbour {2,3} loses 2 and is labelled 2, and its neighbour
// {3,1} is labelled 3 and must be 1. Either the start or that end is 1, so a cell seeing both
// cannot be.
void LiteralXyChainStep(CandidateCube& cube) {
  int bivalue[9][9];
  int mark[10][9][9] = {};
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) bivalue[r][c] = CandidateCount(cube, r, c) == 2 ? 1 : 0;
  }
  for (int c = 0; c < 9; ++c) {
    for (int r = 0; r < 9; ++r) {
      if (bivalue[r][c] == 0) continue;
      for (int a = 1; a <= 9; ++a) {
        if (!Has(cube, a, r, c)) continue;
        int label[9][9] = {};
        label[r][c] = a;
        auto labelled = [&] {
          int n = 0;
          for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < 9; ++x) n += label[y][x] != 0 ? 1 : 0;
          }
          return n;
        };
        int before = 0;
        int now = labelled();
        // Labels are kept from sweep to sweep, so their number only grows and the loop stops when
        // a sweep adds none.
        do {
          before = now;
          for (int xc = 0; xc < 9; ++xc) {
            for (int xr = 0; xr < 9; ++xr) {
              if (bivalue[xr][xc] == 0 || label[xr][xc] != 0) continue;
              for (int i = 0; i < 9; ++i) {
                const Cell b = BoxCellOf(xr, xc, i);
                const Cell ys[3] = {{i, xc}, {xr, i}, b};
                for (const Cell& y : ys) {
                  if (y.row == xr && y.column == xc) continue;
                  const int l = label[y.row][y.column];
                  if (l == 0) continue;
                  for (int e = 1; e <= 9; ++e) {
                    if (e != l && Has(cube, e, xr, xc) && Has(cube, e, y.row, y.column)) {
                      label[xr][xc] = e;
                      // Leaves only the digit loop, so a later neighbour in the same scan can
                      // still replace this label.
                      break;
                    }
                  }
                }
              }
            }
          }
          now = labelled();
        } while (now != before);
        for (int i = 0; i < 9; ++i) {
          const Cell qs[3] = {{i, c}, {r, i}, BoxCellOf(r, c, i)};
          for (const Cell& q : qs) {
            if ((q.row == r && q.column == c) || !Has(cube, a, q.row, q.column)) continue;
            for (int pr = 0; pr < 9; ++pr) {
              for (int pc = 0; pc < 9; ++pc) {
                const int l = label[pr][pc];
                // An end must hold a and lose its other digit. The start is labelled a, so it
                // never serves as its own end.
                if (l == 0 || l == a || !Has(cube, a, pr, pc)) continue;
                const bool sees =
                    (pc == q.column && pr / 3 != q.row / 3) ||
                    (pr == q.row && pc / 3 != q.column / 3) ||
                    (BoxOf(pr, pc) == BoxOf(q.row, q.column) && (pr != q.row || pc != q.column));
                if (sees) mark[a][q.row][q.column] = 1;
              }
            }
          }
        }
      }
    }
  }
  // Clearing waits until here so that every start reads the same candidates; a clear midway would
  // change what Has tells the later ones.
  for (int d = 1; d <= 9; ++d) {
    for (int r = 0; r < 9; ++r) {
      for (int c = 0; c < 9; ++c) {
        if (mark[d][r][c] != 0) ClearFlag(cube, d, r, c);
      }
    }
  }
}

}  // namespace grid::testing
