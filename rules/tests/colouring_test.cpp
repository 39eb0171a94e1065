#include "rules/colouring.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "rules/tests/rule_diff.hpp"
#include "tests/support/cube_text.hpp"

namespace grid {
namespace {

using testing::ClearedFlags;

ChainPosition At(int d, int r, int c) {
  return {static_cast<int8_t>(d), static_cast<int8_t>(r), static_cast<int8_t>(c)};
}

std::string Text(ChainPosition p) {
  return std::to_string(p.digit) + '@' + std::to_string(p.row) + std::to_string(p.column);
}

// A cube with every candidate open except digit d, which stays only where listed
// in the listed columns and rows ({unit index, allowed positions}).
struct Restriction {
  int digit;
  bool column;  // true: a column and its allowed rows; false: a row and its allowed columns
  int unit;
  std::initializer_list<int> allowed;
};
CandidateCube CubeRestricted(std::initializer_list<Restriction> restrictions) {
  CandidateCube cube;
  ResetCube(cube);
  for (const Restriction& r : restrictions) {
    for (int i = 0; i < 9; ++i) {
      bool keep = false;
      for (int a : r.allowed) keep = keep || a == i;
      if (keep) continue;
      if (r.column) {
        ClearFlag(cube, r.digit, i, r.unit);
      } else {
        ClearFlag(cube, r.digit, r.unit, i);
      }
    }
  }
  return cube;
}

std::vector<std::string> LinksOf(const CandidateCube& cube, bool cellLinks) {
  std::vector<std::string> links;
  ForEachStrongLink(cube, cellLinks, [&](ChainPosition p, ChainPosition q) {
    links.push_back(Text(p) + "-" + Text(q));
  });
  return links;
}

TEST(StrongLinks, ComeDigitByDigitInColumnRowBoxCellOrder) {
  // Digit 1 only at (0,0), (0,4) and (5,0); (7,7) holds only 1 and 8; (2,2) only 3 and 6.
  CandidateCube cube = CubeRestricted({});
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) ClearFlag(cube, 1, r, c);
  }
  SetFlag(cube, 1, 0, 0);
  SetFlag(cube, 1, 0, 4);
  SetFlag(cube, 1, 5, 0);
  cube.mask[2][2] = static_cast<Mask>(DigitBit(3) | DigitBit(6));
  const std::vector<std::string> expected = {
      "1@00-1@50",  // column 0
      "1@00-1@04",  // row 0
      "3@22-6@22",  // the two-candidate cell, from its digit 3 ...
      "6@22-3@22",  // ... and again from its digit 6
  };
  EXPECT_EQ(LinksOf(cube, true), expected);
  EXPECT_EQ(LinksOf(cube, false), (std::vector<std::string>{"1@00-1@50", "1@00-1@04"}));

  // Boxes come in column-wise box order (box 3 before box 1), cells row by row.
  CandidateCube boxes = CubeRestricted({});
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) ClearFlag(boxes, 2, r, c);
  }
  for (const Cell cell : {Cell{1, 5}, Cell{2, 3}, Cell{4, 2}, Cell{5, 0}}) {
    SetFlag(boxes, 2, cell.row, cell.column);
  }
  EXPECT_EQ(LinksOf(boxes, false), (std::vector<std::string>{"2@42-2@50", "2@15-2@23"}));
}

struct MergeCase {
  const char* name;
  ChainPosition p;
  ChainPosition q;
  int chainCount;
  int a1, a2, b1, b2, c1, c2;  // colours of the six positions afterwards
};

// Three chains of two positions: A (1), B (2), C (3), then one link joining two of them.
TEST(AddRaterLink, MergesFoldTheOldChainAndRenumberTheHighest) {
  const ChainPosition a1 = At(1, 0, 0), a2 = At(1, 0, 1), b1 = At(2, 4, 4), b2 = At(2, 4, 5),
                      c1 = At(3, 8, 7), c2 = At(3, 8, 8);
  const MergeCase cases[] = {
      // Chain 1 joins the highest chain 3, which then takes the freed number 1; A1 was
      // just moved onto chain 3 and is renumbered in the same visit.
      {"top chain absorbs chain 1", c1, a1, 2, -1, 1, 2, -2, 1, -1},
      {"top chain absorbs chain 1 through its negative colour", c1, a2, 2, -1, 1, 2, -2, -1, 1},
      // Chain 2 folds into chain 1 and chain 3 becomes chain 2.
      {"middle chain folded, top renumbered", a1, b1, 2, 1, -1, -1, 1, 2, -2},
      // The highest chain itself folds away; nothing is left to renumber.
      {"top chain folded into chain 1", a1, c1, 2, 1, -1, 2, -2, -1, 1},
      {"uncoloured P takes Q's opposite", At(5, 3, 3), b2, 3, 1, -1, 2, -2, 3, -3},
      {"a link inside one chain changes nothing", a1, a2, 3, 1, -1, 2, -2, 3, -3},
  };
  for (const MergeCase& test : cases) {
    SCOPED_TRACE(test.name);
    RaterChainTables chains;
    ClearChains(chains);
    AddRaterLink(chains, a1, a2);
    AddRaterLink(chains, b1, b2);
    AddRaterLink(chains, c1, c2);
    ASSERT_EQ(chains.ChainCount, 3);
    AddRaterLink(chains, test.p, test.q);
    EXPECT_EQ(chains.ChainCount, test.chainCount);
    auto colour = [&](ChainPosition p) { return chains.ChainColour[p.digit][p.row][p.column]; };
    EXPECT_EQ(colour(a1), test.a1);
    EXPECT_EQ(colour(a2), test.a2);
    EXPECT_EQ(colour(b1), test.b1);
    EXPECT_EQ(colour(b2), test.b2);
    EXPECT_EQ(colour(c1), test.c1);
    EXPECT_EQ(colour(c2), test.c2);
    EXPECT_EQ(colour(test.p), -colour(test.q));
  }
}

