#include "rules/fish.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "rules/tests/cube_fixtures.hpp"
#include "tests/support/cube_text.hpp"

namespace grid {
namespace {

using testing::CubeToText;
using testing::KeepInColumn;
using testing::OpenCube;

// Digit 5 left only in the given rows of the given columns; every other column keeps it in
// all nine rows, which is more than any window allows, so only the named columns can be
// base columns.
struct ColumnRows {
  int column;
  std::vector<int> rows;
};

CandidateCube FiveIn(const std::vector<ColumnRows>& columns) {
  CandidateCube cube = OpenCube();
  for (const ColumnRows& c : columns) {
    unsigned rows = 0;
    for (int r : c.rows) rows |= 1u << r;
    KeepInColumn(cube, 5, c.column, rows);
  }
  return cube;
}

void ClearFive(CandidateCube& cube, const std::vector<Cell>& cells) {
  for (const Cell& cell : cells) ClearFlag(cube, 5, cell.row, cell.column);
}

// Clears 5 in the rows named, in every column outside `keep`.
void ClearFiveInRows(CandidateCube& cube, const std::vector<int>& rows,
                     const std::vector<int>& keep) {
  for (int r : rows) {
    for (int c = 0; c < 9; ++c) {
      bool kept = false;
      for (int k : keep) kept = kept || k == c;
      if (!kept) ClearFlag(cube, 5, r, c);
    }
  }
}

TEST(PlainFish, ClearsTheCoverRowsOutsideTheBaseColumns) {
  struct Case {
    const char* name;
    int n;
    std::vector<ColumnRows> columns;
    std::vector<int> coverRows;  // empty: nothing cleared
    std::vector<int> baseColumns;
  };
  const std::vector<Case> cases = {
      {"x-wing", 2, {{1, {2, 7}}, {6, {2, 7}}}, {2, 7}, {1, 6}},
      {"x-wing with a third row", 2, {{1, {2, 7}}, {6, {2, 4}}}, {}, {}},
      {"x-wing column with one flag", 2, {{1, {2}}, {6, {2, 7}}}, {}, {}},
      {"swordfish", 3, {{0, {0, 3}}, {4, {3, 6}}, {8, {0, 6}}}, {0, 3, 6}, {0, 4, 8}},
      {"swordfish with three in a column",
       3,
       {{0, {0, 3, 6}}, {4, {3, 6}}, {8, {0, 6}}},
       {0, 3, 6},
       {0, 4, 8}},
      {"swordfish spread over four rows", 3, {{0, {0, 3}}, {4, {3, 6}}, {8, {0, 8}}}, {}, {}},
      {"jellyfish",
       4,
       {{0, {1, 4}}, {2, {4, 5}}, {5, {5, 8}}, {7, {1, 8}}},
       {1, 4, 5, 8},
       {0, 2, 5, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CandidateCube cube = FiveIn(c.columns);
    CandidateCube expected = cube;
    ClearFiveInRows(expected, c.coverRows, c.baseColumns);
    PlainFish(cube, c.n);
    EXPECT_EQ(CubeToText(cube), CubeToText(expected));
  }
}

TEST(PlayerXWing, CountsEachColumnAfreshWhereTheRatersCountsStandStill) {
  // Columns 0 and 1 make an X-wing on rows 0 and 1. Column 2 had 5 three times when the
  // rater counted; once the first X-wing clears row 0 it pairs with column 3 on rows 4, 5.
  const CandidateCube cube = FiveIn({{0, {0, 1}}, {1, {0, 1}}, {2, {0, 4, 5}}, {3, {4, 5}}});
  CandidateCube first = cube;
  ClearFiveInRows(first, {0, 1}, {0, 1});

  CandidateCube rater = cube;
  PlainFish(rater, 2);
  EXPECT_EQ(CubeToText(rater), CubeToText(first));

  CandidateCube player = cube;
  PlayerXWing(player);
  CandidateCube both = first;
  ClearFiveInRows(both, {4, 5}, {2, 3});
  EXPECT_EQ(CubeToText(player), CubeToText(both));
}

TEST(PlayerXWing, NeedsTheSameTwoRowsInBothColumns) {
  const CandidateCube cube = FiveIn({{1, {2, 7}}, {6, {2, 8}}, {7, {1}}});
  CandidateCube player = cube;
  PlayerXWing(player);
  EXPECT_EQ(player, cube);
}

TEST(FinnedFish, APlainXWingClearsOnlyInsideItsCornerBoxes) {
  CandidateCube cube = FiveIn({{1, {2, 7}}, {6, {2, 7}}});
  CandidateCube expected = cube;
  ClearFive(expected, {{2, 0}, {2, 2}, {7, 0}, {7, 2}, {2, 7}, {2, 8}, {7, 7}, {7, 8}});
  FinnedFish(cube, 2);
  EXPECT_EQ(CubeToText(cube), CubeToText(expected));
}

TEST(FinnedFish, AFinnedXWingClearsTheCoverRowCellsOfTheFinBox) {
  // Column 1 has a fin at row 0, inside the box of corner (2, 1).
  CandidateCube cube = FiveIn({{1, {0, 2, 7}}, {6, {2, 7}}});
  CandidateCube expected = cube;
  ClearFive(expected, {{2, 0}, {2, 2}});
  FinnedFish(cube, 2);
  EXPECT_EQ(CubeToText(cube), CubeToText(expected));
}

TEST(FinnedFish, AColumnWithOneFlagNeverTakesPart) {
  for (int n = 2; n <= 4; ++n) {
    SCOPED_TRACE(n);
    CandidateCube cube = FiveIn({{1, {3}}, {4, {2, 7}}, {6, {2, 7}}, {8, {4}}});
    // Columns 4 and 6 alone are an X-wing; the single-flag columns join no larger fish.
    CandidateCube expected = cube;
    if (n == 2)
      ClearFive(expected, {{2, 3}, {2, 5}, {7, 3}, {7, 5}, {2, 7}, {2, 8}, {7, 7}, {7, 8}});
    FinnedFish(cube, n);
    EXPECT_EQ(CubeToText(cube), CubeToText(expected));
  }
}

TEST(FinnedFish, TheSwordfishBandRule) {
  struct Case {
    const char* name;
    std::vector<ColumnRows> columns;
    std::vector<Cell> finBoxClears;
    std::vector<int> bandRows;  // cover rows cleared by the band rule
    std::vector<int> baseColumns;
  };
  const std::vector<Case> cases = {
      // The fin box (rows 0..2, columns 0..2) shares its column band with column 0 only.
      {"one base column in the fin's band",
       {{0, {0, 1, 3}}, {3, {3, 6}}, {6, {0, 6}}},
       {{0, 1}, {0, 2}},
       {},
       {0, 3, 6}},
      // Columns 0 and 1 share it; column 6 has no 5 in rows 0..2, so rows 3 and 6 are
      // taken by columns 0 and 6 whether or not the fin at (2, 1) holds the 5.
      {"two base columns in the fin's band",
       {{0, {0, 3}}, {1, {2, 6}}, {6, {3, 6}}},
       {{0, 2}, {2, 2}},
       {3, 6},
       {0, 1, 6}},
      // All three in the band: the later test names column 0 as the outside column. Had
      // the first test won, column 2 (with the fin in row 1) would have stopped the rule.
      {"later test wins", {{0, {3, 6}}, {1, {0, 3}}, {2, {1, 6}}}, {}, {3, 6}, {0, 1, 2}},
      // The outside column holds 5 in the fin's row band: only the fin box is cleared.
      {"outside column in the fin's rows",
       {{0, {0, 3}}, {1, {2, 6}}, {6, {0, 3, 6}}},
       {{0, 2}},
       {},
       {0, 1, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CandidateCube cube = FiveIn(c.columns);
    CandidateCube expected = cube;
    ClearFive(expected, c.finBoxClears);
    ClearFiveInRows(expected, c.bandRows, c.baseColumns);
    FinnedFish(cube, 3);
    EXPECT_EQ(CubeToText(cube), CubeToText(expected));
  }
}

TEST(FinnedFish, TheJellyfishBandRuleNamesTwoOutsideColumns) {
  // Base columns 0, 3, 4, 8; the fin at (1, 4) lies in the box of rows 0..2, columns 3..5,
  // whose band holds columns 3 and 4, so columns 0 and 8 are outside and hold no 5 in rows
  // 0..2: cover rows 3, 6 and 7 are cleared outside the base columns.
  CandidateCube cube = FiveIn({{0, {3, 6}}, {3, {0, 7}}, {4, {1, 6}}, {8, {3, 7}}});
  CandidateCube expected = cube;
  ClearFive(expected, {{0, 5}, {1, 5}});
  ClearFiveInRows(expected, {3, 6, 7}, {0, 3, 4, 8});
  FinnedFish(cube, 4);
  EXPECT_EQ(CubeToText(cube), CubeToText(expected));
}

}  // namespace
}  // namespace grid
