#pragma once

// The colouring rules written once over a witness type, for the two files that compile them:
// colouring.cpp with NoWitness for the plain passes and colouring_witnessed.cpp with PatternWitness
// for the observed ones. Apart, each file inlines as if it held one rule, and each entry
// body stays out of line (noinline), so the plain passes run exactly the code they ran
// before there was a witness: the plain entry points only forward to it.

#include "rules/colouring.hpp"
#include "rules/pattern_witness.hpp"

namespace grid {

// Internal to each file that includes it, on purpose: see above.
namespace {
int Magnitude(int colour) {
  return colour < 0 ? -colour : colour;
}

// Chain colours stay within +-kMaxChain: every link starts at most one chain, and a cube
// offers at most one link per digit and unit plus two per two-candidate cell.
constexpr int kMaxChain = 9 * 27 + 2 * 81;

// The colouring under one assumption. Every recolouring moves a whole class of positions
// (all those of one work colour) to the assumed colour, so positions that share a chain
// colour always share their work colour: WorkColour is kept per chain colour, and a
// recolouring is one entry instead of a visit of all positions.
struct WorkTables {
  int16_t classColour[2 * kMaxChain + 1];  // indexed by chain colour + kMaxChain
  bool present[2 * kMaxChain + 1];         // some position carries this chain colour
  int widest;                              // the largest |chain colour| in use
  // The coloured positions in sweep order: digits, then columns, then rows.
  ChainPosition order[729];
  int orderCount;
  const RaterChainTables* chains;

  int WorkColour(int d, int r, int c) const {
    return classColour[chains->ChainColour[d][r][c] + kMaxChain];
  }
  // A fresh copy of the chain colours.
  void Reset() {
    for (int colour = -widest; colour <= widest; ++colour) {
      classColour[colour + kMaxChain] = static_cast<int16_t>(colour);
    }
  }
  // Every position of work colour `from` (not the assumed colour) takes colour `to`; true
  // when any did. Classes only ever move to the assumed colour, so the positions of work
  // colour `from` are exactly those of chain colour `from` while its class has not moved.
  bool Recolour(int from, int to) {
    int16_t& entry = classColour[from + kMaxChain];
    if (!present[from + kMaxChain] || entry != from) return false;
    entry = static_cast<int16_t>(to);
    return true;
  }
};

void PrepareWork(const RaterChainTables& chains, WorkTables& work) {
  work.chains = &chains;
  for (bool& present : work.present) present = false;
  work.widest = 0;
  work.orderCount = 0;
  for (int d = 1; d <= 9; ++d) {
    for (int c = 0; c < 9; ++c) {
      for (int r = 0; r < 9; ++r) {
        const int colour = chains.ChainColour[d][r][c];
        if (colour == 0) continue;
        work.present[colour + kMaxChain] = true;
        if (Magnitude(colour) > work.widest) work.widest = Magnitude(colour);
        work.order[work.orderCount++] = {static_cast<int8_t>(d), static_cast<int8_t>(r),
                                         static_cast<int8_t>(c)};
      }
    }
  }
}

// A position of colour a (true under the assumption) sees a peer of colour w: w is false,
// so its opposite -w is true and joins a. Peers of a's own chain are left alone.
bool SeePeer(WorkTables& work, int a, int w) {
  if (w == 0 || Magnitude(w) == Magnitude(a)) return false;
  return work.Recolour(-w, a);
}

// Sweeps until one changes nothing. Recolourings take effect at once: later positions of
// the same sweep, and later peers of the same position, see them. When two chains'
// colours clash under the assumption, the order decides which of them joins a.
void Spread(WorkTables& work, int a) {
  bool changed = true;
  while (changed) {
    changed = false;
    for (int n = 0; n < work.orderCount; ++n) {
      const ChainPosition p = work.order[n];
      const int d = p.digit;
      const int r = p.row;
      const int c = p.column;
      if (work.WorkColour(d, r, c) != a) continue;
      const int b = BoxOf(r, c);
      for (int i = 0; i < 9; ++i) {
        changed |= SeePeer(work, a, work.WorkColour(d, i, c));
        changed |= SeePeer(work, a, work.WorkColour(d, r, i));
        const Cell boxCell = BoxCell(b, i);
        changed |= SeePeer(work, a, work.WorkColour(d, boxCell.row, boxCell.column));
        if (i + 1 != d) changed |= SeePeer(work, a, work.WorkColour(i + 1, r, c));
      }
    }
  }
}

// Where the positions of one work colour lie: per digit by row, column and box (a bit per
// position in the unit, the box walked row by row), and per cell by digit.
struct ColourSpots {
  Mask row[10][9];
  Mask column[10][9];
  Mask box[10][9];
  Mask cell[9][9];

