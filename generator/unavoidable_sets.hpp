#pragma once

#include <cstdint>

#include "common/geometry.hpp"
#include "common/model.hpp"

namespace grid {

// The cells holding a given.
BandSet GivenCells(const Grid& grid);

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
  bool Uncovered(const BandSet& givens) const;
  // Once full, the oldest set gives way.
  void Add(const BandSet& set);
  int Count() const { return count_; }
  BandSet Set(int k) const { return {{band_[0][k], band_[1][k], band_[2][k]}}; }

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
