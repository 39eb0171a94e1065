#pragma once

#include <cstdint>

namespace grid {

// The board's geometry: cells, boxes, the named walks through a box, the sets of cells in
// bands and the peers of every cell. Pure tables and arithmetic, shared by every engine.

struct Cell {
  int row;
  int column;
  bool operator==(const Cell&) const = default;
};

// Box number, row-wise: 3 x (r / 3) + (c / 3).
constexpr int BoxOf(int r, int c) {
  return 3 * (r / 3) + c / 3;
}
// The k-th cell of box b, walking the box row by row.
constexpr Cell BoxCell(int b, int k) {
  return {3 * (b / 3) + k / 3, 3 * (b % 3) + k % 3};
}
// The column-wise walk: j visits boxes 0, 3, 6, 1, 4, 7, 2, 5, 8 (down each stack of
// boxes, left stack first); k visits a box's cells down each of its columns, left first.
constexpr Cell BoxCellByColumns(int j, int k) {
  return {3 * (j % 3) + k % 3, 3 * (j / 3) + k / 3};
}
// Box j of the column-wise box order, walked row by row (the subsets' and colouring's walk).
constexpr Cell ColumnOrderBoxCell(int j, int k) {
  return {3 * (j % 3) + k / 3, 3 * (j / 3) + k % 3};
}

// Cells as bits in three bands of 27: band b holds rows 3b to 3b + 2, cell (r, c) at bit
// 9 (r % 3) + c, so cell i = 9r + c is bit i % 27 of band i / 27. A row is nine
// neighbouring bits, so a unit's cells are a few shifts and masks away.
inline constexpr int kBands = 3;
inline constexpr uint32_t kBandBits = 0x7FFFFFF;

// A set of cells in the band encoding.
struct BandSet {
  uint32_t band[kBands]{};

  constexpr void Add(int i) { band[i / 27] |= 1u << (i % 27); }
  constexpr bool Has(int i) const { return ((band[i / 27] >> (i % 27)) & 1u) != 0; }
  constexpr bool Empty() const { return (band[0] | band[1] | band[2]) == 0; }
  constexpr BandSet& operator|=(const BandSet& o) {
    for (int b = 0; b < kBands; ++b) band[b] |= o.band[b];
    return *this;
  }
  constexpr BandSet operator&(const BandSet& o) const {
    return {{band[0] & o.band[0], band[1] & o.band[1], band[2] & o.band[2]}};
  }
  bool operator==(const BandSet&) const = default;
};

// The 20 peers of each cell i = 9r + c (same column, row or box, the cell itself left
// out), as a list in increasing cell order and as a set.
struct PeerTable {
  int8_t cell[81][20];
  BandSet bands[81];
};

constexpr PeerTable MakePeerTable() {
  PeerTable t{};
  for (int x = 0; x < 81; ++x) {
    int n = 0;
    for (int y = 0; y < 81; ++y) {
      const bool shares =
          y / 9 == x / 9 || y % 9 == x % 9 || BoxOf(y / 9, y % 9) == BoxOf(x / 9, x % 9);
      if (y == x || !shares) continue;
      t.cell[x][n++] = static_cast<int8_t>(y);
      t.bands[x].Add(y);
    }
  }
  return t;
}

inline constexpr PeerTable kPeers = MakePeerTable();

static_assert(kPeers.cell[0][19] == 72 && kPeers.cell[80][0] == 8 && kPeers.cell[40][0] == 4);
static_assert(kPeers.bands[0].band[0] == 0x1C0FFE && kPeers.bands[0].band[1] == 0x40201 &&
              kPeers.bands[0].band[2] == 0x40201);

}  // namespace grid
