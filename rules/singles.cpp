#include "rules/singles.hpp"

#include <cstring>

#include "rules/seen_once.hpp"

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

// One sequential hidden-single scan: unit by unit, each seen-once digit in ascending order
// marked in plane 0 at its first cell and handed to `found`. The seen-once digits of all
// nine units are counted at once, and again after a unit whose findings were placed, for
// the units after it: a unit that places nothing leaves the flags as they were, so the
// counts stay those each later unit would take itself. A mark alone changes no flag: it
// can only leave out, for later units, a digit that the assigned-digit test passes over.
template <typename Walk, bool kPlaces, typename Found>
void ScanHidden(CandidateCube& cube, void (*seenOnce)(const CandidateCube&, Mask*), Found found) {
  Mask once[9];
  seenOnce(cube, once);
  for (int u = 0; u < 9; ++u) {
    bool marked = false;
    // The seen-once digits in ascending order, one set bit at a time.
    for (Mask rest = once[u]; rest != 0; rest = static_cast<Mask>(rest & (rest - 1))) {
      const int d = LowestDigit(rest);
      const Cell cell = FindFlag<Walk>(cube, u, DigitBit(d));
      if (cell.row < 0 || cube.assigned[cell.row][cell.column] == d) continue;
      cube.assigned[cell.row][cell.column] = static_cast<int16_t>(d);
      found(d, cell);
      marked = true;
    }
    if (kPlaces && marked && u < 8) seenOnce(cube, once);
  }
}

template <typename Walk>
void ListHidden(CandidateCube& cube, void (*seenOnce)(const CandidateCube&, Mask*),
                PlacementList& list) {
  ScanHidden<Walk, false>(cube, seenOnce, [&list](int d, Cell cell) {
    list.entries[list.count++] = {.digit = static_cast<int8_t>(d),
                                  .row = static_cast<int8_t>(cell.row),
                                  .column = static_cast<int8_t>(cell.column)};
  });
}

template <typename Walk>
void PlaceHidden(CandidateCube& cube, void (*seenOnce)(const CandidateCube&, Mask*)) {
  ScanHidden<Walk, true>(cube, seenOnce,
                         [&cube](int d, Cell cell) { PlaceDigit(cube, d, cell.row, cell.column); });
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
  ListHidden<BoxesByColumns>(cube, SeenOnceInBoxes, list);
  ListHidden<Columns>(cube, SeenOnceInColumns, list);
  ListHidden<Rows>(cube, SeenOnceInRows, list);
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
  PlaceHidden<BoxesByColumns>(cube, SeenOnceInBoxes);
}

void HiddenSinglesInColumnsPlacing(CandidateCube& cube) {
  PlaceHidden<Columns>(cube, SeenOnceInColumns);
}

void HiddenSinglesInRowsPlacing(CandidateCube& cube) {
  PlaceHidden<Rows>(cube, SeenOnceInRows);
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
