#pragma once

// The fish rules written once over a witness type, for the two files that compile them:
// fish.cpp with NoWitness for the plain passes and fish_witnessed.cpp with PatternWitness
// for the observed ones. Apart, each file inlines as if it held one rule, and each entry
// body stays out of line (noinline), so the plain passes run exactly the code they ran
// before there was a witness: the plain entry points only forward to it.

#include <bit>
#include <cstdint>
#include <cstring>

#include "rules/combinations.hpp"
#include "rules/fish.hpp"
#include "rules/pattern_witness.hpp"

namespace grid {

// Internal to each file that includes it, on purpose: see above.
namespace {

// The rows of each column holding the current digit (bit r = row r), kept current as the
// digit's flags are cleared, so every test below reads live flags through it.
struct DigitColumns {
  Mask bit;
  unsigned rows[9];
};

// Columns 0..7 of one cube row as eight 16-bit lanes (a GCC/Clang vector type; plain
// SSE2 on x86-64, other targets get whatever the compiler makes of it).
using RowLanes = uint16_t __attribute__((vector_size(16)));

// The row sets of all nine digits from one walk over the flags. A fish clears only its own
// digit, so the sets gathered before digit 1 is searched are still exact for digit 9.
// Each cube row is taken eight columns at a time, without a branch per flag: a flag walk
// mispredicts the end of nearly every cell's loop, and every flag is a read-modify-write
// on the same few words.
void GatherAll(const CandidateCube& cube, DigitColumns (&all)[9]) {
  RowLanes lanes[9] = {};
  unsigned lastColumn[9] = {};
  for (int r = 0; r < 9; ++r) {
    RowLanes row;
    std::memcpy(&row, &cube.mask[r][0], sizeof row);
    const unsigned last = cube.mask[r][8];
    for (int d = 0; d < 9; ++d) {
      lanes[d] |= ((row >> d) & 1) << r;
      lastColumn[d] |= ((last >> d) & 1u) << r;
    }
  }
  for (int d = 0; d < 9; ++d) {
    all[d].bit = DigitBit(d + 1);
    for (int c = 0; c < 8; ++c) all[d].rows[c] = lanes[d][c];
    all[d].rows[8] = lastColumn[d];
  }
}

void ClearAt(CandidateCube& cube, DigitColumns& columns, int r, int c) {
  Clear(cube, columns.bit, r, c);
  columns.rows[c] &= ~(1u << r);
}

// Clears the digit in every row of `rows` and every column outside `keepColumns`.
void ClearRowsOutside(CandidateCube& cube, DigitColumns& columns, unsigned rows,
                      unsigned keepColumns) {
  for (int r = 0; r < 9; ++r) {
    if ((rows & (1u << r)) == 0) continue;
    for (int c = 0; c < 9; ++c) {
      if ((keepColumns & (1u << c)) == 0) ClearAt(cube, columns, r, c);
    }
  }
}

constexpr unsigned kBandRows[3] = {0x007, 0x038, 0x1C0};

// Row sets are 9-bit, so the model's table counts them (std::popcount is a library call
// without a popcount instruction in the target flags).
int Count(unsigned rows) {
  return MaskCount(static_cast<Mask>(rows));
}

// The columns with a count in low..high, counts taken once for the digit. Every column
// is written and only those in the window kept: which ones are is a coin toss per column.
int ColumnsInWindow(const DigitColumns& columns, int low, int high, int (&items)[9]) {
  int count = 0;
  for (int c = 0; c < 9; ++c) {
    const int n = Count(columns.rows[c]);
    items[count] = c;
    count += n >= low && n <= high ? 1 : 0;
  }
  return count;
}

// A tuple's clears never touch its own columns, so the union of a prefix stays exact while
// its extensions are tried; a prefix whose union already passes what the pattern allows
// is not extended, since every extension's union holds it.
template <typename Visit>
void ForEachBaseTuple(const DigitColumns& columns, const int (&items)[9], int itemCount, int n,
                      int maxRows, Visit&& visit) {
  int base[4] = {};
  ForEachTupleWithinUnion(
      itemCount, n, maxRows, [&](int i) { return columns.rows[items[i]]; },
      [&](const int* t, unsigned rows) {
        for (int i = 0; i < n; ++i) base[i] = items[t[i]];
        visit(static_cast<const int*>(base), rows);
      });
}

// The fish of the digit on the base columns and the cover rows; with `fins`, the flags of
// the digit in the base columns outside the cover rows are its fins.
[[maybe_unused]] Pattern FishPattern(const DigitColumns& columns, const int* base, int n,
                                     unsigned coverRows, bool fins) {
  Pattern pattern;
  pattern.digits = columns.bit;
  for (int i = 0; i < n; ++i) pattern.Base(PatternUnitKind::kColumn, base[i]);
  for (int r = 0; r < 9; ++r) {
    if ((coverRows & (1u << r)) != 0) pattern.Cover(PatternUnitKind::kRow, r);
  }
  if (!fins) return pattern;
  for (int i = 0; i < n; ++i) {
    const unsigned stray = columns.rows[base[i]] & ~coverRows;
    for (int r = 0; r < 9; ++r) {
      if ((stray & (1u << r)) != 0) pattern.AddFin(r, base[i]);
    }
  }
  return pattern;
}

template <typename Witness>
void PlainFishOfDigit(CandidateCube& cube, DigitColumns& columns, int n, Witness witness) {
  // Counts are stopped once they pass n; the window ends at n, so capped and full counts
  // pick the same columns. They are not updated while this digit is searched.
  int items[9];
  const int itemCount = ColumnsInWindow(columns, 2, n, items);
  ForEachBaseTuple(columns, items, itemCount, n, n, [&](const int* base, unsigned rows) {
    if (Count(rows) != n) return;
    unsigned baseColumns = 0;
    for (int i = 0; i < n; ++i) baseColumns |= 1u << base[i];
    if constexpr (Witness::kWatching)
      witness.Found([&] { return FishPattern(columns, base, n, rows, false); });
    ClearRowsOutside(cube, columns, rows, baseColumns);
  });
}

// One finned pattern: base columns and cover rows fixed, fin box f in column-wise numbering.
struct Finned {
  int n;
  const int* base;
  unsigned baseColumns;
  unsigned coverRows;
  const int* cover;
  int f;
};

// Every flag of the digit in the base columns lies in a cover row or in box f.
bool PatternHolds(const DigitColumns& columns, const Finned& fish) {
  const int rowBand = fish.f % 3;
  const int columnBand = fish.f / 3;
  for (int i = 0; i < fish.n; ++i) {
    unsigned stray = columns.rows[fish.base[i]] & ~fish.coverRows;
    if (fish.base[i] / 3 == columnBand) stray &= ~kBandRows[rowBand];
    if (stray != 0) return false;
  }
  return true;
}

bool BoxHoldsACorner(const Finned& fish) {
  bool rowInBand = false;
  bool columnInBand = false;
  for (int i = 0; i < fish.n; ++i) {
    rowInBand = rowInBand || fish.cover[i] / 3 == fish.f % 3;
    columnInBand = columnInBand || fish.base[i] / 3 == fish.f / 3;
  }
  return rowInBand && columnInBand;
}

void FinBoxClear(CandidateCube& cube, DigitColumns& columns, const Finned& fish) {
  for (int k = 0; k < 9; ++k) {  // the box's column-wise walk
    const int c = (fish.f / 3) * 3 + k / 3;
    const int r = (fish.f % 3) * 3 + k % 3;
    if ((fish.baseColumns & (1u << c)) == 0 && (fish.coverRows & (1u << r)) != 0) {
      ClearAt(cube, columns, r, c);
    }
  }
}

// With the fin in box f and two base columns in f's column band, the remaining base
// column(s) must take cover rows outside f's row band whichever way the fin goes, so those
// rows lose the digit in every other column. The tests run in order; the last that holds
// names the outside columns.
void BandRule(CandidateCube& cube, DigitColumns& columns, const Finned& fish) {
  const int band = fish.f / 3;
  auto inBand = [&](int i) { return fish.base[i] / 3 == band; };
  int outside[2] = {-1, -1};
  if (fish.n == 3) {
    if (inBand(0) && inBand(1)) outside[0] = fish.base[2];
    if (inBand(1) && inBand(2)) outside[0] = fish.base[0];
  } else {
    auto name = [&](int a, int b) {
      outside[0] = fish.base[a];
      outside[1] = fish.base[b];
    };
    if (inBand(0) && inBand(1)) name(2, 3);
    if (inBand(1) && inBand(2)) name(0, 3);
    if (inBand(2) && inBand(3)) name(0, 1);
  }
  if (outside[0] < 0) return;
  const unsigned finRows = kBandRows[fish.f % 3];
  for (int c : outside) {
    if (c >= 0 && (columns.rows[c] & finRows) != 0) return;
  }
  ClearRowsOutside(cube, columns, fish.coverRows & ~finRows, fish.baseColumns);
}

template <typename Witness>
void FinnedFishOfDigit(CandidateCube& cube, DigitColumns& columns, int n, Witness witness) {
  // Full counts, taken once for the digit and not updated while it is searched.
  int items[9];
  const int itemCount = ColumnsInWindow(columns, 2, n + 2, items);
  // A passing pattern has its flags in the n cover rows and one box's three rows.
  ForEachBaseTuple(columns, items, itemCount, n, n + 3, [&](const int* base, unsigned rows) {
    unsigned baseColumns = 0;
    for (int i = 0; i < n; ++i) baseColumns |= 1u << base[i];
    // Cover rows: any rows for the X-wing; for three and four lines only rows holding the
    // digit in a base column. Clears never touch base columns, so `rows` stays exact.
    int rowItems[9];
    int rowCount = 0;
    for (int r = 0; r < 9; ++r) {
      if (n == 2 || (rows & (1u << r)) != 0) rowItems[rowCount++] = r;
    }
    ForEachCombination(rowCount, n, [&](const int* t) {
      int cover[4];
      unsigned coverRows = 0;
      for (int i = 0; i < n; ++i) {
        cover[i] = rowItems[t[i]];
        coverRows |= 1u << cover[i];
      }
      // The pattern test fails in every box whose row band misses a stray row, so a
      // cover with stray rows in two bands has no fin box at all.
      const unsigned stray = rows & ~coverRows;
      unsigned finBands = 0;
      for (int band = 0; band < 3; ++band) {
        if ((stray & ~kBandRows[band]) == 0) finBands |= 1u << band;
      }
      if (finBands == 0) return;
      // With stray rows, the pattern needs every base column holding one in f's column
      // band as well, so at most one box can hold it; the others are passed over unseen.
      int onlyBox = -1;
      if (stray != 0) {
        unsigned strayBands = 0;
        for (int i = 0; i < n; ++i) {
          if ((columns.rows[base[i]] & stray) != 0) strayBands |= 1u << (base[i] / 3);
        }
        if ((strayBands & (strayBands - 1)) != 0) return;
        const int rowBand = finBands == 1 ? 0 : finBands == 2 ? 1 : 2;
        onlyBox = 3 * std::countr_zero(strayBands) + rowBand;
      }
      for (int f = 0; f < 9; ++f) {
        if ((finBands & (1u << (f % 3))) == 0) continue;
        if (onlyBox >= 0 && f != onlyBox) continue;
        const Finned fish{n, base, baseColumns, coverRows, cover, f};
        if (!BoxHoldsACorner(fish) || !PatternHolds(columns, fish)) continue;
        if constexpr (Witness::kWatching)
          witness.Found([&] { return FishPattern(columns, base, n, coverRows, true); });
        FinBoxClear(cube, columns, fish);
        if (n >= 3) BandRule(cube, columns, fish);
      }
    });
  });
}

template <typename Witness>
[[gnu::noinline]] void PlainFishBody(CandidateCube& cube, int n, Witness witness) {
  if (n < 2 || n > 4) return;
  DigitColumns all[9];
  GatherAll(cube, all);
  for (int d = 1; d <= 9; ++d) PlainFishOfDigit(cube, all[d - 1], n, witness);
}

template <typename Witness>
[[gnu::noinline]] void FinnedFishBody(CandidateCube& cube, int n, Witness witness) {
  if (n < 2 || n > 4) return;
  DigitColumns all[9];
  GatherAll(cube, all);
  for (int d = 1; d <= 9; ++d) FinnedFishOfDigit(cube, all[d - 1], n, witness);
}

template <typename Witness>
[[gnu::noinline]] void PlayerXWingBody(CandidateCube& cube, Witness witness) {
  DigitColumns all[9];
  GatherAll(cube, all);
  for (int d = 1; d <= 9; ++d) {
    DigitColumns& columns = all[d - 1];
    for (int c1 = 0; c1 < 8; ++c1) {
      const unsigned rows = columns.rows[c1];
      if (Count(rows) != 2) continue;
      // Each c2 is counted afresh, so the clears made for an earlier c2 are seen; c1 itself
      // is never cleared here.
      for (int c2 = c1 + 1; c2 < 9; ++c2) {
        if (columns.rows[c2] == rows) {
          if constexpr (Witness::kWatching)
            witness.Found([&] {
              const int base[2] = {c1, c2};
              return FishPattern(columns, base, 2, rows, false);
            });
          ClearRowsOutside(cube, columns, rows, (1u << c1) | (1u << c2));
        }
      }
    }
  }
}

}  // namespace
}  // namespace grid
