#include "programs/gridpad/explain_line.hpp"

#include <gtest/gtest.h>

#include <string>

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
        h = {DigitFate::kCandidate, PassRule::kEntry};
        break;
      case '=':
        h = {DigitFate::kPlaced, placedBy};
        break;
      case 'e':
        h = {DigitFate::kCleared, PassRule::kEntry};
        break;
      case 'x':
        h = {DigitFate::kCleared, PassRule::kXWing};
        break;
      case 'b':
        h = {DigitFate::kCleared, PassRule::kClaiming};
        break;
      case 'f':
        h = {DigitFate::kCleared, PassRule::kFinnedXWing};
        break;
      case 'n':
        h = {DigitFate::kCleared, PassRule::kNakedSingles};
        break;
      case 'h':
        h = {DigitFate::kCleared, PassRule::kHiddenSingles};
        break;
      case 'p':
        h = {DigitFate::kCleared, PassRule::kPointing};
        break;
      case 'q':
        h = {DigitFate::kCleared, PassRule::kNakedQuad};
        break;
      case 'y':
        h = {DigitFate::kCleared, PassRule::kXYChains};
        break;
      case 'z':
        h = {DigitFate::kCleared, PassRule::kXYZWing};
        break;
      default:
        h = {DigitFate::kCleared, PassRule::kChainStep};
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

TEST(ExplanationLine, TheChainStepIsNamedByItsStrongestSwitchOn) {
  TechniqueSwitches on = AllSwitchesOff();
  const CellExplanation e = History("c........");
  on.Set(TechniqueSwitch::cs, true);
  EXPECT_EQ(ExplanationLine(e, on), "1:cs +23456789");
  on.Set(TechniqueSwitch::mc, true);
  EXPECT_EQ(ExplanationLine(e, on), "1:mc +23456789");
  on.Set(TechniqueSwitch::nl, true);
  EXPECT_EQ(ExplanationLine(e, on), "1:nl +23456789");
  on.Set(TechniqueSwitch::lp, true);
  EXPECT_EQ(ExplanationLine(e, on), "1:lp +23456789");
}

}  // namespace
}  // namespace grid
