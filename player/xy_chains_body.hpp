#pragma once

// The xy chains rules written once over a witness type, for the two files that compile them:
// xy_chains.cpp with NoWitness for the plain passes and xy_chains_witnessed.cpp with PatternWitness
// for the observed ones. Apart, each file inlines as if it held one rule, and each entry
// body stays out of line (noinline), so the plain passes run exactly the code they ran
// before there was a witness: the plain entry points only forward to it.

#include <algorithm>
#include <cstdint>

#include "common/geometry.hpp"
#include "player/xy_chains.hpp"
#include "rules/pattern_witness.hpp"

namespace grid {

// Internal to each file that includes it, on purpose: see above.
namespace {

// For one two-candidate cell X: the two-candidate cells it looks at while growing, in the
// order looked at (for i = 0..8: column cell i, row cell i, box cell i in the row-wise
// walk; X itself left out, a cell met twice listed twice).
struct Neighbours {
  int8_t cell[27];
  int count;
};

struct XyTables {
  int16_t bivalueMark[81];  // BivalueMark
  int16_t chainLabel[81];   // ChainLabel: the digit the cell is not, 0 = none yet
  BandSet xyMark[10];       // XyMark, per digit
  int8_t bivalue[81];       // the two-candidate cells, columns outer, rows inner
  int bivalueCount;
  Neighbours neighbours[81];
};

void FindNeighbours(const XyTables& t, int r, int c, Neighbours& n) {
  n.count = 0;
  const int b = BoxOf(r, c);
  for (int i = 0; i < 9; ++i) {
    const Cell box = BoxCell(b, i);
    const int candidates[3] = {i * 9 + c, r * 9 + i, box.row * 9 + box.column};
    for (const int y : candidates) {
      if (y != r * 9 + c && t.bivalueMark[y] != 0) n.cell[n.count++] = static_cast<int8_t>(y);
    }
  }
}

// Labels every two-candidate cell the assumption reaches. A cell takes its label from the
// last labelled neighbour, in looking order, that shares a digit with it other than the
// neighbour's label; sweeps repeat until the number of labelled cells stops changing.
void Grow(const CandidateCube& cube, XyTables& t) {
  int labelled = 1;
  int before = 0;
  do {
    before = labelled;
    for (int i = 0; i < t.bivalueCount; ++i) {
      const int x = t.bivalue[i];
      if (t.chainLabel[x] != 0) continue;
      const Mask mx = cube.mask[x / 9][x % 9];
      const Neighbours& n = t.neighbours[x];
      // The last hit of the visit wins, so look from the end.
      for (int k = n.count - 1; k >= 0; --k) {
        const int y = n.cell[k];
        const int label = t.chainLabel[y];
        if (label == 0) continue;
        const Mask shared = static_cast<Mask>(mx & cube.mask[y / 9][y % 9] & ~DigitBit(label));
        if (shared == 0) continue;
        t.chainLabel[x] = static_cast<int16_t>(LowestDigit(shared));
        ++labelled;
        break;
      }
    }
  } while (labelled != before);
}

// Marks the candidates a of S's peers that also see a labelled cell that is a under the
// assumption (its label is its other digit). Either S or that cell holds a.
// The flags are cleared only at the step's end, so the witness is told which of them this
// start accounts for: those it marks first.
template <typename Witness>
void MarkEliminations(const CandidateCube& cube, XyTables& t, int s, int a, Witness witness) {
  const Mask bit = DigitBit(a);
  BandSet seenByForced;
  BandSet holdsA;
  for (int x = 0; x < 81; ++x) {
    const Mask m = cube.mask[x / 9][x % 9];
    if ((m & bit) == 0) continue;
    holdsA.Add(x);
    const int label = t.chainLabel[x];
    if (label != 0 && label != a) seenByForced |= kPeers.bands[x];
  }
  if (seenByForced.Empty()) return;
  const BandSet marks = kPeers.bands[s] & seenByForced & holdsA;
  if constexpr (Witness::kWatching)
    witness.Found([&] {
      Pattern pattern;
      pattern.digits = bit;
      pattern.AddCell(s / 9, s % 9);
      for (int x = 0; x < 81; ++x) {
        if (marks.Has(x) && !t.xyMark[a].Has(x)) pattern.Claim(x / 9, x % 9);
      }
      return pattern;
    });
  t.xyMark[a] |= marks;
}

template <typename Witness>
[[gnu::noinline]] void XyChainStepBody(CandidateCube& cube, Witness witness) {
  XyTables t;
  t.bivalueCount = 0;
  for (int x = 0; x < 81; ++x) t.bivalueMark[x] = ExactlyTwo(cube.mask[x / 9][x % 9]) ? 1 : 0;
  for (int c = 0; c < 9; ++c) {
    for (int r = 0; r < 9; ++r) {
      if (t.bivalueMark[r * 9 + c] != 0)
        t.bivalue[t.bivalueCount++] = static_cast<int8_t>(r * 9 + c);
    }
  }
  for (int i = 0; i < t.bivalueCount; ++i) {
    const int x = t.bivalue[i];
    FindNeighbours(t, x / 9, x % 9, t.neighbours[x]);
  }
  for (BandSet& marks : t.xyMark) marks = BandSet{};

  // No flag changes until the end, so the two-candidate cells and their neighbours stay
  // the same for every starting cell.
  for (int i = 0; i < t.bivalueCount; ++i) {
    const int s = t.bivalue[i];
    for (Mask m = cube.mask[s / 9][s % 9]; m != 0; m = static_cast<Mask>(m & (m - 1))) {
      const int a = LowestDigit(m);
      std::fill(std::begin(t.chainLabel), std::end(t.chainLabel), int16_t{0});
      t.chainLabel[s] = static_cast<int16_t>(a);  // S is not a
      Grow(cube, t);
      MarkEliminations(cube, t, s, a, witness);
    }
  }

  for (int d = 1; d <= 9; ++d) {
    if (t.xyMark[d].Empty()) continue;
    for (int x = 0; x < 81; ++x) {
      if (t.xyMark[d].Has(x)) Clear(cube, DigitBit(d), x / 9, x % 9);
    }
  }
}

}  // namespace
}  // namespace grid
