#include "rules/locked_candidates.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "rules/tests/cube_fixtures.hpp"
#include "tests/support/cube_text.hpp"

namespace grid {
namespace {

using testing::CubeToText;
using testing::OpenCube;
using testing::Remove;

// Digit 5 in box 0 (rows 0..2, columns 0..2), left in the columns named; every other box
// keeps 5 in all its cells, so only box 0 can point.
CandidateCube BoxZeroWithFiveIn(std::initializer_list<int> columns) {
  CandidateCube cube = OpenCube();
  for (int c = 0; c < 3; ++c) {
    bool keep = false;
    for (int kept : columns) keep = keep || kept == c;
    if (!keep) Remove(cube, 5, {{0, c}, {1, c}, {2, c}});
  }
  return cube;
}

TEST(Pointing, OnlyADigitInOneColumnOfABoxClearsThatColumnOutsideTheBox) {
  struct Case {
    const char* name;
    std::initializer_list<int> columns;  // columns of box 0 that keep the 5
    int clearedColumn;                   // -1: nothing cleared
  };
  const Case cases[] = {
      {"tally 1", {0}, 0},        {"tally 3", {1}, 1},     {"tally 5", {2}, 2},
      {"tally 4", {0, 1}, -1},    {"tally 6", {0, 2}, -1}, {"tally 8", {1, 2}, -1},
      {"tally 9", {0, 1, 2}, -1}, {"tally 0", {}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CandidateCube cube = BoxZeroWithFiveIn(c.columns);
    CandidateCube expected = cube;
    if (c.clearedColumn >= 0) {
      for (int r = 3; r < 9; ++r) ClearFlag(expected, 5, r, c.clearedColumn);
    }
    Pointing(cube);
    EXPECT_EQ(CubeToText(cube), CubeToText(expected));
  }
}

TEST(Pointing, ALaterBoxSeesTheClearsOfAnEarlierOne) {
  // Box 0 holds 5 only in column 1. Box 3 (second in column-wise order) has lost its 5 in
  // column 0; once box 0 clears column 1, box 3 holds 5 only in column 2 and points too.
  CandidateCube cube = BoxZeroWithFiveIn({1});
  Remove(cube, 5, {{3, 0}, {4, 0}, {5, 0}});
  CandidateCube expected = cube;
  for (int r = 3; r < 9; ++r) ClearFlag(expected, 5, r, 1);
  for (int r = 6; r < 9; ++r) ClearFlag(expected, 5, r, 2);
  Pointing(cube);
  EXPECT_EQ(CubeToText(cube), CubeToText(expected));
}

TEST(Pointing, IgnoresADigitConfinedToAColumnThatHasNoOtherFlag) {
  CandidateCube cube = BoxZeroWithFiveIn({2});
  for (int r = 3; r < 9; ++r) ClearFlag(cube, 5, r, 2);
  const CandidateCube before = cube;
  Pointing(cube);
  EXPECT_EQ(cube, before);
}

TEST(Claiming, OnlyADigitInOneBandOfAColumnClearsTheRestOfThatBox) {
  struct Case {
    const char* name;
    int column;
    std::initializer_list<int> bands;  // bands of the column that keep the 7
    int clearedBand;                   // -1: nothing cleared
  };
  const Case cases[] = {
      {"band 0 of column 4", 4, {0}, 0}, {"band 1 of column 0", 0, {1}, 1},
      {"band 2 of column 8", 8, {2}, 2}, {"bands 0 and 2", 4, {0, 2}, -1},
      {"bands 1 and 2", 4, {1, 2}, -1},  {"all bands", 4, {0, 1, 2}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CandidateCube cube = OpenCube();
    for (int band = 0; band < 3; ++band) {
      bool keep = false;
      for (int kept : c.bands) keep = keep || kept == band;
      if (!keep) {
        for (int t = 0; t < 3; ++t) ClearFlag(cube, 7, band * 3 + t, c.column);
      }
    }
    CandidateCube expected = cube;
    if (c.clearedBand >= 0) {
      for (int t = 0; t < 3; ++t) {
        for (int k = 0; k < 3; ++k) {
          const int column = (c.column / 3) * 3 + k;
          if (column != c.column) ClearFlag(expected, 7, c.clearedBand * 3 + t, column);
        }
      }
    }
    Claiming(cube);
    EXPECT_EQ(CubeToText(cube), CubeToText(expected));
  }
}

// The second orientation: the same rules on the transposed cube act on rows.
void OnRows(CandidateCube& cube, const std::function<void(CandidateCube&)>& rule) {
  Transpose(cube);
  rule(cube);
  Transpose(cube);
}

TEST(LockedCandidates, OnTheTransposedCubeTheyWorkOnRows) {
  {
    SCOPED_TRACE("pointing: 5 confined to row 1 inside box 0");
    CandidateCube cube = OpenCube();
    Remove(cube, 5, {{0, 0}, {0, 1}, {0, 2}, {2, 0}, {2, 1}, {2, 2}});
    CandidateCube expected = cube;
    for (int c = 3; c < 9; ++c) ClearFlag(expected, 5, 1, c);
    OnRows(cube, Pointing);
    EXPECT_EQ(CubeToText(cube), CubeToText(expected));
  }
  {
    SCOPED_TRACE("claiming: 7 of row 4 only inside box 4");
    CandidateCube cube = OpenCube();
    Remove(cube, 7, {{4, 0}, {4, 1}, {4, 2}, {4, 6}, {4, 7}, {4, 8}});
    CandidateCube expected = cube;
    for (int c = 3; c < 6; ++c) Remove(expected, 7, {{3, c}, {5, c}});
    OnRows(cube, Claiming);
    EXPECT_EQ(CubeToText(cube), CubeToText(expected));
  }
}

TEST(LockedCandidates, AnOpenCubeAndAPlacedDigitChangeNothing) {
  CandidateCube cube = OpenCube();
  const CandidateCube open = cube;
  Pointing(cube);
  Claiming(cube);
  EXPECT_EQ(cube, open);
  // A placed digit lies in one third of each unit, but its peers have already lost it.
  PlaceDigit(cube, 3, 4, 4);
  const CandidateCube placed = cube;
  Pointing(cube);
  Claiming(cube);
  EXPECT_EQ(cube, placed);
}

}  // namespace
}  // namespace grid
