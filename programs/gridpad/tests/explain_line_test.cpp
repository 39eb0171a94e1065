#include "programs/gridpad/explain_line.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace grid {
namespace {

// A cell's history from a short text: nine entries, one per digit, "." still a candidate,
// "=" the known digit (placed by `placedBy`), or a letter naming the rule that cleared it.
CellExplanation History(const char* fates, PassRule placedBy = PassRule::kHiddenSingles) {
  CellExplanation e;
  for (int d = 1; d <= 9; ++d) {
    const char f = fates[d - 1];
    DigitHistory& h = e.digit[static_cast<size_t>(d)];
    switch (f) {
      case '.':
        h = {DigitFate::kCandidate, PassRule::kEntry, 0};
        break;
      case '=':
        h = {DigitFate::kPlaced, placedBy, 0};
        break;
      case 'e':
        h = {DigitFate::kCleared, PassRule::kEntry, 0};
        break;
      case 'x':
        h = {DigitFate::kCleared, PassRule::kXWing, 0};
        break;
      case 'b':
        h = {DigitFate::kCleared, PassRule::kClaiming, 0};
        break;
      case 'f':
        h = {DigitFate::kCleared, PassRule::kFinnedXWing, 0};
        break;
      case 'n':
        h = {DigitFate::kCleared, PassRule::kNakedSingles, 0};
        break;
      case 'h':
        h = {DigitFate::kCleared, PassRule::kHiddenSingles, 0};
        break;
      case 'p':
        h = {DigitFate::kCleared, PassRule::kPointing, 0};
        break;
      case 'q':
        h = {DigitFate::kCleared, PassRule::kNakedQuad, 0};
        break;
      case 'y':
        h = {DigitFate::kCleared, PassRule::kXYChains, 0};
        break;
      case 'z':
        h = {DigitFate::kCleared, PassRule::kXYZWing, 0};
        break;
      default:
        h = {DigitFate::kCleared, PassRule::kChainStep, 0};
        break;
    }
  }
  return e;
}

TEST(ExplanationLine, GroupsClearedDigitsByRuleThenTellsWhatIsLeft) {
  struct Case {
    const char* name;
    const char* fates;
    const char* line;
  };
  const Case cases[] = {
      {"nothing cleared", ".........", "+123456789"},
      {"the example", "...x..b.f", "4:xw 7:b2 9:fx +123568"},
      {"one rule, digits apart", "e.e.e...e", "1359:en +24678"},
      {"placed by a single", "eeeexe=ee", "1234689:en 5:xw =7:hs"},
      {"no candidate left", "eeeexeeee", "12346789:en 5:xw"},
      // Eight digits by eight rules: the known digit's rule, then the digit, give way.
      {"too long for the row", "expbnhqy=", "1:en 2:xw 3:b1 4:b2 5:ns 6:hs 7:nq 8:xy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string line = ExplanationLine(History(c.fates), StartSwitches());
    EXPECT_EQ(line, c.line);
    EXPECT_LE(line.size(), static_cast<size_t>(kExplainWidth));
  }
}

// The chain step is named by what the clearing assumption used: the weakest switch on
// that gives all of it, fc for forcing, the strongest on where no one switch gives it.
TEST(ExplanationLine, TheChainStepIsNamedByWhatItUsed) {
  using S = TechniqueSwitch;
  struct Case {
    const char* name;
    std::vector<S> on;
    uint8_t use;
    const char* line;
  };
  const Case cases[] = {
      {"plain chain, cs on", {S::cs, S::mc, S::nl, S::lp}, 0, "1:cs +23456789"},
      {"plain chain, cs off", {S::nl, S::lp}, 0, "1:nl +23456789"},
      {"a two-candidate cell", {S::cs, S::mc, S::nl, S::lp}, kChainCells, "1:mc +23456789"},
      {"a spread", {S::cs, S::mc, S::nl, S::lp}, kChainSpread, "1:nl +23456789"},
      {"a spread through a cell",
       {S::cs, S::nl, S::lp},
       kChainSpread | kChainSpreadInCells,
       "1:lp +23456789"},
      {"cells and spread, lp off", {S::mc, S::nl}, kChainCells | kChainSpread, "1:nl +23456789"},
      {"cells and spread, lp on",
       {S::mc, S::nl, S::lp},
       kChainCells | kChainSpread,
       "1:lp +23456789"},
      {"forcing", {S::cs, S::fc}, kChainForcing, "1:fc +23456789"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TechniqueSwitches on = AllSwitchesOff();
    for (const S s : c.on) on.Set(s, true);
    CellExplanation e = History("c........");
    e.digit[1].chainUse = c.use;
    EXPECT_EQ(ExplanationLine(e, on), c.line);
  }
}

// Two digits cleared by the chain step with different uses are two groups.
TEST(ExplanationLine, ChainClearingsOfDifferentUsesAreGroupedApart) {
  CellExplanation e = History("cc.......");
  e.digit[2].chainUse = kChainSpread;
  EXPECT_EQ(ExplanationLine(e, StartSwitches()), "1:cs 2:nl +3456789");
}

}  // namespace
}  // namespace grid
