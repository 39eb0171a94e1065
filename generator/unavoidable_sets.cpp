#include "generator/unavoidable_sets.hpp"

namespace grid {

BandSet GivenCells(const Grid& grid) {
  BandSet givens;
  for (int b = 0; b < 3; ++b) {
    uint32_t band = 0;
    for (int k = 0; k < 27; ++k) {
      band |= static_cast<uint32_t>(grid.cell[3 * b + k / 9][k % 9] != 0) << k;
    }
    givens.band[b] = band;
  }
  return givens;
}

void UnavoidableSets::Adopt(const Grid& solution) {
  if (adopted_ && solution == solution_) return;
  solution_ = solution;
  adopted_ = true;
  count_ = 0;
  next_ = 0;
  AddRectangles();
}

// Rows r1, r2 and columns c1, c2 whose four cells lie in two boxes, with the digits at
// (r1, c1), (r2, c2) equal and those at (r1, c2), (r2, c1) too: swapping the digits within
// both rows leaves every row, column and box complete.
void UnavoidableSets::AddRectangles() {
  const Grid& s = solution_;
  for (int r1 = 0; r1 < 9; ++r1) {
    for (int r2 = r1 + 1; r2 < 9; ++r2) {
      for (int c1 = 0; c1 < 9; ++c1) {
        for (int c2 = c1 + 1; c2 < 9; ++c2) {
          const bool twoBoxes = (r1 / 3 == r2 / 3) != (c1 / 3 == c2 / 3);
          if (!twoBoxes || s.cell[r1][c1] != s.cell[r2][c2] || s.cell[r1][c2] != s.cell[r2][c1]) {
            continue;
          }
          BandSet set;
          set.Add(9 * r1 + c1);
          set.Add(9 * r1 + c2);
          set.Add(9 * r2 + c1);
          set.Add(9 * r2 + c2);
          Add(set);
        }
      }
    }
  }
}

bool UnavoidableSets::Uncovered(const BandSet& givens) const {
  // Without an early exit, so the loop runs on several sets at once.
  int uncovered = 0;
  for (int k = 0; k < count_; ++k) {
    const uint32_t hit = (band_[0][k] & givens.band[0]) | (band_[1][k] & givens.band[1]) |
                         (band_[2][k] & givens.band[2]);
    uncovered |= hit == 0 ? 1 : 0;
  }
  return uncovered != 0;
}

void UnavoidableSets::Add(const BandSet& set) {
  for (int b = 0; b < 3; ++b) band_[b][next_] = set.band[b];
  next_ = (next_ + 1) % kCapacity;
  if (count_ < kCapacity) ++count_;
}

}  // namespace grid
