#include "rules/seen_once.hpp"

#include <cstdint>
#include <cstring>

namespace grid {

namespace {

// The helpers pass 32-byte vectors by value; they have internal linkage and are always
// inlined into the dispatched functions below, so no call ever crosses the ABI the
// warning is about.
#pragma GCC diagnostic ignored "-Wpsabi"

// One row of the cube, a lane per column (lanes 9..15 zero).
using Lanes = uint16_t __attribute__((vector_size(32)));

// The flags seen once or more, twice or more, and the flags of placed cells, over a set
// of cells. Counting is order-free, so the cells of a unit may be gathered in any order.
struct Counts {
  Lanes once;
  Lanes twice;
  Lanes placed;
};

[[gnu::always_inline]] inline Counts Add(const Counts& a, const Counts& b) {
  return {a.once | b.once, a.twice | b.twice | (a.once & b.once), a.placed | b.placed};
}

// Lane c + n moved to lane c, zeros shifted in.
template <int n>
[[gnu::always_inline]] inline Lanes Down(Lanes v) {
  constexpr Lanes kPick = {n + 0,  n + 1,  n + 2,  n + 3,  n + 4,  n + 5,  n + 6,  n + 7,
                           n + 8,  n + 9,  n + 10, n + 11, n + 12, n + 13, n + 14, n + 15};
  return __builtin_shuffle(v, Lanes{}, kPick);
}

template <int n>
[[gnu::always_inline]] inline Counts Down(const Counts& c) {
  return {Down<n>(c.once), Down<n>(c.twice), Down<n>(c.placed)};
}

// Row r's cells, each counted alone. A cell is placed when its mask is exactly its
// assigned digit's flag; that flag is built without a table as 2^(a-1) from the bits of
// a - 1 (a <= 9), and is none for an open cell.
[[gnu::always_inline]] inline Counts RowCells(const CandidateCube& cube, int r) {
  Lanes m = {};
  Lanes a = {};
  std::memcpy(&m, cube.mask[r], sizeof cube.mask[r]);
  std::memcpy(&a, cube.assigned[r], sizeof cube.assigned[r]);
  const Lanes x = a - 1;
  const Lanes own = (1 + (x & 1)) * (1 + 3 * ((x >> 1) & 1)) * (1 + 15 * ((x >> 2) & 1)) *
                    (1 + 255 * ((x >> 3) & 1));
  const Lanes ownOpen = own & reinterpret_cast<Lanes>(a != 0);
  return {m, Lanes{}, m & reinterpret_cast<Lanes>(m == ownOpen)};
}

// Lanes 3b (b = 0..2) hold the counts of columns 3b..3b+2.
[[gnu::always_inline]] inline Counts Triples(const Counts& c) {
  return Add(Add(c, Down<1>(c)), Down<2>(c));
}

[[gnu::always_inline]] inline Mask Result(const Counts& c, int lane) {
  return static_cast<Mask>(c.once[lane] & ~c.twice[lane] & ~c.placed[lane]);
}

}  // namespace

// Band i's three row triples side by side give boxes i, i + 3, i + 6 in lanes 0, 3, 6.
__attribute__((target_clones("avx2", "default"))) void SeenOnceInBoxes(
    const CandidateCube& cube, Mask out[9]) {
  for (int i = 0; i < 3; ++i) {
    const Counts band =
        Add(Add(Triples(RowCells(cube, 3 * i)), Triples(RowCells(cube, 3 * i + 1))),
            Triples(RowCells(cube, 3 * i + 2)));
    for (int b = 0; b < 3; ++b) out[i + 3 * b] = Result(band, 3 * b);
  }
}

__attribute__((target_clones("avx2", "default"))) void SeenOnceInColumns(
    const CandidateCube& cube, Mask out[9]) {
  Counts all = RowCells(cube, 0);
#pragma GCC unroll 8
  for (int r = 1; r < 9; ++r) all = Add(all, RowCells(cube, r));
  for (int c = 0; c < 9; ++c) out[c] = Result(all, c);
}

// A row's three triples folded into lane 0.
__attribute__((target_clones("avx2", "default"))) void SeenOnceInRows(
    const CandidateCube& cube, Mask out[9]) {
#pragma GCC unroll 9
  for (int r = 0; r < 9; ++r) {
    const Counts t = Triples(RowCells(cube, r));
    out[r] = Result(Add(Add(t, Down<3>(t)), Down<6>(t)), 0);
  }
}

}  // namespace grid
