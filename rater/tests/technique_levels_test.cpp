#include <gtest/gtest.h>

#include "rater/solver_pass.hpp"
#include "rules/tests/cube_fixtures.hpp"
#include "tests/support/cube_text.hpp"

// Which rules a rater pass runs at each level, seen from the cube.
namespace grid {
namespace {

using testing::CubeToText;
using testing::Digits;
using testing::Keep;
using testing::OpenCube;
using testing::Rows;

void KeepOnly(CandidateCube& cube, Mask digits, unsigned rows) {
  for (int r = 0; r < 9; ++r) {
    if ((rows & (1u << r)) != 0) Keep(cube, digits, r, 0);
  }
}
void ClearElsewhere(CandidateCube& cube, Mask digits, unsigned rows) {
  for (int r = 0; r < 9; ++r) {
    if ((rows & (1u << r)) == 0) Keep(cube, static_cast<Mask>(~digits), r, 0);
  }
}

TEST(TechniqueLevels, PairsRunAtLevelTwoOnlyAndLevelThreeFindsNoPairAsSuch) {
  CandidateCube cube = OpenCube();
  KeepOnly(cube, Digits({4, 7}), Rows({0, 1}));
  int16_t steps = 0;

  CandidateCube levelThree = cube;
  SolverPass(levelThree, 3, steps);
  EXPECT_EQ(CubeToText(levelThree), CubeToText(cube));

  CandidateCube levelTwo = cube;
  SolverPass(levelTwo, 2, steps);
  CandidateCube expected = cube;
  ClearElsewhere(expected, Digits({4, 7}), Rows({0, 1}));  // the column
  for (int r = 0; r < 3; ++r) {                            // and the box
    for (int c = 1; c < 3; ++c) Keep(expected, static_cast<Mask>(~Digits({4, 7})), r, c);
  }
  EXPECT_EQ(CubeToText(levelTwo), CubeToText(expected));
  EXPECT_EQ(steps, 0);
}

TEST(TechniqueLevels, ThePlainXWingClearsWholeRowsAtLevelThreeOnly) {
  // Digit 5 only in rows 2 and 7 of columns 1 and 6; every other column keeps it everywhere.
  CandidateCube cube = OpenCube();
  testing::KeepInColumn(cube, 5, 1, Rows({2, 7}));
  testing::KeepInColumn(cube, 5, 6, Rows({2, 7}));
  CandidateCube expected = cube;
  for (int r : {2, 7}) {
    for (int c = 0; c < 9; ++c) {
      if (c != 1 && c != 6) ClearFlag(expected, 5, r, c);
    }
  }
  int16_t steps = 0;
  CandidateCube levelThree = cube;
  SolverPass(levelThree, 3, steps);
  EXPECT_EQ(CubeToText(levelThree), CubeToText(expected));

  // Level 2 has no fish at all.
  CandidateCube levelTwo = cube;
  SolverPass(levelTwo, 2, steps);
  EXPECT_EQ(CubeToText(levelTwo), CubeToText(cube));
}

}  // namespace
}  // namespace grid
