#include "rules/singles.hpp"

#include <cstring>

namespace grid {

namespace {

// The three scan orders of the hidden singles. Unit u's k-th cell is At(u, k); the walks
// are template parameters so that each scan is unrolled over constant offsets.
struct BoxesByColumns {
  static constexpr Cell At(int j, int k) { return BoxCellByColumns(j, k); }
};
struct Columns {
  static constexpr Cell At(int c, int k) { return {k, c}; }
};
struct Rows {
  static constexpr Cell At(int r, int k) { return {r, k}; }
};

// Exactly one flag: the naked-single test without a count.
constexpr bool HasOneFlag(Mask m) {
  return m != 0 && (m & (m - 1)) == 0;
}

// The flag of an assigned digit, none for an open cell.
constexpr Mask kAssignedBit[10] = {0, 1, 2, 4, 8, 16, 32, 64, 128, 256};

// Digits with exactly one flag in the unit whose cell is still open or only marked. A
// digit seen once in a placed cell (one holding just its own flag) would be passed over
// by the assigned-digit test anyway: no other digit can have its only flag there, and
// nothing in a scan adds a flag, so leaving it out changes nothing and saves the search
// for its cell.
template <typename Walk>
Mask DigitsSeenOnce(const CandidateCube& cube, int u) {
  Mask once = 0;
  Mask twice = 0;
  Mask placed = 0;
#pragma GCC unroll 9
  for (int k = 0; k < 9; ++k) {
    const Cell cell = Walk::At(u, k);
    const Mask m = cube.mask[cell.row][cell.column];
    twice = static_cast<Mask>(twice | (once & m));
    once = static_cast<Mask>(once | m);
    const Mask own = kAssignedBit[cube.assigned[cell.row][cell.column]];
    placed = static_cast<Mask>(placed | (m & -static_cast<int>(m == own)));  // no branch
  }
  return static_cast<Mask>(once & ~twice & ~placed);
}

// The first cell of the unit, in scan order, holding flag `bit`; {-1, -1} when none does.
template <typename Walk>
Cell FindFlag(const CandidateCube& cube, int u, Mask bit) {
#pragma GCC unroll 9
  for (int k = 0; k < 9; ++k) {
    const Cell cell = Walk::At(u, k);
    if ((cube.mask[cell.row][cell.column] & bit) != 0) return cell;
  }
  return {-1, -1};
}

template <typename Walk>
void ListHidden(CandidateCube& cube, int u, PlacementList& list) {
  const Mask once = DigitsSeenOnce<Walk>(cube, u);
  // The seen-once digits in ascending order, one set bit at a time.
  for (Mask rest = once; rest != 0; rest = static_cast<Mask>(rest & (rest - 1))) {
    const int d = LowestDigit(rest);
    const Cell cell = FindFlag<Walk>(cube, u, DigitBit(d));
    if (cell.row < 0 || cube.assigned[cell.row][cell.column] == d) continue;
    cube.assigned[cell.row][cell.column] = static_cast<int16_t>(d);
    list.entries[list.count++] = {.digit = static_cast<int8_t>(d),
                                  .row = static_cast<int8_t>(cell.row),
                                  .column = static_cast<int8_t>(cell.column)};
  }
}

template <typename Walk>
void PlaceHidden(CandidateCube& cube, int u) {
  const Mask once = DigitsSeenOnce<Walk>(cube, u);
  // The seen-once digits in ascending order, one set bit at a time.
  for (Mask rest = once; rest != 0; rest = static_cast<Mask>(rest & (rest - 1))) {
    const int d = LowestDigit(rest);
    const Cell cell = FindFlag<Walk>(cube, u, DigitBit(d));
    if (cell.row < 0 || cube.assigned[cell.row][cell.column] == d) continue;
    cube.assigned[cell.row][cell.column] = static_cast<int16_t>(d);
    PlaceDigit(cube, d, cell.row, cell.column);
  }
}

// Whether some open cell holds exactly one flag. Without one, the naked-single scan
// places nothing: only a placement could leave another cell with one flag. Tested over
// the whole board, eight cells to a vector, instead of a branch per cell.
bool AnyNakedSingle(const CandidateCube& cube) {
  using Lanes = uint16_t __attribute__((vector_size(16)));
  static_assert(sizeof cube.mask == 81 * sizeof(Mask) && sizeof(Mask) == sizeof(uint16_t));
  const auto* masks = reinterpret_cast<const unsigned char*>(cube.mask);
  const auto* assigned = reinterpret_cast<const unsigned char*>(cube.assigned);
  Lanes any = {};
  for (size_t k = 0; k < 10; ++k) {
    Lanes m;
    Lanes a;
    std::memcpy(&m, masks + sizeof m * k, sizeof m);
    std::memcpy(&a, assigned + sizeof a * k, sizeof a);
    any |= reinterpret_cast<Lanes>(a == 0) & reinterpret_cast<Lanes>(m != 0) &
           reinterpret_cast<Lanes>((m & (m - 1)) == 0);
  }
  const Mask last = cube.mask[8][8];
  return (any[0] | any[1] | any[2] | any[3] | any[4] | any[5] | any[6] | any[7]) != 0 ||
         (cube.assigned[8][8] == 0 && HasOneFlag(last));
}

}  // namespace

void FindSingles(CandidateCube& cube, PlacementList& list) {
  list.count = 0;
  for (int j = 0; j < 9; ++j) ListHidden<BoxesByColumns>(cube, j, list);
  for (int c = 0; c < 9; ++c) ListHidden<Columns>(cube, c, list);
  for (int r = 0; r < 9; ++r) ListHidden<Rows>(cube, r, list);
  for (int c = 0; c < 9; ++c) {
    for (int r = 0; r < 9; ++r) {
      const Mask m = cube.mask[r][c];
      if (cube.assigned[r][c] == 0 && HasOneFlag(m)) {
        list.entries[list.count++] = {.digit = static_cast<int8_t>(LowestDigit(m)),
                                      .row = static_cast<int8_t>(r),
                                      .column = static_cast<int8_t>(c)};
      }
    }
  }
}

void SinglesStep(CandidateCube& cube, int16_t& stepCount) {
  PlacementList list;
  FindSingles(cube, list);
  for (int i = 0; i < list.count; ++i) {
    const Placement& p = list.entries[i];
    PlaceDigit(cube, p.digit, p.row, p.column);
  }
  if (list.count > 0) stepCount = CheckedInt16(stepCount + 1);
}

void HiddenSinglesInBoxesPlacing(CandidateCube& cube) {
  for (int j = 0; j < 9; ++j) PlaceHidden<BoxesByColumns>(cube, j);
}

void HiddenSinglesInColumnsPlacing(CandidateCube& cube) {
  for (int c = 0; c < 9; ++c) PlaceHidden<Columns>(cube, c);
}

void HiddenSinglesInRowsPlacing(CandidateCube& cube) {
  for (int r = 0; r < 9; ++r) PlaceHidden<Rows>(cube, r);
}

void NakedSinglesPlacing(CandidateCube& cube) {
  if (!AnyNakedSingle(cube)) return;
  for (int c = 0; c < 9; ++c) {
    for (int r = 0; r < 9; ++r) {
      const Mask m = cube.mask[r][c];
      if (cube.assigned[r][c] == 0 && HasOneFlag(m)) PlaceDigit(cube, LowestDigit(m), r, c);
    }
  }
}

void GeneratorSingles(CandidateCube& cube) {
  HiddenSinglesInBoxesPlacing(cube);
  HiddenSinglesInColumnsPlacing(cube);
  HiddenSinglesInRowsPlacing(cube);
  NakedSinglesPlacing(cube);
}

}  // namespace grid
