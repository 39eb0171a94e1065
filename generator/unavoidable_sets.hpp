#pragma once

#include <cstdint>

#include "common/model.hpp"

namespace grid {

// A set of cells in three bands of 27 bits: band b holds rows 3b to 3b + 2, cell (r, c) at
// bit 9 (r % 3) + c, so cell i = 9r + c is bit i % 27 of band i / 27.
struct CellSet {
  uint32_t band[3]{};
  bool operator==(const CellSet&) const = default;
};

// The cells holding a given.
CellSet GivenCells(const Grid& grid);

// Sets of cells of one solution grid, each the cells where some other complete grid
// differs from it. A puzzle with that solution and no given in such a set has the other
// grid for a second solution too. Seeded with the solution's four-cell rectangles (two
// rows, two columns, two boxes, the digits equal crosswise) and fed with the second
// solutions the removal check finds, they turn many later removals away without a search:
// the retries thin the same solution again and again.
class UnavoidableSets {
 public:
  static constexpr int kCapacity = 256;

  // Starts over for `solution`, unless the sets already belong to it.
  void Adopt(const Grid& solution);
  const Grid& Solution() const { return solution_; }

  // Whether some set has no cell in `givens`.
  bool Uncovered(const CellSet& givens) const;
  // Once full, the oldest set gives way.
  void Add(const CellSet& set);
  int Count() const { return count_; }
  CellSet Set(int k) const { return {{band_[0][k], band_[1][k], band_[2][k]}}; }

 private:
  void AddRectangles();

  Grid solution_;
  bool adopted_ = false;
  int count_ = 0;
  int next_ = 0;
  // One array per band, so the scan is a straight loop over each.
  uint32_t band_[3][kCapacity];
};

}  // namespace grid
