#include "player/xy_chains.hpp"

#include <gtest/gtest.h>

#include "tests/support/cube_text.hpp"

namespace grid {
namespace {

// S = (0,0) {1,2}, X = (0,5) {2,3}, P = (4,5) {1,3}; every other cell open with all nine.
// If S is not 1 it is 2, X is 3 and P is 1: the 1 at (4,0) sees both S and P and goes; the
// 1 at (1,5) sees P but not S and stays.
TEST(XyChainStep, ClearsWhatSeesTheStartAndTheChainsEnd) {
  CandidateCube cube;
  ResetCube(cube);
  cube.mask[0][0] = DigitBit(1) | DigitBit(2);
  cube.mask[0][5] = DigitBit(2) | DigitBit(3);
  cube.mask[4][5] = DigitBit(1) | DigitBit(3);
  CandidateCube expected = cube;
  ClearFlag(expected, 1, 4, 0);

  XyChainStep(cube);
  EXPECT_FALSE(Flag(cube, 1, 4, 0));
  EXPECT_TRUE(Flag(cube, 1, 1, 5));
  EXPECT_EQ(testing::CubeToText(cube), testing::CubeToText(expected));
}

TEST(XyChainStep, WithoutTwoCandidateCellsChangesNothing) {
  CandidateCube cube;
  ResetCube(cube);
  const CandidateCube before = cube;
  XyChainStep(cube);
  EXPECT_EQ(cube, before);
}

}  // namespace
}  // namespace grid
