/*
 * Checks the fast colouring against a slow one that scans whole tables. PlainColouring links
 * candidates into two-coloured chains, then spreads each colour over a copy of the chains and
 * clears candidates that see both sides. ExpectSameAsPlain runs both forms from the same cube and
 * compares the chains, then the final cubes. Chain numbers must match too, so Links has to make
 * its links in the same order as ForEachStrongLink.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "rater/solver_pass.hpp"
#include "rater/tests/random_puzzles.hpp"
#include "rules/colouring.hpp"
#include "rules/propagate.hpp"
#include "tests/support/cube_text.hpp"

namespace grid {
namespace {

// The colouring written the plain way, position by position over whole tables, with no
// shortcut: the rule's fast form must give the same chains and the same cube.
struct PlainColouring {
  // The absolute value is the chain's number and the sign its colour; 0 is on no chain. Digit
  // index 0 stays unused.
  int16_t chain[10][9][9] = {};
  int16_t work[10][9][9] = {};
  int count = 0;

  static int Abs(int v) { return v < 0 ? -v : v; }

  // Gives the two ends opposite colours: a new chain if both are free, an extension if one is.
  // Otherwise q's chain is folded into p's and the highest-numbered chain is renamed to close the
  // gap.
  void Link(int d1, int r1, int c1, int d2, int r2, int c2) {
    const int p = chain[d1][r1][c1];
    const int q = chain[d2][r2][c2];
    int k = 0;
    if (p == 0 && q == 0) {
      ++count;
      k = count;
    } else if (p != 0) {
      k = p;
    } else {
      k = -q;
    }
    chain[d1][r1][c1] = static_cast<int16_t>(k);
    chain[d2][r2][c2] = static_cast<int16_t>(-k);
    if (q == 0 || q == -k) return;
    for (int d = 1; d <= 9; ++d) {
      for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
          int x = chain[d][r][c];
          if (Abs(x) == Abs(q)) x = x == q ? -k : k;
          // Works on x as just rewritten. With k = 3, q = 1 and count = 3, a 1 becomes -3 and then
          // -1, while a 3 becomes 1, so the joined chain takes the freed number.
          if (Abs(x) == count) x = x == count ? q : -q;
          chain[d][r][c] = static_cast<int16_t>(x);
        }
      }
    }
    --count;
  }

  void Links(const CandidateCube& cube) {
    auto has = [&](int d, int r, int c) { return Flag(cube, d, r, c); };
    for (int d = 1; d <= 9; ++d) {
      for (int c = 0; c < 9; ++c) {
        int n = 0, first = 0, second = 0;
        for (int r = 0; r < 9; ++r) {
          if (!has(d, r, c)) continue;
          if (n == 0) first = r;
          if (n == 1) second = r;
          ++n;
        }
        if (n == 2) Link(d, first, c, d, second, c);
      }
      for (int r = 0; r < 9; ++r) {
        int n = 0, first = 0, second = 0;
        for (int c = 0; c < 9; ++c) {
          if (!has(d, r, c)) continue;
          if (n == 0) first = c;
          if (n == 1) second = c;
          ++n;
        }
        if (n == 2) Link(d, r, first, d, r, second);
      }
      // Boxes go down each stack before the next one: j = 5 is band 2, stack 1, and k = 7 there is
      // row 8, column 4, all counted from 0.
      for (int j = 0; j < 9; ++j) {
        const int band = j % 3;
        const int stack = j / 3;
        int n = 0, first = 0, second = 0;
        for (int k = 0; k < 9; ++k) {
          if (!has(d, band * 3 + k / 3, stack * 3 + k % 3)) continue;
          if (n == 0) first = k;
          if (n == 1) second = k;
          ++n;
        }
        if (n == 2) {
          Link(d, band * 3 + first / 3, stack * 3 + first % 3, d, band * 3 + second / 3,
               stack * 3 + second % 3);
        }
      }
      for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
          if (!has(d, r, c) || CandidateCount(cube, r, c) != 2) continue;
          // A two-digit cell is met once from each digit; the second time its ends normally have
          // opposite colours already and Link returns early.
          for (int e = 1; e <= 9; ++e) {
            if (e != d && has(e, r, c)) Link(d, r, c, e, r, c);
          }
        }
      }
    }
  }

  // A position coloured a sees w, so if a holds, w fails and -w holds: all of -w is recoloured to
  // a. No -w is left then, so a repeat returns false, which lets Spread end.
  bool Paint(int a, int w) {
    if (w == 0 || Abs(w) == Abs(a)) return false;
    bool any = false;
    for (int d = 1; d <= 9; ++d) {
      for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
          if (work[d][r][c] != -w) continue;
          work[d][r][c] = static_cast<int16_t>(a);
          any = true;
        }
      }
    }
    return any;
  }

  void Spread(int a) {
    // A painted position may lie before the scan point, so sweeps repeat until one changes
    // nothing.
    bool changed = true;
    while (changed) {
      changed = false;
      for (int d = 1; d <= 9; ++d) {
        for (int c = 0; c < 9; ++c) {
          for (int r = 0; r < 9; ++r) {
            if (work[d][r][c] != a) continue;
            const int b = BoxOf(r, c);
            for (int i = 0; i < 9; ++i) {
              if (Paint(a, work[d][i][c])) changed = true;
              if (Paint(a, work[d][r][i])) changed = true;
              const Cell cell = BoxCell(b, i);
              if (Paint(a, work[d][cell.row][cell.column])) changed = true;
              if (i + 1 != d && Paint(a, work[i + 1][r][c])) changed = true;
            }
          }
        }
      }
    }
  }

  void ClearBoth(CandidateCube& cube, int a) {
    for (int c = 0; c < 9; ++c) {
      for (int r = 0; r < 9; ++r) {
        for (int d = 1; d <= 9; ++d) {
          if (!Flag(cube, d, r, c)) continue;
          int against = 0;
          int with = 0;
          auto tally = [&](int w) {
            if (w == -a) ++against;
            if (w == a) ++with;
          };
          const int b = BoxOf(r, c);
          for (int i = 0; i < 9; ++i) {
            if (i != r) tally(work[d][i][c]);
            if (i != c) tally(work[d][r][i]);
            const Cell cell = BoxCell(b, i);
            if (cell.row != r || cell.column != c) tally(work[d][cell.row][cell.column]);
            if (i + 1 != d) tally(work[i + 1][r][c]);
            if (against > 0 && with > 0) break;
          }
          // One of a and -a must hold, so a candidate that sees both is false either way. The
          // tallies read work, not the cube, so flags cleared in this sweep do not alter later
          // tallies.
          if (against > 0 && with > 0) ClearFlag(cube, d, r, c);
        }
      }
    }
  }

  void Run(CandidateCube& cube) {
    Links(cube);
    for (int t = 1; t <= 2 * count; ++t) {
      // t = 1, 2, 3, 4 gives a = -1, 1, -2, 2. Each colour starts from a fresh copy of chain
      // because Spread overwrites work.
      const int a = t % 2 == 1 ? -((t + 1) / 2) : (t + 1) / 2;
      for (int d = 1; d <= 9; ++d) {
        for (int r = 0; r < 9; ++r) {
          for (int c = 0; c < 9; ++c) work[d][r][c] = chain[d][r][c];
        }
      }
      Spread(a);
      ClearBoth(cube, a);
    }
  }
};

void ExpectSameAsPlain(const CandidateCube& before, const std::string& where) {
  SCOPED_TRACE(where);
  RaterChainTables chains;
  ClearChains(chains);
  ForEachStrongLink(before, true,
                    [&](ChainPosition p, ChainPosition q) { AddRaterLink(chains, p, q); });
  PlainColouring plain;
  CandidateCube expected = before;
  plain.Run(expected);
  ASSERT_EQ(chains.ChainCount, plain.count);
  // Run leaves chain as Links built it, since Spread paints only work, so the links can still be
  // compared here.
  for (int d = 1; d <= 9; ++d) {
    for (int r = 0; r < 9; ++r) {
      for (int c = 0; c < 9; ++c) {
        ASSERT_EQ(chains.ChainColour[d][r][c], plain.chain[d][r][c]) << d << r << c;
      }
    }
  }
  CandidateCube actual = before;
  Colouring(actual);
  ASSERT_EQ(testing::CubeToText(actual), testing::CubeToText(expected))
      << testing::CubeToText(before);
}

TEST(ColouringMatchesThePlainForm, OnEveryPositionOfLevelFourRuns) {
  for (int seed = 1; seed <= 40; ++seed) {
    testing::TestRandom random(static_cast<uint64_t>(seed));
    const Grid solution = testing::RandomSolution(random);
    const Grid puzzle = testing::RandomPuzzle(random, solution);
    CandidateCube cube = testing::CubeFromGrid(puzzle);
    int16_t total = 729;
    int16_t steps = 0;
    int pass = 0;
    // Comparing before the pass runs covers each cube the loop hands over. A failed ASSERT leaves
    // only ExpectSameAsPlain, and the run goes on.
    Propagate(cube, total, [&](CandidateCube& c) {
      ExpectSameAsPlain(c, testing::GridToString(puzzle) + " pass " + std::to_string(++pass));
      SolverPass(c, 4, steps);
    });
  }
}

// Random sparse cubes have no solution: links close odd cycles, chains merge with the
// wrong colour and the chain count can fall while chains remain. The fast form must follow
// the plain one there too, since the rater's refutation reads what such cubes turn into.
TEST(ColouringMatchesThePlainForm, OnContradictoryCubes) {
  // Sparse cubes (5 to 35 % of the flags): among them seed 29 lets the chain count fall to
  // 0 and then merges, which recolours every uncoloured position.
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    testing::TestRandom random(seed);
    CandidateCube cube;
    ResetCube(cube);
    const int keepPercent = 5 + random.Below(30);
    for (int r = 0; r < 9; ++r) {
      for (int c = 0; c < 9; ++c) {
        // Each digit is drawn on its own, so a cell may end up with no candidate at all.
        Mask m = 0;
        for (int d = 1; d <= 9; ++d) {
          if (random.Below(100) < keepPercent) m = static_cast<Mask>(m | DigitBit(d));
        }
        cube.mask[r][c] = m;
      }
    }
    ExpectSameAsPlain(cube, "random cube " + std::to_string(seed));
  }
}

}  // namespace
}  // namespace grid