TEST(AddRaterLink, ChainNumbersStayWithoutGapsAcrossManyMerges) {
  // Ten separate chains on digit 1, then links joining them pairwise from the top.
  RaterChainTables chains;
  ClearChains(chains);
  for (int r = 0; r < 9; ++r) AddRaterLink(chains, At(1, r, 0), At(1, r, 1));
  AddRaterLink(chains, At(2, 0, 0), At(2, 0, 1));
  ASSERT_EQ(chains.ChainCount, 10);
  for (int r = 8; r >= 1; r -= 2) AddRaterLink(chains, At(1, r, 1), At(1, r - 1, 0));
  EXPECT_EQ(chains.ChainCount, 6);
  bool seen[7] = {};
  for (int d = 1; d <= 9; ++d) {
    for (int r = 0; r < 9; ++r) {
      for (int c = 0; c < 9; ++c) {
        const int colour = chains.ChainColour[d][r][c];
        const int number = colour < 0 ? -colour : colour;
        ASSERT_LE(number, 6);
        seen[number] = true;
      }
    }
  }
  for (int k = 1; k <= 6; ++k) EXPECT_TRUE(seen[k]) << k;
  // Each joined pair of rows forms one chain with alternating colours.
  for (int r = 8; r >= 1; r -= 2) {
    SCOPED_TRACE(r);
    EXPECT_EQ(chains.ChainColour[1][r][1], -chains.ChainColour[1][r - 1][0]);
    EXPECT_EQ(chains.ChainColour[1][r][0], -chains.ChainColour[1][r][1]);
    EXPECT_EQ(chains.ChainColour[1][r - 1][1], -chains.ChainColour[1][r - 1][0]);
  }
}

struct ColouringCase {
  const char* name;
  CandidateCube before;
  const char* cleared;
};

TEST(Colouring, ClearsWhatSeesBothColoursUnderSomeAssumption) {
  CandidateCube solved = testing::CubeFromGrid(testing::GridFromString(
      "534678912672195348198342567859761423426853791713924856961537284287419635345286179"));
  const ColouringCase cases[] = {
      {"no strong link in a fresh cube", CubeRestricted({}), ""},
      {"no strong link in a solved cube", solved, ""},
      // A conjugate pair of 1s in column 0 at rows 0 and 1: every other 1 of box 0 sees
      // both colours.
      {"one chain, both colours seen", CubeRestricted({{1, true, 0, {0, 1}}}),
       "1@01 1@02 1@11 1@12 1@21 1@22"},
      // (0,0)+ (4,0)- (4,5)+ : the 1 at (0,5) sees two positions of one colour only.
      {"two positions of one colour only",
       CubeRestricted({{1, true, 0, {0, 4}}, {1, false, 4, {0, 5}}}), ""},
      // Chains (0,0)/(6,0) and (1,2)/(7,2) of digit 1 meet in boxes 0 and 6. Assuming
      // (6,0) true makes (7,2) false and so (1,2) true; the other 1s of box 0 then see
      // (1,2) and (0,0), one of which is true. Symmetrically for box 6.
      {"spread across chains", CubeRestricted({{1, true, 0, {0, 6}}, {1, true, 2, {1, 7}}}),
       "1@01 1@11 1@21 1@61 1@71 1@81"},
  };
  for (const ColouringCase& test : cases) {
    SCOPED_TRACE(test.name);
    CandidateCube after = test.before;
    Colouring(after);
    EXPECT_EQ(ClearedFlags(test.before, after), test.cleared);
    EXPECT_TRUE(testing::OnlyClears(test.before, after));
  }
}

TEST(Colouring, NoStrongLinkMeansNoChain) {
  RaterChainTables chains;
  ClearChains(chains);
  CandidateCube cube = CubeRestricted({});
  ForEachStrongLink(cube, true,
                    [&](ChainPosition p, ChainPosition q) { AddRaterLink(chains, p, q); });
  EXPECT_EQ(chains.ChainCount, 0);
}

}  // namespace
}  // namespace grid
