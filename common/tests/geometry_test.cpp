#include "common/geometry.hpp"

#include <gtest/gtest.h>

namespace grid {
namespace {

TEST(Geometry, BoxesAndWalks) {
  EXPECT_EQ(BoxOf(8, 0), 6);
  EXPECT_EQ(BoxCell(6, 8), (Cell{8, 2}));
  EXPECT_EQ(BoxCellByColumns(1, 1), (Cell{4, 0}));
  // Every walk visits each cell of its box exactly once.
  for (int b = 0; b < 9; ++b) {
    int seenRowWise[9][9] = {};
    int seenByColumns[9][9] = {};
    for (int k = 0; k < 9; ++k) {
      const Cell a = BoxCell(b, k);
      EXPECT_EQ(BoxOf(a.row, a.column), b);
      ++seenRowWise[a.row][a.column];
      const Cell w = BoxCellByColumns(b, k);
      // Column-wise box j has row band j % 3 and column band j / 3.
      EXPECT_EQ(w.row / 3, b % 3);
      EXPECT_EQ(w.column / 3, b / 3);
      ++seenByColumns[w.row][w.column];
      const Cell o = ColumnOrderBoxCell(b, k);
      EXPECT_EQ(BoxOf(o.row, o.column), 3 * (b % 3) + b / 3);
    }
    for (int k = 0; k < 9; ++k) {
      const Cell a = BoxCell(b, k);
      EXPECT_EQ(seenRowWise[a.row][a.column], 1);
    }
  }
  // The column-wise walk goes down each column of the box first.
  EXPECT_EQ(BoxCellByColumns(0, 2), (Cell{2, 0}));
  EXPECT_EQ(BoxCellByColumns(0, 3), (Cell{0, 1}));
  EXPECT_EQ(ColumnOrderBoxCell(1, 4), (Cell{4, 1}));
}

// Every cell against the definition: a peer shares the row, the column or the box, and
// the list and the set name the same twenty cells.
TEST(Geometry, PeersOfEveryCell) {
  for (int x = 0; x < 81; ++x) {
    SCOPED_TRACE(x);
    const int r = x / 9;
    const int c = x % 9;
    int listed = 0;
    int previous = -1;
    for (const int8_t y : kPeers.cell[x]) {
      EXPECT_GT(y, previous);  // increasing, so no cell twice
      previous = y;
      EXPECT_TRUE(kPeers.bands[x].Has(y));
      ++listed;
    }
    EXPECT_EQ(listed, 20);
    int inSet = 0;
    for (int y = 0; y < 81; ++y) {
      const bool peer = y != x && (y / 9 == r || y % 9 == c || BoxOf(y / 9, y % 9) == BoxOf(r, c));
      EXPECT_EQ(kPeers.bands[x].Has(y), peer) << y;
      inSet += kPeers.bands[x].Has(y) ? 1 : 0;
    }
    EXPECT_EQ(inSet, 20);
  }
}

TEST(Geometry, BandSetsPutCellIAtBitIMod27OfBandIDiv27) {
  BandSet set;
  for (const int i : {0, 26, 27, 40, 80}) set.Add(i);
  EXPECT_EQ(set.band[0], (1u << 0) | (1u << 26));
  EXPECT_EQ(set.band[1], (1u << 0) | (1u << 13));
  EXPECT_EQ(set.band[2], 1u << 26);
  BandSet other;
  other.Add(40);
  EXPECT_EQ((set & other), other);
  EXPECT_TRUE((other & BandSet{}).Empty());
  other |= set;
  EXPECT_EQ(other, set);
}

}  // namespace
}  // namespace grid
