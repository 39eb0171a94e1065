/*
 * Tests the subset rules by laying a pattern in an open cube, applying the expected eliminations
 * by hand to a copy, and comparing the rule's result with that copy as text. The small helpers
 * describe a pattern from the side of its digits or of its cells, and the same helpers write the
 * expectation, so patterns and expected cubes share one vocabulary of digit masks and row masks. A
 * table of patterns drives the threshold test, while the remaining tests build their own cubes for
 * counting order, the player's stricter triple and box numbering.
 */
#include "rules/subsets.hpp"

#include <gtest/gtest.h>

#include "rules/tests/cube_fixtures.hpp"
#include "tests/support/cube_text.hpp"

namespace grid {
namespace {

using testing::CubeToText;
using testing::Digits;
using testing::Keep;
using testing::KeepInColumn;
using testing::OpenCube;
using testing::Rows;

// Each pattern sits in column 0 of an otherwise open cube (every other cell holds all nine
// digits, so nothing else can form a subset). `build` lays the pattern; `expect` applies the
// eliminations the rule must make.
struct Pattern {
  const char* name;
  SubsetRule rule;
  // Plain function pointers suffice because the table's lambdas capture nothing. `expect` must run
  // on a copy already changed by `build`, since it only narrows what is there.
  void (*build)(CandidateCube&);
  void (*expect)(CandidateCube&);
};

// Confines each digit to the given rows of column 0 but leaves the other digits of those cells
// alone. Those extra digits are what a hidden rule has to clear.
void HiddenDigits(CandidateCube& cube, std::initializer_list<int> digits, unsigned rows) {
  for (int d : digits) KeepInColumn(cube, d, 0, rows);
}
// Bit r of `rows` stands for row r, so Rows({0, 1}) selects the top two cells. This lays a naked
// pair, and it also states the result of a hidden subset, whose cells end with the subset's digits
// alone.
void KeepOnly(CandidateCube& cube, Mask digits, unsigned rows) {
  for (int r = 0; r < 9; ++r) {
    if ((rows & (1u << r)) != 0) Keep(cube, digits, r, 0);
  }
}
// The naked counterpart of KeepOnly: the rows not selected lose just `digits`, because keeping the
// complement of a mask removes exactly that mask.
void ClearElsewhere(CandidateCube& cube, Mask digits, unsigned rows) {
  for (int r = 0; r < 9; ++r) {
    if ((rows & (1u << r)) == 0) Keep(cube, static_cast<Mask>(~digits), r, 0);
  }
}

const Pattern kPatterns[] = {
    {"hidden pair", kHiddenPair,
     [](CandidateCube& c) {
       HiddenDigits(c, {1, 2}, Rows({0, 1}));
     },
     [](CandidateCube& c) {
       KeepOnly(c, Digits({1, 2}), Rows({0, 1}));
     }},
    {"naked pair", kNakedPair,
     [](CandidateCube& c) {
       KeepOnly(c, Digits({4, 7}), Rows({3, 6}));
     },
     [](CandidateCube& c) {
       ClearElsewhere(c, Digits({4, 7}), Rows({3, 6}));
     }},
    {"hidden triple", kHiddenTriple,
     [](CandidateCube& c) {
       HiddenDigits(c, {2, 5, 9}, Rows({1, 4, 8}));
     },
     [](CandidateCube& c) {
       KeepOnly(c, Digits({2, 5, 9}), Rows({1, 4, 8}));
     }},
    {"naked triple 12 23 13", kNakedTriple,
     [](CandidateCube& c) {
       // No cell holds all three digits, and no two cells are equal. Only the union over the three
       // cells, {1,2,3}, shows the triple, so a rule comparing masks for equality would miss it.
       Keep(c, Digits({1, 2}), 0, 0);
       Keep(c, Digits({2, 3}), 4, 0);
       Keep(c, Digits({1, 3}), 8, 0);
     },
     [](CandidateCube& c) {
       ClearElsewhere(c, Digits({1, 2, 3}), Rows({0, 4, 8}));
     }},
    {"hidden quad", kHiddenQuad,
     [](CandidateCube& c) {
       HiddenDigits(c, {1, 3, 6, 8}, Rows({0, 2, 5, 7}));
     },
     [](CandidateCube& c) {
       KeepOnly(c, Digits({1, 3, 6, 8}), Rows({0, 2, 5, 7}));
     }},
    {"naked quad", kNakedQuad,
     [](CandidateCube& c) {
       // A ring of two-digit cells: any two of them cover at least three digits and any three
       // cover all four, so no smaller naked subset hides inside the quad.
       Keep(c, Digits({1, 2}), 1, 0);
       Keep(c, Digits({2, 3}), 2, 0);
       Keep(c, Digits({3, 4}), 5, 0);
       Keep(c, Digits({1, 4}), 6, 0);
     },
     [](CandidateCube& c) {
       ClearElsewhere(c, Digits({1, 2, 3, 4}), Rows({1, 2, 5, 6}));
     }},
};

// The subset constants of each pass, written out: the open-count thresholds are gates of
// the rater's and the generator's schedules as much as their levels are.
TEST(SubsetRules, EachPassTableHoldsItsConstants) {
  constexpr SubsetKind H = SubsetKind::kHidden;
  constexpr SubsetKind N = SubsetKind::kNaked;
  struct Case {
    const char* name;
    // Refers to the real constant, while `expected` is a separate literal in the order size, kind,
    // openThreshold, windowLow, cellsNeedTwo. A threshold of -1 marks the player's rules, which
    // are not gated by an open count.
    const SubsetRule& rule;
    SubsetRule expected;
  };
  const Case cases[] = {
      {"hidden pair", kHiddenPair, {2, H, 4, 2, false}},
      {"naked pair", kNakedPair, {2, N, 3, 2, false}},
      {"hidden triple", kHiddenTriple, {3, H, 6, 2, false}},
      {"naked triple", kNakedTriple, {3, N, 5, 2, false}},
      {"hidden quad", kHiddenQuad, {4, H, 8, 2, false}},
      {"naked quad", kNakedQuad, {4, N, 7, 2, false}},
      {"player hidden pair", kPlayerHiddenPair, {2, H, -1, 2, false}},
      {"player naked pair", kPlayerNakedPair, {2, N, -1, 2, false}},
      {"player hidden triple", kPlayerHiddenTriple, {3, H, -1, 2, true}},
      {"player naked triple", kPlayerNakedTriple, {3, N, -1, 2, false}},
      {"player hidden quad", kPlayerHiddenQuad, {4, H, -1, 2, true}},
      {"player naked quad", kPlayerNakedQuad, {4, N, -1, 2, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.rule.size, c.expected.size);
    EXPECT_EQ(c.rule.kind, c.expected.kind);
    EXPECT_EQ(c.rule.openThreshold, c.expected.openThreshold);
    EXPECT_EQ(c.rule.windowLow, c.expected.windowLow);
    EXPECT_EQ(c.rule.cellsNeedTwo, c.expected.cellsNeedTwo);
  }
}

// The gate is strict: with the hidden pair's threshold of 4, a column counted as 4 open is skipped
// and one counted as 5 is searched. The counts passed in decide this, not the cube, which stays
// the same for both runs.
TEST(SubsetsInLines, EachRuleRunsOnlyWhereTheOpenCountExceedsItsThreshold) {
  for (const Pattern& p : kPatterns) {
    SCOPED_TRACE(p.name);
    CandidateCube cube = OpenCube();
    p.build(cube);
    CandidateCube expected = cube;
    p.expect(expected);
    // Without this check a pattern that eliminates nothing would pass the runs below whether or
    // not the rule had worked.
    ASSERT_NE(CubeToText(cube), CubeToText(expected));

    int16_t open[9] = {9, 9, 9, 9, 9, 9, 9, 9, 9};
    open[0] = static_cast<int16_t>(p.rule.openThreshold);  // exactly T: skipped
    CandidateCube gated = cube;
    SubsetsInLines(gated, p.rule, open);
    EXPECT_EQ(CubeToText(gated), CubeToText(cube));

    open[0] = static_cast<int16_t>(p.rule.openThreshold + 1);
    CandidateCube run = cube;
    SubsetsInLines(run, p.rule, open);
    EXPECT_EQ(CubeToText(run), CubeToText(expected));

    // No threshold (the player's form): the unit is searched without counts.
    SubsetRule ungated = p.rule;
    // A threshold of -1 goes together with null counts here. The change is made on a copy, so the
    // shared table entry keeps its gate.
    ungated.openThreshold = -1;
    CandidateCube free = cube;
    SubsetsInLines(free, ungated, nullptr);
    EXPECT_EQ(CubeToText(free), CubeToText(expected));
  }
}

TEST(SubsetsInLines, ADigitAlsoInAThirdCellMakesNoHiddenPair) {
  CandidateCube cube = OpenCube();
  HiddenDigits(cube, {1}, Rows({0, 1}));
  // Row 5 gives 2 a third place, so rows 0 and 1 are not closed to the pair and their other digits
  // must stay.
  HiddenDigits(cube, {2}, Rows({0, 1, 5}));
  const CandidateCube before = cube;
  SubsetsInLines(cube, kHiddenPair, nullptr);
  EXPECT_EQ(CubeToText(cube), CubeToText(before));
}

TEST(SubsetsInLines, CountsAreTakenOnceButUnionsReadLiveFlags) {
  {
    SCOPED_TRACE("hidden: 3 had three places when counted, so (3,5) is not a pair yet");
    CandidateCube cube = OpenCube();
    HiddenDigits(cube, {1, 2}, Rows({0, 1}));
    // Clearing the pair {1,2} strips 3 from row 0 and leaves it in rows 4 and 5, the same places
    // as 5. The count of three was taken before that, so this call must still pass 3 over.
    HiddenDigits(cube, {3}, Rows({0, 4, 5}));
    HiddenDigits(cube, {5}, Rows({4, 5}));
    CandidateCube expected = cube;
    KeepOnly(expected, Digits({1, 2}), Rows({0, 1}));
    // Null counts lift the gate even for a rule with a threshold: kHiddenPair has 4, yet it
    // searches the column here.
    SubsetsInLines(cube, kHiddenPair, nullptr);
    EXPECT_EQ(CubeToText(cube), CubeToText(expected));
    // Counted afresh, the next call finds it.
    KeepOnly(expected, Digits({3, 5}), Rows({4, 5}));
    SubsetsInLines(cube, kHiddenPair, nullptr);
    EXPECT_EQ(CubeToText(cube), CubeToText(expected));
  }
  {
    SCOPED_TRACE("naked: row 2 had three flags when counted, so (2,3) is not a pair yet");
    CandidateCube cube = OpenCube();
    KeepOnly(cube, Digits({1, 2}), Rows({0, 1}));
    // The pair {1,2} removes 1 from this cell and leaves {3,4}, equal to row 3. Its earlier count
    // of three flags keeps it out of the pairs for the rest of the call.
    Keep(cube, Digits({1, 3, 4}), 2, 0);
    Keep(cube, Digits({3, 4}), 3, 0);
    CandidateCube expected = cube;
    ClearElsewhere(expected, Digits({1, 2}), Rows({0, 1}));
    SubsetsInLines(cube, kNakedPair, nullptr);
    EXPECT_EQ(CubeToText(cube), CubeToText(expected));
  }
  {
    SCOPED_TRACE("naked: an earlier pair's clears shrink a later tuple's union to two");
    CandidateCube cube = OpenCube();
    KeepOnly(cube, Digits({1, 2}), Rows({0, 1}));
    // Two flags when counted, so this cell stays eligible. With row 3 its union was {1,3,4}, but
    // once 1 is cleared it is {3} | {3,4}, two digits, and the rule treats rows 2 and 3 as a pair.
    Keep(cube, Digits({1, 3}), 2, 0);
    Keep(cube, Digits({3, 4}), 3, 0);
    CandidateCube expected = cube;
    ClearElsewhere(expected, Digits({1, 2}), Rows({0, 1}));
    ClearElsewhere(expected, Digits({3, 4}), Rows({2, 3}));  // row 2 left with 3 alone
    SubsetsInLines(cube, kNakedPair, nullptr);
    EXPECT_EQ(CubeToText(cube), CubeToText(expected));
  }
}

TEST(SubsetsInLines, ThePlayersHiddenTripleNeedsTwoOfItsDigitsInEveryCell) {
  // 1, 2 and 3 lie only in rows 0..2 of column 0, but row 2 holds only the 3 of them.
  CandidateCube cube = OpenCube();
  HiddenDigits(cube, {1, 2}, Rows({0, 1}));
  HiddenDigits(cube, {3}, Rows({0, 2}));
  CandidateCube player = cube;
  SubsetsInLines(player, kPlayerHiddenTriple, nullptr);
  EXPECT_EQ(CubeToText(player), CubeToText(cube));

  // The rater's triple has cellsNeedTwo false, so the single 3 in row 2 is enough and all three
  // cells are reduced to the triple's digits.
  CandidateCube rater = cube;
  SubsetsInLines(rater, kHiddenTriple, nullptr);
  CandidateCube expected = cube;
  KeepOnly(expected, Digits({1, 2, 3}), Rows({0, 1, 2}));
  EXPECT_EQ(CubeToText(rater), CubeToText(expected));

  // With a second digit of the three in row 2, the player's rule clears too.
  SetFlag(cube, 1, 2, 0);
  // The expectation was derived before the flag was added, so it needs the same flag. 1 belongs to
  // the triple and therefore survives the clearing in row 2.
  SetFlag(expected, 1, 2, 0);
  SubsetsInLines(cube, kPlayerHiddenTriple, nullptr);
  EXPECT_EQ(CubeToText(cube), CubeToText(expected));
}

TEST(SubsetsInBoxes, BoxesGoInColumnWiseOrderWithRowWisePositions) {
  // A naked pair in the box of rows 3..5, columns 0..2: second in column-wise order, its
  // positions 0 and 4 are (3,0) and (4,1).
  CandidateCube cube = OpenCube();
  Keep(cube, Digits({6, 8}), 3, 0);
  Keep(cube, Digits({6, 8}), 4, 1);
  CandidateCube expected = cube;
  for (int k = 0; k < 9; ++k) {
    // BoxCell numbers boxes row-wise, so its box 3 is the one whose open count sits at index 1 in
    // the array below.
    const Cell cell = BoxCell(3, k);
    if (k != 0 && k != 4) Keep(expected, static_cast<Mask>(~Digits({6, 8})), cell.row, cell.column);
  }
  int16_t open[9] = {9, 3, 9, 9, 9, 9, 9, 9, 9};  // exactly the naked pair's threshold
  CandidateCube gated = cube;
  SubsetsInBoxes(gated, kNakedPair, open);
  EXPECT_EQ(CubeToText(gated), CubeToText(cube));
  // One above the threshold of 3, which lets this box be searched.
  open[1] = 4;
  open[3] = 0;  // the row-wise number of the same box gates nothing
  SubsetsInBoxes(cube, kNakedPair, open);
  EXPECT_EQ(CubeToText(cube), CubeToText(expected));
}

TEST(SubsetsInBoxes, AHiddenTripleInABoxClearsTheOtherDigitsOfItsCells) {
  // Last box of the column-wise order (rows 6..8, columns 6..8).
  CandidateCube cube = OpenCube();
  const Mask triple = Digits({4, 5, 9});
  for (int k = 0; k < 9; ++k) {
    // Box 8 is last in both the row-wise and the column-wise numbering. Positions 1, 5 and 6 are
    // (6,7), (7,8) and (8,6); removing the triple from the other six cells confines it to these
    // three.
    const Cell cell = BoxCell(8, k);
    if (k != 1 && k != 5 && k != 6) Keep(cube, static_cast<Mask>(~triple), cell.row, cell.column);
  }
  CandidateCube expected = cube;
  for (int k : {1, 5, 6}) Keep(expected, triple, BoxCell(8, k).row, BoxCell(8, k).column);
  SubsetsInBoxes(cube, kHiddenTriple, nullptr);
  EXPECT_EQ(CubeToText(cube), CubeToText(expected));
}

}  // namespace
}  // namespace grid
