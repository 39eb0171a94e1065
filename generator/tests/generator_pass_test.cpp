/*
 * Checks a single generator pass by running it on copies of one cube and comparing what the copies
 * become. Most tests draw their cubes from SolvingStates, whose fixed seeds give the same
 * positions on every run. The last two need a known position instead: one a completed fill, the
 * other a cube written out by hand.
 */
#include "generator/generator_pass.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "generator/filling.hpp"
#include "generator/removal.hpp"
#include "generator/tests/generator_fixtures.hpp"
#include "rules/singles.hpp"
#include "tests/support/cube_text.hpp"

namespace grid {
namespace {

using testing::CheckInvariants;
using testing::CubeFromText;
using testing::CubeToText;
using testing::OnlyClears;

// Cubes met while solving generated puzzles: each puzzle's rebuilt cube and the states
// after its first few level-5 passes.
std::vector<CandidateCube> SolvingStates() {
  std::vector<CandidateCube> states;
  // Each complete fill adds three states, so twenty fills reach 60. The seed bound ends the loop
  // even if too many fills fail, and the list is then shorter.
  for (uint64_t seed = 1; states.size() < 60 && seed < 200; ++seed) {
    Grid grid;
    CandidateCube cube;
    Random random(seed);
    if (!FirstRandomFill(grid, cube, random, kFillPass).complete) continue;
    SymmetryType type = SymmetryType::kHalfTurn;
    RemovalPass(grid, cube, type, 5);
    // The cube still belongs to the fill, so it is set up again from the thinned grid before
    // solving starts.
    ApplyGivens(grid, cube);
    for (int pass = 0; pass < 3; ++pass) {
      // Stored before the pass runs: the states are those after 0, 1 and 2 passes, and the third
      // pass's result is dropped.
      states.push_back(cube);
      GeneratorPass(cube, 5, false);
    }
  }
  return states;
}

TEST(GeneratorPass, LevelOneIsSinglesWhetherFillingOrNot) {
  for (const CandidateCube& state : SolvingStates()) {
    CandidateCube filling = state;
    CandidateCube removing = state;
    CandidateCube singles = state;
    GeneratorPass(filling, 1, true);
    GeneratorPass(removing, 1, false);
    GeneratorSingles(singles);
    ASSERT_EQ(removing, filling);
    ASSERT_EQ(removing, singles);
  }
}

TEST(GeneratorPass, WhileFillingEveryLevelStopsAfterTheSingles) {
  for (const CandidateCube& state : SolvingStates()) {
    CandidateCube singles = state;
    GeneratorSingles(singles);
    for (int level = 2; level <= 5; ++level) {
      SCOPED_TRACE(level);
      // A fresh copy for each level, so that no level starts from the work of the one before.
      CandidateCube filling = state;
      GeneratorPass(filling, level, true);
      ASSERT_EQ(filling, singles);
    }
  }
}

TEST(GeneratorPass, LevelsAboveFiveBehaveAsFive) {
  for (const CandidateCube& state : SolvingStates()) {
    CandidateCube five = state;
    GeneratorPass(five, 5, false);
    for (int level : {6, 9, 100}) {
      CandidateCube higher = state;
      GeneratorPass(higher, level, false);
      ASSERT_EQ(higher, five) << level;
    }
  }
}

// At every level a pass keeps the cube's invariants and never takes back a placement.
TEST(GeneratorPass, PassesKeepTheInvariantsAndTheGivens) {
  for (const CandidateCube& state : SolvingStates()) {
    for (int level = 1; level <= 5; ++level) {
      CandidateCube cube = state;
      GeneratorPass(cube, level, false);
      ASSERT_EQ(CheckInvariants(cube), "") << level;
      for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
          // Open cells are skipped, since a pass may fill them.
          if (state.assigned[r][c] != 0) {
            ASSERT_EQ(cube.assigned[r][c], state.assigned[r][c]);
          }
        }
      }
    }
  }
}

TEST(GeneratorPass, ASolvedCubeIsLeftAsItIs) {
  Grid grid;
  CandidateCube cube;
  Random random(11);
  // The generator is carried over between tries, so each retry draws on; seeding it again here
  // would repeat the same dead end forever.
  while (!FirstRandomFill(grid, cube, random, kFillPass).complete) {
  }
  const CandidateCube solved = cube;
  for (int level = 1; level <= 5; ++level) {
    GeneratorPass(cube, level, false);
    ASSERT_EQ(cube, solved) << level;
  }
}

// Column 0 holds a naked pair {4, 7} in rows 0 and 1 and seven more open cells with every
// digit; nothing else on the board is narrowed. Only the pair rule can clear 4 and 7 from
// the rest of the column.
constexpr const char* kNakedPairColumn =
    "47        123456789 123456789 123456789 123456789 123456789 123456789 123456789 123456789\n"
    "47        123456789 123456789 123456789 123456789 123456789 123456789 123456789 123456789\n"
    "123456789 123456789 123456789 123456789 123456789 123456789 123456789 123456789 123456789\n"
    "123456789 123456789 123456789 123456789 123456789 123456789 123456789 123456789 123456789\n"
    "123456789 123456789 123456789 123456789 123456789 123456789 123456789 123456789 123456789\n"
    "123456789 123456789 123456789 123456789 123456789 123456789 123456789 123456789 123456789\n"
    "123456789 123456789 123456789 123456789 123456789 123456789 123456789 123456789 123456789\n"
    "123456789 123456789 123456789 123456789 123456789 123456789 123456789 123456789 123456789\n"
    "123456789 123456789 123456789 123456789 123456789 123456789 123456789 123456789 123456789\n";

TEST(GeneratorPass, ANakedPairInAColumnClearsFromLevelThreeOn) {
  // Level 2 is the counterexample: its rules must not clear both digits from any of these cells.
  for (int level = 2; level <= 5; ++level) {
    SCOPED_TRACE(level);
    const CandidateCube before = CubeFromText(kNakedPairColumn);
    CandidateCube cube = before;
    GeneratorPass(cube, level, false);
    EXPECT_TRUE(OnlyClears(before, cube));
    // Row 2 also shares a box with the pair, but rows 3 to 8 can be reached only through the
    // column.
    for (int r = 2; r < 9; ++r) {
      const bool cleared = !Flag(cube, 4, r, 0) && !Flag(cube, 7, r, 0);
      EXPECT_EQ(cleared, level >= 3) << "row " << r << "\n" << CubeToText(cube);
      // Digit 1 is outside the pair and must survive, which catches a rule that clears too much.
      EXPECT_TRUE(Flag(cube, 1, r, 0));
    }
  }
}

}  // namespace
}  // namespace grid
