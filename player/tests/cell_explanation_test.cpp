#include "player/cell_explanation.hpp"

#include <gtest/gtest.h>

#include <string>

#include "player/recompute.hpp"
#include "player/tests/test_puzzles.hpp"
#include "tests/support/cube_text.hpp"

namespace grid {
namespace {

// The switch settings the properties run under: none, the start, and every one on.
TechniqueSwitches EveryOn() {
  TechniqueSwitches on = StartSwitches();
  on.Set(TechniqueSwitch::fc, true);
  return on;
}

bool RuleIsOn(PassRule rule, const TechniqueSwitches& on) {
  using S = TechniqueSwitch;
  switch (rule) {
    case PassRule::kEntry:
    case PassRule::kHiddenSingles:
    case PassRule::kNakedSingles:
      return true;
    case PassRule::kPointing:
      return on.On(S::b1);
    case PassRule::kClaiming:
      return on.On(S::b2);
    case PassRule::kHiddenPair:
      return on.On(S::hp);
    case PassRule::kNakedPair:
      return on.On(S::np);
    case PassRule::kXWing:
      return on.On(S::xw);
    case PassRule::kHiddenTriple:
      return on.On(S::ht);
    case PassRule::kNakedTriple:
      return on.On(S::nt);
    case PassRule::kSwordfish:
      return on.On(S::sf);
    case PassRule::kHiddenQuad:
      return on.On(S::hq);
    case PassRule::kNakedQuad:
      return on.On(S::nq);
    case PassRule::kJellyfish:
      return on.On(S::jf);
    case PassRule::kXYZWing:
      return on.On(S::yz);
    case PassRule::kFinnedXWing:
      return on.On(S::fx);
    case PassRule::kFinnedSwordfish:
      return on.On(S::fs);
    case PassRule::kFinnedJellyfish:
      return on.On(S::fj);
    case PassRule::kXYChains:
      return on.On(S::xy);
    case PassRule::kChainStep:
      return on.On(S::cs) || on.On(S::mc) || on.On(S::nl) || on.On(S::lp);
    default:
      return false;
  }
}

// Every cell of several puzzles, with a digit entered wrongly in some: what the
// explanation says of each digit is what the recompute leaves there, and every clearing is
// put down to a rule that ran. A cell misread in the turned round would show here.
TEST(ExplainCell, AgreesWithTheRecomputeForEveryCellAndDigit) {
  for (const TechniqueSwitches& switches : {AllSwitchesOff(), StartSwitches(), EveryOn()}) {
    for (uint64_t seed = 1; seed <= 4; ++seed) {
      Grid grid = testing::MakeUniquePuzzle(seed);
      if (seed == 4) grid.cell[4][4] = grid.cell[4][4] == 0 ? 1 : grid.cell[4][4];
      CandidateCube expected;
      RecomputeCandidates(grid, expected, switches);
      for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
          SCOPED_TRACE(::testing::Message() << "seed " << seed << " r" << r + 1 << "c" << c + 1);
          const CellExplanation e = ExplainCell(grid, switches, r, c);
          ASSERT_EQ(e.cube, expected);
          for (int d = 1; d <= 9; ++d) {
            const DigitHistory& h = e.digit[static_cast<size_t>(d)];
            const bool placed = expected.assigned[r][c] == d;
            const bool flag = Flag(expected, d, r, c);
            EXPECT_EQ(h.fate == DigitFate::kPlaced, placed) << d;
            EXPECT_EQ(h.fate == DigitFate::kCandidate, flag && !placed) << d;
            EXPECT_EQ(h.fate == DigitFate::kCleared, !flag && !placed) << d;
            EXPECT_TRUE(RuleIsOn(h.rule, switches)) << d;
            if (placed && grid.cell[r][c] == d) {
              EXPECT_EQ(h.rule, PassRule::kEntry);
            }
          }
        }
      }
    }
  }
}

TEST(ExplainCell, NamesTheEntryThatTookADigitAndTheRuleThatTookTheRest) {
  // One entry, 5 at (0,0), all switches off: its peers lose the 5 to it, nothing else.
  Grid one;
  one.cell[0][0] = 5;
  const CellExplanation peer = ExplainCell(one, AllSwitchesOff(), 0, 1);
  for (int d = 1; d <= 9; ++d) {
    const DigitHistory& h = peer.digit[static_cast<size_t>(d)];
    EXPECT_EQ(h.fate, d == 5 ? DigitFate::kCleared : DigitFate::kCandidate) << d;
    if (d == 5) {
      EXPECT_EQ(h.rule, PassRule::kEntry);
    }
  }
  const CellExplanation far = ExplainCell(one, AllSwitchesOff(), 4, 4);
  for (int d = 1; d <= 9; ++d)
    EXPECT_EQ(far.digit[static_cast<size_t>(d)].fate, DigitFate::kCandidate) << d;

  // Row 0 holds 1..8 in columns 0..7: (0,8) can only be 9, a naked single at the pass's
  // first step, which takes 9 from the rest of column 8.
  std::string cells = "12345678";
  cells.append(73, '.');
  const Grid row = testing::GridFromString(cells);
  const CellExplanation last = ExplainCell(row, AllSwitchesOff(), 0, 8);
  EXPECT_EQ(last.digit[9].fate, DigitFate::kPlaced);
  EXPECT_EQ(last.digit[9].rule, PassRule::kNakedSingles);
  const CellExplanation below = ExplainCell(row, AllSwitchesOff(), 5, 8);
  EXPECT_EQ(below.digit[9].fate, DigitFate::kCleared);
  EXPECT_EQ(below.digit[9].rule, PassRule::kNakedSingles);
}

}  // namespace
}  // namespace grid
