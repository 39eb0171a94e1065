#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "common/geometry.hpp"
#include "common/run_time_error.hpp"

namespace grid {

// The digits written in the 81 cells; 0 is an empty cell. Indexed [row][column].
struct Grid {
  int16_t cell[9][9]{};

  int16_t& operator()(int r, int c) {
    CheckIndex(r, 9);
    CheckIndex(c, 9);
    return cell[r][c];
  }
  int16_t operator()(int r, int c) const {
    CheckIndex(r, 9);
    CheckIndex(c, 9);
    return cell[r][c];
  }
  bool operator==(const Grid&) const = default;
};

// Candidate flags of one cell: bit d-1 is the flag of digit d (planes 1..9 of the cube).
using Mask = uint16_t;
inline constexpr Mask kAllDigits = 0x1FF;

constexpr Mask DigitBit(int d) {
  return static_cast<Mask>(1u << (d - 1));
}
// Flags per mask, from a table: without a popcount instruction in the target flags,
// std::popcount is a library call, and this count sits in every rule's inner loop.
inline constexpr auto kMaskCounts = [] {
  std::array<uint8_t, 512> counts{};
  for (unsigned m = 0; m < 512; ++m) counts[m] = static_cast<uint8_t>(std::popcount(m));
  return counts;
}();
constexpr int MaskCount(Mask m) {
  return kMaskCounts[m & kAllDigits];
}
// Exactly two flags, by bit tests (clear the lowest flag twice) instead of a count: the
// chains ask this of every cell.
constexpr bool ExactlyTwo(Mask m) {
  const Mask rest = static_cast<Mask>(m & (m - 1));
  return rest != 0 && (rest & (rest - 1)) == 0;
}
// The lowest digit of a non-empty mask.
constexpr int LowestDigit(Mask m) {
  return std::countr_zero(static_cast<unsigned>(m)) + 1;
}

// Ten planes over the 81 cells. Plane 0 (`assigned`, the AssignmentPlane) holds the digit
// assigned to a cell, 0 while it is open; planes 1..9 are stored as one mask per cell,
// so a plane is read through Flag() and written through SetFlag()/ClearFlag().
// Rules index mask[][] directly only with their fixed 0..8 loop variables; every index
// from elsewhere goes through the checked helpers below.
struct CandidateCube {
  int16_t assigned[9][9]{};
  Mask mask[9][9]{};
  bool operator==(const CandidateCube&) const = default;
};

inline bool Flag(const CandidateCube& cube, int d, int r, int c) {
  CheckIndex(d - 1, 9);
  CheckIndex(r, 9);
  CheckIndex(c, 9);
  return (cube.mask[r][c] & DigitBit(d)) != 0;
}
inline void SetFlag(CandidateCube& cube, int d, int r, int c) {
  CheckIndex(d - 1, 9);
  CheckIndex(r, 9);
  CheckIndex(c, 9);
  cube.mask[r][c] = static_cast<Mask>(cube.mask[r][c] | DigitBit(d));
}
inline void ClearFlag(CandidateCube& cube, int d, int r, int c) {
  CheckIndex(d - 1, 9);
  CheckIndex(r, 9);
  CheckIndex(c, 9);
  cube.mask[r][c] = static_cast<Mask>(cube.mask[r][c] & ~DigitBit(d));
}
// Unchecked clear for the rules' own fixed loops.
inline void Clear(CandidateCube& cube, Mask bit, int r, int c) {
  cube.mask[r][c] = static_cast<Mask>(cube.mask[r][c] & ~bit);
}

// The cells of the Grid that hold a digit.
int CountGivens(const Grid& grid);
// The digits assigned in the cube (plane 0) as a Grid: the solution once it is solved.
void CopyAssigned(const CandidateCube& cube, Grid& grid);

void ResetCube(CandidateCube& cube);
void ClearModel(Grid& grid, CandidateCube& cube);
void PlaceDigit(CandidateCube& cube, int d, int r, int c);
void ApplyGivens(const Grid& grid, CandidateCube& cube);
void CopyCube(const CandidateCube& source, CandidateCube& target);

inline int CandidateCount(const CandidateCube& cube, int r, int c) {
  CheckIndex(r, 9);
  CheckIndex(c, 9);
  return MaskCount(cube.mask[r][c]);
}
int CandidateTotal(const CandidateCube& cube);

// Orientation turns of the whole cube (all ten planes).
// Transpose: cell (r, c) becomes (c, r); its own inverse.
void Transpose(CandidateCube& cube);
void Transpose(Grid& grid);
// Quarter turn clockwise: new (r, c) := old (8 - c, r). TurnBack undoes it.
void TurnQuarter(CandidateCube& cube);
void TurnBack(CandidateCube& cube);

// The caller's judgement after Propagate.
bool IsSolved(const CandidateCube& cube);  // CandidateTotal is 81
// Some cell without a candidate, or some digit without a candidate in a column, row or box.
bool HasContradiction(const CandidateCube& cube);

}  // namespace grid
