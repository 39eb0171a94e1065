// Properties over puzzles with one solution each, made from fixed seeds: the switches
// only ever remove false candidates, recomputing keeps no state, and the chain step and the
// XY-chains agree with their step-by-step forms.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "player/chains.hpp"
#include "player/player_pass.hpp"
#include "player/recompute.hpp"
#include "player/tests/literal_chains.hpp"
#include "player/tests/test_puzzles.hpp"
#include "player/xy_chains.hpp"
#include "tests/support/cube_text.hpp"
#include "tests/support/solution_count.hpp"

namespace grid {
namespace {

using S = TechniqueSwitch;

struct Puzzle {
  Grid grid;
  Grid solution;
};

const std::vector<Puzzle>& Puzzles() {
  // Puzzles that singles alone do not solve, so that every technique has work to do.
  static const std::vector<Puzzle> puzzles = [] {
    std::vector<Puzzle> list;
    for (uint64_t seed = 100; list.size() < 20; ++seed) {
      const Grid grid = testing::MakeUniquePuzzle(seed);
      CandidateCube cube;
      RecomputeCandidates(grid, cube, AllSwitchesOff());
      if (!IsSolved(cube)) list.push_back({grid, testing::SolveGrid(grid)});
    }
    return list;
  }();
  return puzzles;
}

TechniqueSwitches EverySwitchOn() {
  TechniqueSwitches switches = StartSwitches();
  switches.Set(S::fc, true);
  return switches;
}

std::string FalseClears(const CandidateCube& cube, const Grid& solution) {
  std::string wrong;
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      const int d = solution.cell[r][c];
      if (!Flag(cube, d, r, c)) {
        char text[16];
        std::snprintf(text, sizeof text, "(%d,%d)=%d ", r, c, d);
        wrong += text;
      }
    }
  }
  return wrong;
}

std::string Names(const TechniqueSwitches& switches) {
  std::string names;
  for (const TechniqueSwitchRow& row : kTechniqueSwitches) {
    if (switches.On(row.id)) names += row.label;
  }
  return names;
}

// Every switch alone, with every chain starter also under fc, the start set and all on.
std::vector<TechniqueSwitches> SwitchSets() {
  std::vector<TechniqueSwitches> sets;
  for (const TechniqueSwitchRow& row : kTechniqueSwitches) {
    TechniqueSwitches alone = AllSwitchesOff();
    alone.Set(row.id, true);
    sets.push_back(alone);
    if (row.id == S::cs || row.id == S::mc || row.id == S::nl || row.id == S::lp) {
      alone.Set(S::fc, true);
      sets.push_back(alone);
    }
  }
  sets.push_back(StartSwitches());
  sets.push_back(EverySwitchOn());
  return sets;
}

TEST(PlayerProperties, NoSwitchSetClearsATrueCandidate) {
  for (const Puzzle& p : Puzzles()) {
    SCOPED_TRACE(testing::GridToString(p.grid));
    for (const TechniqueSwitches& switches : SwitchSets()) {
      SCOPED_TRACE(Names(switches));
      CandidateCube cube;
      RecomputeCandidates(p.grid, cube, switches);
      EXPECT_EQ(FalseClears(cube, p.solution), "");
      EXPECT_FALSE(PositionIsImpossible(cube));
    }
  }
}

TEST(PlayerProperties, SwitchingOffAndOnAgainGivesTheSameCandidates) {
  for (size_t i = 0; i < 6; ++i) {
    const Puzzle& p = Puzzles()[i];
    SCOPED_TRACE(testing::GridToString(p.grid));
    CandidateCube shown;
    RecomputeCandidates(p.grid, shown, EverySwitchOn());
    for (const TechniqueSwitchRow& row : kTechniqueSwitches) {
      SCOPED_TRACE(row.label);
      TechniqueSwitches switches = EverySwitchOn();
      CandidateCube cube;
      FlipSwitch(switches, row.id);
      RecomputeCandidates(p.grid, cube, switches);
      FlipSwitch(switches, row.id);
      RecomputeCandidates(p.grid, cube, switches);
      EXPECT_EQ(cube, shown);
    }
  }
}

