#include "rules/seen_once.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

namespace grid {

namespace {

// The helpers pass 32-byte vectors by value; they have internal linkage and are always
// inlined into the dispatched functions below, so no call ever crosses the ABI the
// warning is about.
#pragma GCC diagnostic ignored "-Wpsabi"

// One row of the cube, a lane per column (lanes 9..15 hold the cells that follow).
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
template <int n, size_t... lane>
[[gnu::always_inline]] inline Lanes Down(Lanes v, std::index_sequence<lane...>) {
  return __builtin_shufflevector(v, Lanes{}, (n + static_cast<int>(lane))...);
}
template <int n>
[[gnu::always_inline]] inline Lanes Down(Lanes v) {
  return Down<n>(v, std::make_index_sequence<16>{});
}

template <int n>
[[gnu::always_inline]] inline Counts Down(const Counts& c) {
  return {Down<n>(c.once), Down<n>(c.twice), Down<n>(c.placed)};
}

// Sixteen consecutive cells of one plane, from byte `offset` of the cube, loaded straight
// into a vector: filling a zeroed vector from a shorter copy goes through the stack and stalls
// the load on the smaller stores.
[[gnu::always_inline]] inline Lanes LoadLanes(const CandidateCube& cube, size_t offset) {
  Lanes v;
  std::memcpy(&v, reinterpret_cast<const unsigned char*>(&cube) + offset, sizeof v);
  return v;
}

// Row r's cells, each counted alone, in lanes 0..8; the lanes above hold whatever follows
// and never reach lanes 0..8 in the folds below. Row 8 is read ending at the cube's last
// cell and moved down. A cell is placed when its mask is exactly its assigned digit's
// flag; that flag is built without a table as 2^(a-1) from the bits of a - 1 (a <= 9),
// and is none for an open cell.
[[gnu::always_inline]] inline Counts RowCells(const CandidateCube& cube, int r) {
  static_assert(sizeof cube.assigned == 81 * sizeof(uint16_t) &&
                sizeof cube.mask == 81 * sizeof(uint16_t));
  const size_t start = r < 8 ? size_t(9 * r) : 81 - 16;
  Lanes m = LoadLanes(cube, offsetof(CandidateCube, mask) + 2 * start);
  Lanes a = LoadLanes(cube, offsetof(CandidateCube, assigned) + 2 * start);
  if (r == 8) {
    m = Down<7>(m);
    a = Down<7>(a);
  }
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

// Band i's three rows added lane by lane, then folded in threes, give boxes i, i + 3 and
// i + 6 in lanes 0, 3 and 6.
__attribute__((target_clones("avx2", "default"))) void SeenOnceInBoxes(const CandidateCube& cube,
                                                                       Mask out[9]) {
#pragma GCC unroll 3
  for (int i = 0; i < 3; ++i) {
    const Counts band = Triples(
        Add(Add(RowCells(cube, 3 * i), RowCells(cube, 3 * i + 1)), RowCells(cube, 3 * i + 2)));
    for (int b = 0; b < 3; ++b) out[i + 3 * b] = Result(band, 3 * b);
  }
}

__attribute__((target_clones("avx2", "default"))) void SeenOnceInColumns(const CandidateCube& cube,
                                                                         Mask out[9]) {
  Counts all = RowCells(cube, 0);
#pragma GCC unroll 8
  for (int r = 1; r < 9; ++r) all = Add(all, RowCells(cube, r));
  for (int c = 0; c < 9; ++c) out[c] = Result(all, c);
}

// A row's three triples folded into lane 0.
__attribute__((target_clones("avx2", "default"))) void SeenOnceInRows(const CandidateCube& cube,
                                                                      Mask out[9]) {
#pragma GCC unroll 9
  for (int r = 0; r < 9; ++r) {
    const Counts t = Triples(RowCells(cube, r));
    out[r] = Result(Add(Add(t, Down<3>(t)), Down<6>(t)), 0);
  }
}

}  // namespace grid
