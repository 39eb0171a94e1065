#include "player/chains.hpp"

#include <gtest/gtest.h>

#include <initializer_list>

#include "player/player_pass.hpp"
#include "tests/support/cube_text.hpp"

namespace grid {
namespace {

using S = TechniqueSwitch;

struct Spot {
  int d;
  int r;
  int c;
};

CandidateCube Full() {
  CandidateCube cube;
  ResetCube(cube);
  return cube;
}

CandidateCube Without(CandidateCube cube, std::initializer_list<Spot> spots) {
  for (const Spot& s : spots) ClearFlag(cube, s.d, s.r, s.c);
  return cube;
}

// Keeps digit d in column c only at the given rows.
void KeepInColumn(CandidateCube& cube, int d, int c, std::initializer_list<int> rows) {
  for (int r = 0; r < 9; ++r) {
    bool keep = false;
    for (int k : rows) keep = keep || k == r;
    if (!keep) ClearFlag(cube, d, r, c);
  }
}
void KeepInRow(CandidateCube& cube, int d, int r, std::initializer_list<int> columns) {
  for (int c = 0; c < 9; ++c) {
    bool keep = false;
    for (int k : columns) keep = keep || k == c;
    if (!keep) ClearFlag(cube, d, r, c);
  }
}

ChainParts PartsOf(std::initializer_list<S> on) {
  TechniqueSwitches switches = AllSwitchesOff();
  for (S s : on) switches.Set(s, true);
  return ChainPartsFor(switches);
}

TEST(ChainParts, EachSwitchAddsItsParts) {
  struct Case {
    const char* name;
    std::initializer_list<S> on;
    ChainParts parts;  // cellLinks, spread, spreadInCells, cellTests, forcing
  };
  const Case cases[] = {
      {"cs", {S::cs}, {false, false, false, false, false}},
      {"mc", {S::mc}, {true, false, false, true, false}},
      {"nl", {S::nl}, {false, true, false, false, false}},
      {"lp", {S::lp}, {true, true, true, true, false}},
      {"fc", {S::fc}, {false, false, false, false, true}},
      {"mc and nl", {S::mc, S::nl}, {true, true, false, true, false}},
      {"cs and fc", {S::cs, S::fc}, {false, false, false, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ChainParts parts = PartsOf(c.on);
    EXPECT_EQ(parts.cellLinks, c.parts.cellLinks);
    EXPECT_EQ(parts.spread, c.parts.spread);
    EXPECT_EQ(parts.spreadInCells, c.parts.spreadInCells);
    EXPECT_EQ(parts.cellTests, c.parts.cellTests);
    EXPECT_EQ(parts.forcing, c.parts.forcing);
  }
}

TEST(ChainStep, NoStrongLinkChangesNothing) {
  CandidateCube cube = Full();
  ChainStep(cube, PartsOf({S::lp, S::fc}));
  EXPECT_EQ(cube, Full());
}

// Digit 7 of column 0 only in rows 0 and 2: every other 7 of their box sees both.
TEST(ChainStep, ConjugatePairClearsWhatSeesBothEnds) {
  CandidateCube cube = Full();
  KeepInColumn(cube, 7, 0, {0, 2});
  const CandidateCube before = cube;
  ChainStep(cube, PartsOf({S::cs}));
  const CandidateCube expected =
      Without(before, {{7, 0, 1}, {7, 0, 2}, {7, 1, 1}, {7, 1, 2}, {7, 2, 1}, {7, 2, 2}});
  EXPECT_EQ(testing::CubeToText(cube), testing::CubeToText(expected));
}

// One chain of digit 4: (0,0) (4,0) (4,5) (1,5) (1,2), alternating colours, so (0,0) and
// (1,2) share a colour and a box. That colour is impossible: all three of its positions
// lose the 4, (4,5) only through the contradiction. The 4s at (0,3), (0,4), (3,2) and (5,2)
// see both colours.
TEST(ChainStep, TwoAssumedPositionsInOneUnitMakeTheColourImpossible) {
  CandidateCube cube = Full();
  KeepInColumn(cube, 4, 0, {0, 4});
  KeepInColumn(cube, 4, 5, {1, 4});
  KeepInRow(cube, 4, 1, {2, 5});
  KeepInRow(cube, 4, 4, {0, 5});
  const CandidateCube before = cube;
  ChainStep(cube, PartsOf({S::cs}));
  const CandidateCube expected = Without(
      before, {{4, 0, 0}, {4, 1, 2}, {4, 4, 5}, {4, 0, 3}, {4, 0, 4}, {4, 3, 2}, {4, 5, 2}});
  EXPECT_EQ(testing::CubeToText(cube), testing::CubeToText(expected));
}

// Two chains of digit 1: column 2 rows 1 and 6, row 0 columns 0 and 6. (0,0) sees (1,2),
// so only a spread across chains shows that (6,2) or (0,6) holds the 1, and clears (6,6).
TEST(ChainStep, SpreadAcrossChainsOnlyWithNlOrLp) {
  CandidateCube fixture = Full();
  KeepInColumn(fixture, 1, 2, {1, 6});
  KeepInRow(fixture, 1, 0, {0, 6});
  struct Case {
    const char* name;
    std::initializer_list<S> on;
    bool cleared;
  };
  const Case cases[] = {
      {"cs", {S::cs}, false},
      {"mc", {S::mc}, false},
      {"nl", {S::nl}, true},
      {"lp", {S::lp}, true},
      {"mc and nl", {S::mc, S::nl}, true},
      {"cs and fc", {S::cs, S::fc}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CandidateCube cube = fixture;
    ChainStep(cube, PartsOf(c.on));
    const CandidateCube expected = c.cleared ? Without(fixture, {{1, 6, 6}}) : fixture;
    EXPECT_EQ(testing::CubeToText(cube), testing::CubeToText(expected));
  }
}

// (0,0) and (0,5) both {1, 2}, and the row's 1 only there: a pair that the conjugate links
// of one digit cannot see, but the two-candidate links join into one chain.
TEST(ChainStep, TwoCandidateCellsLinkWithMcOrLp) {
  CandidateCube fixture = Full();
  fixture.mask[0][0] = DigitBit(1) | DigitBit(2);
  fixture.mask[0][5] = DigitBit(1) | DigitBit(2);
  KeepInRow(fixture, 1, 0, {0, 5});
  CandidateCube pairCleared = fixture;
  for (int c : {1, 2, 3, 4, 6, 7, 8}) ClearFlag(pairCleared, 2, 0, c);
  struct Case {
    const char* name;
    std::initializer_list<S> on;
    bool cleared;
  };
  const Case cases[] = {
      {"cs", {S::cs}, false},
      {"nl", {S::nl}, false},
      {"mc", {S::mc}, true},
      {"lp", {S::lp}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CandidateCube cube = fixture;
    ChainStep(cube, PartsOf(c.on));
    EXPECT_EQ(testing::CubeToText(cube), testing::CubeToText(c.cleared ? pairCleared : fixture));
  }
}

TEST(ChainStep, ForcingAloneDoesNotStartTheChainStep) {
  CandidateCube cube = Full();
  KeepInColumn(cube, 7, 0, {0, 2});
  const CandidateCube before = cube;
  TechniqueSwitches switches = AllSwitchesOff();
  switches.Set(S::fc, true);
  PlayerSolverPass(cube, switches);
  EXPECT_EQ(cube, before);
}

}  // namespace
}  // namespace grid