TEST(PlayerProperties, ForcingAloneChangesNothing) {
  TechniqueSwitches forcing = AllSwitchesOff();
  forcing.Set(S::fc, true);
  for (const Puzzle& p : Puzzles()) {
    CandidateCube off;
    CandidateCube cube;
    RecomputeCandidates(p.grid, off, AllSwitchesOff());
    RecomputeCandidates(p.grid, cube, forcing);
    EXPECT_EQ(cube, off);
  }
}

// Positions to compare the fast and the step-by-step forms on: each puzzle after singles,
// and after one more given that is a candidate but wrong, which leads into the paths of an
// impossible assumption, a merge against its own colour and forcing clears.
std::vector<CandidateCube> TrialCubes() {
  std::vector<CandidateCube> cubes;
  for (const Puzzle& p : Puzzles()) {
    CandidateCube cube;
    RecomputeCandidates(p.grid, cube, AllSwitchesOff());
    cubes.push_back(cube);
    for (int i = 0; i < 81; ++i) {
      const int r = (i * 7) % 81 / 9;
      const int c = (i * 7) % 9;
      if (cube.assigned[r][c] != 0) continue;
      const Mask wrong = static_cast<Mask>(cube.mask[r][c] & ~DigitBit(p.solution.cell[r][c]));
      if (wrong == 0) continue;
      Grid bad = p.grid;
      bad.cell[r][c] = static_cast<int16_t>(LowestDigit(wrong));
      CandidateCube badCube;
      RecomputeCandidates(bad, badCube, AllSwitchesOff());
      cubes.push_back(badCube);
      break;
    }
  }
  return cubes;
}

TEST(PlayerProperties, ChainStepMatchesItsStepByStepForm) {
  const std::vector<CandidateCube> cubes = TrialCubes();
  // The distinct part sets the five chain switches can make.
  std::vector<ChainParts> partSets;
  for (int bits = 0; bits < 32; ++bits) {
    TechniqueSwitches switches = AllSwitchesOff();
    const S chain[5] = {S::cs, S::mc, S::nl, S::lp, S::fc};
    for (int k = 0; k < 5; ++k) switches.Set(chain[k], (bits >> k & 1) != 0);
    if ((bits & 0xF) == 0) continue;
    const ChainParts parts = ChainPartsFor(switches);
    bool seen = false;
    for (const ChainParts& q : partSets) {
      seen = seen || (q.cellLinks == parts.cellLinks && q.spread == parts.spread &&
                      q.spreadInCells == parts.spreadInCells && q.cellTests == parts.cellTests &&
                      q.forcing == parts.forcing);
    }
    if (!seen) partSets.push_back(parts);
  }
  ASSERT_EQ(partSets.size(), 10u);
  for (size_t i = 0; i < cubes.size(); ++i) {
    SCOPED_TRACE(testing::CubeToText(cubes[i]));
    for (const ChainParts& parts : partSets) {
      SCOPED_TRACE(std::to_string(parts.cellLinks) + std::to_string(parts.spread) +
                   std::to_string(parts.spreadInCells) + std::to_string(parts.forcing));
      CandidateCube fast = cubes[i];
      CandidateCube literal = cubes[i];
      ChainStep(fast, parts);
      testing::LiteralChainStep(literal, parts);
      ASSERT_EQ(testing::CubeToText(fast), testing::CubeToText(literal));
    }
  }
}

TEST(PlayerProperties, XyChainsMatchTheirStepByStepForm) {
  for (const CandidateCube& start : TrialCubes()) {
    CandidateCube fast = start;
    CandidateCube literal = start;
    XyChainStep(fast);
    testing::LiteralXyChainStep(literal);
    ASSERT_EQ(testing::CubeToText(fast), testing::CubeToText(literal));
  }
}

}  // namespace
}  // namespace grid