  void Add(int d, int r, int c) {
    row[d][r] = static_cast<Mask>(row[d][r] | (1u << c));
    column[d][c] = static_cast<Mask>(column[d][c] | (1u << r));
    const int b = BoxOf(r, c);
    const int k = (r % 3) * 3 + c % 3;
    box[d][b] = static_cast<Mask>(box[d][b] | (1u << k));
    cell[r][c] = static_cast<Mask>(cell[r][c] | DigitBit(d));
  }
  // Whether (d, r, c) has a peer here: same digit in its column, row or box, or another
  // digit of its own cell.
  bool SeenFrom(int d, int r, int c) const {
    const int k = (r % 3) * 3 + c % 3;
    return (row[d][r] & ~(1u << c)) != 0 || (column[d][c] & ~(1u << r)) != 0 ||
           (box[d][BoxOf(r, c)] & ~(1u << k)) != 0 || (cell[r][c] & ~DigitBit(d)) != 0;
  }
};

// Clears every live candidate that sees both a position of colour a and one of -a: it is
// false whichever of the two is true. Only the candidate's own flag is read live; the
// colours are read whatever the flags say, so the visiting order cannot change the result.
void ClearSeeingBoth(CandidateCube& cube, const WorkTables& work, int a) {
  ColourSpots assumed{};
  ColourSpots opposite{};
  for (int n = 0; n < work.orderCount; ++n) {
    const ChainPosition p = work.order[n];
    const int w = work.WorkColour(p.digit, p.row, p.column);
    if (w == a) assumed.Add(p.digit, p.row, p.column);
    if (w == -a) opposite.Add(p.digit, p.row, p.column);
  }
  for (int c = 0; c < 9; ++c) {
    for (int r = 0; r < 9; ++r) {
      for (int d = 1; d <= 9; ++d) {
        const Mask bit = DigitBit(d);
        if ((cube.mask[r][c] & bit) == 0) continue;
        if (opposite.SeenFrom(d, r, c) && assumed.SeenFrom(d, r, c)) Clear(cube, bit, r, c);
      }
    }
  }
}

// What the clearings under assumed colour a rest on: the digits and cells (in sweep order)
// of the positions that carry a or -a after the spread, the chains it joined included;
// cells row by row.
[[maybe_unused]] Pattern ChainPattern(const WorkTables& work, int a) {
  Pattern pattern;
  bool onChain[81] = {};
  for (int n = 0; n < work.orderCount; ++n) {
    const ChainPosition p = work.order[n];
    if (Magnitude(work.WorkColour(p.digit, p.row, p.column)) != Magnitude(a)) continue;
    pattern.digits = static_cast<Mask>(pattern.digits | DigitBit(p.digit));
    onChain[p.row * 9 + p.column] = true;
  }
  for (int x = 0; x < 81; ++x) {
    if (onChain[x]) pattern.AddCell(x / 9, x % 9);
  }
  return pattern;
}

template <typename Witness>
[[gnu::noinline]] void ColouringBody(CandidateCube& cube, Witness witness) {
  RaterChainTables chains;
  ClearChains(chains);
  ForEachStrongLink(cube, true,
                    [&](ChainPosition p, ChainPosition q) { AddRaterLink(chains, p, q); });
  if (chains.ChainCount <= 0) return;

  WorkTables work;
  PrepareWork(chains, work);

  // Assumed colours -1, +1, -2, +2, ...
  for (int t = 1; t <= 2 * chains.ChainCount; ++t) {
    const int a = t % 2 == 1 ? -((t + 1) / 2) : (t + 1) / 2;
    work.Reset();
    Spread(work, a);
    if constexpr (Witness::kWatching) witness.Found([&] { return ChainPattern(work, a); });
    ClearSeeingBoth(cube, work, a);
  }
}

}  // namespace
}  // namespace grid
