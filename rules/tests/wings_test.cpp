/*
 * Tests the two wing rules on cubes that are open except for a few listed cells, comparing the
 * flags each rule clears with a short text such as "1@15", digit 1 at row 1, column 5. The table
 * cases share one runner, which also checks that the rule only cleared flags and left the cube
 * consistent. They cover each place a third cell may lie and the near misses that must clear
 * nothing. A last test chains two wings to pin down that clears act immediately.
 */
#include "rules/wings.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "rules/tests/rule_diff.hpp"
#include "tests/support/cube_text.hpp"

namespace grid {
namespace {

using testing::CellDigits;
using testing::ClearedFlags;
using testing::CubeWithCells;

struct Case {
  const char* name;
  // The list does not own its cells: they live only until the RunCases call that was given the
  // table has finished.
  std::initializer_list<CellDigits> cells;
  const char* cleared;  // ClearedFlags form
};

// Takes the rule as a function pointer so that both wings share it. Every case starts from a new
// cube, and an empty `cleared` text demands that the rule change nothing.
void RunCases(std::initializer_list<Case> cases, void (*rule)(CandidateCube&)) {
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const CandidateCube before = CubeWithCells(test.cells);
    CandidateCube after = before;
    rule(after);
    EXPECT_EQ(ClearedFlags(before, after), test.cleared);
    EXPECT_TRUE(testing::OnlyClears(before, after));
    EXPECT_EQ(testing::CheckInvariants(after), "");
  }
}

// Anchors A and B in column 0; every other cell holds all nine digits unless listed.
TEST(XYWing, ClearsWhatSeesTheNonPivotAnchorAndTheThirdCell) {
  // In the first case A {1,2} and B {2,3} share 2, leaving x = 1 and y = 3. The third cell (4,5)
  // holds {1,3} in B's row, so 1 goes from (1,5), which sees both A and that cell. When A is the
  // pivot, 3 is cleared instead.
  RunCases(
      {
          {"B pivot, third cell in B's row",
           {{1, 0, {1, 2}}, {4, 0, {2, 3}}, {4, 5, {1, 3}}},
           "1@15"},
          // The pivot B lies in the cleared column cells of its own box but has no 1.
          {"B pivot, third cell in B's box",
           {{1, 0, {1, 2}}, {4, 0, {2, 3}}, {5, 2, {1, 3}}},
           "1@02 1@12 1@22 1@30 1@50"},
          {"A pivot, third cell in A's row",
           {{1, 0, {1, 2}}, {4, 0, {2, 3}}, {1, 6, {1, 3}}},
           "3@46"},
          {"A pivot, third cell in A's box, A keeps its flags",
           {{1, 0, {1, 2}}, {4, 0, {2, 3}}, {2, 1, {1, 3}}},
           "3@00 3@20 3@31 3@41 3@51"},
          // The digit cleared is always A's unshared one when B is the pivot.
          {"B shares A's low digit as its low digit",
           {{1, 0, {1, 2}}, {4, 0, {1, 3}}, {4, 5, {2, 3}}},
           "2@15"},
          {"B shares A's low digit as its high digit",
           {{1, 0, {2, 3}}, {4, 0, {1, 2}}, {4, 5, {1, 3}}},
           "3@15"},
          {"B shares A's high digit as its high digit",
           {{1, 0, {1, 3}}, {4, 0, {2, 3}}, {4, 5, {1, 2}}},
           "1@15"},
          {"anchors in one band are never paired",
           {{0, 0, {1, 2}}, {2, 0, {2, 3}}, {2, 5, {1, 3}}},
           ""},
          {"A in the bottom band starts nothing",
           {{6, 0, {1, 2}}, {8, 0, {2, 3}}, {8, 5, {1, 3}}},
           ""},
          {"a naked pair in the column is not a wing",
           {{1, 0, {1, 2}}, {4, 0, {1, 2}}, {4, 5, {1, 2}}},
           ""},
          {"anchors sharing no digit are not a wing",
           {{1, 0, {1, 2}}, {4, 0, {3, 4}}, {4, 5, {1, 4}}},
           ""},
          {"a third cell in the anchors' column is ignored",
           {{1, 0, {1, 2}}, {4, 0, {2, 3}}, {5, 0, {1, 3}}},
           ""},
          {"a third cell with more than two flags is ignored",
           {{1, 0, {1, 2}}, {4, 0, {2, 3}}, {4, 5, {1, 3, 4}}},
           ""},
      },
      XYWing);
}

TEST(XYZWing, ClearsTheCommonDigitInBsBoxColumn) {
  // In the first case B {1,2,3} adds z = 3 to A's {1,2}, and the third cell {2,3} shares 2 with
  // both. So 2 leaves the cells of column 0 in B's box other than B itself, (3,0) and (5,0). A may
  // lie below B here, whereas XYWing only looks for B in a lower band.
  RunCases(
      {
          {"third cell holds z and A's high digit",
           {{1, 0, {1, 2}}, {4, 0, {1, 2, 3}}, {3, 1, {2, 3}}},
           "2@30 2@50"},
          {"third cell holds z and A's low digit",
           {{1, 0, {1, 2}}, {4, 0, {1, 2, 3}}, {5, 2, {1, 3}}},
           "1@30 1@50"},
          {"A below B", {{7, 0, {1, 2}}, {4, 0, {1, 2, 3}}, {5, 2, {1, 3}}}, "1@30 1@50"},
          {"two third cells clear both digits",
           {{1, 0, {1, 2}}, {4, 0, {1, 2, 3}}, {3, 1, {2, 3}}, {5, 2, {1, 3}}},
           "1@30 2@30 1@50 2@50"},
          {"a third cell in column c is ignored",
           {{1, 0, {1, 2}}, {4, 0, {1, 2, 3}}, {3, 0, {2, 3}}},
           ""},
          {"a third cell outside B's box is ignored",
           {{1, 0, {1, 2}}, {4, 0, {1, 2, 3}}, {4, 5, {2, 3}}},
           ""},
          {"anchors in one band are never paired",
           {{3, 0, {1, 2}}, {4, 0, {1, 2, 3}}, {5, 2, {1, 3}}},
           ""},
          {"B must hold both of A's digits",
           {{1, 0, {1, 2}}, {4, 0, {1, 3, 4}}, {5, 2, {1, 4}}},
           ""},
          {"B must hold exactly three flags",
           {{1, 0, {1, 2}}, {4, 0, {1, 2, 3, 4}}, {5, 2, {1, 3}}},
           ""},
      },
      XYZWing);
}

// Clears take effect at once: an anchor emptied by an earlier wing no longer counts.
TEST(XYWing, LaterAnchorsSeeEarlierClears) {
  // A = (1,0) {1,2} and B = (4,0) {2,3} with W = (4,5) {1,3} clear 1 at (1,5). (1,5) was
  // {1,4}, the A of a second wing with (7,5) {4,5} and (7,8) {1,5}; once it is {4} it
  // pairs with nothing, so 1 stays at (1,8).
  const CandidateCube before = CubeWithCells({{1, 0, {1, 2}},
                                              {4, 0, {2, 3}},
                                              {4, 5, {1, 3}},
                                              {1, 5, {1, 4}},
                                              {7, 5, {4, 5}},
                                              {7, 8, {1, 5}}});
  CandidateCube after = before;
  // Column 0 is searched before column 5, and masks are read as the search reaches them. Had (1,5)
  // still been {1,4}, it would share 4 with (7,5), and (7,8) {1,5} would complete a wing that also
  // clears 1@18.
  XYWing(after);
  EXPECT_EQ(ClearedFlags(before, after), "1@15");
}

}  // namespace
}  // namespace grid
