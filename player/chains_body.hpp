#pragma once

// The chains rules written once over a witness type, for the two files that compile them:
// chains.cpp with NoWitness for the plain passes and chains_witnessed.cpp with PatternWitness
// for the observed ones. Apart, each file inlines as if it held one rule, and each entry
// body stays out of line (noinline), so the plain passes run exactly the code they ran
// before there was a witness: the plain entry points only forward to it.

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "common/geometry.hpp"
#include "player/chains.hpp"
#include "rules/pattern_witness.hpp"

namespace grid {

// Internal to each file that includes it, on purpose: see above.
namespace {
using S = TechniqueSwitch;

// A position is a (digit, row, column), stored as (d - 1) * 81 + r * 9 + c.
constexpr int kPositions = 729;
constexpr int Position(int d, int r, int c) {
  return (d - 1) * 81 + r * 9 + c;
}
constexpr int DigitOf(int p) {
  return p / 81 + 1;
}
constexpr int RowOf(int p) {
  return p / 9 % 9;
}
constexpr int ColumnOf(int p) {
  return p % 9;
}

// Every chain is started by a link: at most one per digit and unit, and two per
// two-candidate cell (the second of which never starts one).
constexpr int kMaxChains = 9 * 27 + 2 * 81;
constexpr int16_t kNone = -1;

constexpr Mask WithoutLowest(Mask m) {
  return static_cast<Mask>(m & (m - 1));
}
// Bit tests instead of a population count, which costs a library call on the base target.
constexpr bool TwoOrMore(Mask m) {
  return WithoutLowest(m) != 0;
}

constexpr Mask Bit(int i) {
  return static_cast<Mask>(1u << i);
}

// The colouring built from the links; fixed once the links are in.
struct PlayerChainTables {
  int16_t chainColour[kPositions];  // ChainColour: 0, or +k / -k for the colours of chain k
  int chainCount = 0;               // ChainCount: absorbed chains keep their numbers
  // The positions of each chain number, both colours, as singly linked lists, so that a
  // merge or a recolouring visits only the chain's own positions.
  int16_t head[kMaxChains + 1];
  int16_t tail[kMaxChains + 1];
  int16_t next[kPositions];
  // The positions of each colour, colour + kMaxChains.
  int16_t colourSize[2 * kMaxChains + 1];
  // The coloured positions in the spread's visiting order: digits, columns, rows.
  int16_t sweepOrder[kPositions];
  int sweepCount = 0;
};

void Append(PlayerChainTables& t, int chain, int p) {
  t.next[p] = kNone;
  if (t.head[chain] == kNone) {
    t.head[chain] = static_cast<int16_t>(p);
  } else {
    t.next[t.tail[chain]] = static_cast<int16_t>(p);
  }
  t.tail[chain] = static_cast<int16_t>(p);
}

// A strong link from P to Q: P takes colour k and Q the opposite. When Q already belonged
// to another chain, that chain is folded in with its colours matched to Q's new one. The
// folded chain's number stays unused: chains are not renumbered.
void AddLink(PlayerChainTables& t, int pp, int qq) {
  const int p = t.chainColour[pp];
  const int q = t.chainColour[qq];
  int k = 0;
  if (p == 0 && q == 0) {
    k = ++t.chainCount;
  } else if (p != 0) {
    k = p;
  } else {
    k = -q;
  }
  const int chain = std::abs(k);
  if (p == 0) Append(t, chain, pp);
  t.chainColour[pp] = static_cast<int16_t>(k);
  if (q == 0) Append(t, chain, qq);
  t.chainColour[qq] = static_cast<int16_t>(-k);
  if (q == 0 || q == -k) return;

  const int absorbed = std::abs(q);
  if (absorbed == chain) {
    // Q already had P's colour (only in a cube without solution): the chain's colours swap.
    for (int x = t.head[chain]; x != kNone; x = t.next[x]) {
      t.chainColour[x] = static_cast<int16_t>(-t.chainColour[x]);
    }
    return;
  }
  for (int x = t.head[absorbed]; x != kNone; x = t.next[x]) {
    const int c = t.chainColour[x];
    if (std::abs(c) == absorbed) t.chainColour[x] = static_cast<int16_t>(c == q ? -k : k);
  }
  t.next[t.tail[chain]] = t.head[absorbed];
  t.tail[chain] = t.tail[absorbed];
  t.head[absorbed] = kNone;
}

// Links for digit d in the cells of one unit, given in walk order: only a unit holding the
// digit in exactly two cells gives one.
void LinkUnit(const CandidateCube& cube, int d, const Cell (&cells)[9], PlayerChainTables& t) {
  const Mask bit = DigitBit(d);
  int first = kNone;
  int second = kNone;
  int count = 0;
  for (int k = 0; k < 9; ++k) {
    if ((cube.mask[cells[k].row][cells[k].column] & bit) == 0) continue;
    if (++count > 2) return;
    (count == 1 ? first : second) = k;
  }
  if (count != 2) return;
  AddLink(t, Position(d, cells[first].row, cells[first].column),
          Position(d, cells[second].row, cells[second].column));
}

void BuildLinks(const CandidateCube& cube, bool cellLinks, PlayerChainTables& t) {
  std::fill(std::begin(t.chainColour), std::end(t.chainColour), int16_t{0});
  std::fill(std::begin(t.head), std::end(t.head), kNone);
  t.chainCount = 0;
  for (int d = 1; d <= 9; ++d) {
    Cell cells[9];
    for (int c = 0; c < 9; ++c) {
      for (int r = 0; r < 9; ++r) cells[r] = {r, c};
      LinkUnit(cube, d, cells, t);
    }
    for (int r = 0; r < 9; ++r) {
      for (int c = 0; c < 9; ++c) cells[c] = {r, c};
      LinkUnit(cube, d, cells, t);
    }
    for (int j = 0; j < 9; ++j) {  // column-wise box order, row-wise walk
      for (int k = 0; k < 9; ++k) cells[k] = ColumnOrderBoxCell(j, k);
      LinkUnit(cube, d, cells, t);
    }
    if (!cellLinks) continue;
    const Mask bit = DigitBit(d);
    for (int r = 0; r < 9; ++r) {
      for (int c = 0; c < 9; ++c) {
        const Mask m = cube.mask[r][c];
        if ((m & bit) == 0 || !ExactlyTwo(m)) continue;
        AddLink(t, Position(d, r, c), Position(LowestDigit(static_cast<Mask>(m & ~bit)), r, c));
      }
    }
  }

  std::fill(std::begin(t.colourSize), std::end(t.colourSize), int16_t{0});
  t.sweepCount = 0;
  for (int d = 1; d <= 9; ++d) {
    for (int c = 0; c < 9; ++c) {
      for (int r = 0; r < 9; ++r) {
        const int p = Position(d, r, c);
        if (t.chainColour[p] == 0) continue;
        ++t.colourSize[t.chainColour[p] + kMaxChains];
        t.sweepOrder[t.sweepCount++] = static_cast<int16_t>(p);
      }
    }
  }
}

// The positions of one work colour: per unit, for the check of two in one unit, and per
// cell, the digits that see one of them (`seenInUnits`: the same digit in the cell's
// column, row or box; `seenInCell`: another digit of the cell itself).
struct ColourMasks {
  Mask columnRows[10][9];  // [digit][column]: rows
  Mask rowColumns[10][9];  // [digit][row]: columns
  Mask boxCells[10][9];    // [digit][BoxOf]: cells in the row-wise walk
  Mask cellDigits[81];     // digits of the colour in the cell
  Mask seenInUnits[81];
  Mask seenInCell[81];
  bool any;

  void Reset() {
    std::fill(&columnRows[0][0], &columnRows[0][0] + 90, Mask{0});
    std::fill(&rowColumns[0][0], &rowColumns[0][0] + 90, Mask{0});
    std::fill(&boxCells[0][0], &boxCells[0][0] + 90, Mask{0});
    std::fill(std::begin(cellDigits), std::end(cellDigits), Mask{0});
    std::fill(std::begin(seenInUnits), std::end(seenInUnits), Mask{0});
    std::fill(std::begin(seenInCell), std::end(seenInCell), Mask{0});
    any = false;
  }
  void Add(int p) {
    const int d = DigitOf(p);
    const int r = RowOf(p);
    const int c = ColumnOf(p);
    const int x = r * 9 + c;
    const Mask bit = DigitBit(d);
    columnRows[d][c] = static_cast<Mask>(columnRows[d][c] | Bit(r));
    rowColumns[d][r] = static_cast<Mask>(rowColumns[d][r] | Bit(c));
    boxCells[d][BoxOf(r, c)] =
        static_cast<Mask>(boxCells[d][BoxOf(r, c)] | Bit(3 * (r % 3) + c % 3));
    cellDigits[x] = static_cast<Mask>(cellDigits[x] | bit);
    for (const int8_t y : kPeers.cell[x]) seenInUnits[y] = static_cast<Mask>(seenInUnits[y] | bit);
    seenInCell[x] = static_cast<Mask>(seenInCell[x] | (kAllDigits & ~bit));
    any = true;
  }
  // The digits of cell x that see a position of the colour other than themselves; with
  // `inCell` another digit of the cell itself counts.
  Mask DigitsSeen(int x, bool inCell) const {
    return inCell ? static_cast<Mask>(seenInUnits[x] | seenInCell[x]) : seenInUnits[x];
  }
  bool Seen(int p, bool inCell) const {
    return (DigitsSeen(RowOf(p) * 9 + ColumnOf(p), inCell) & DigitBit(DigitOf(p))) != 0;
  }
  bool TwoInOneUnit(bool cells) const {
    for (int d = 1; d <= 9; ++d) {
      for (int u = 0; u < 9; ++u) {
        if (TwoOrMore(columnRows[d][u]) || TwoOrMore(rowColumns[d][u]) ||
            TwoOrMore(boxCells[d][u])) {
          return true;
        }
      }
    }
    if (!cells) return false;
    for (const Mask m : cellDigits) {
      if (TwoOrMore(m)) return true;
    }
    return false;
  }
};

// What a watching witness keeps through one assumption: itself and what the assumption has
// used so far (ChainUse bits). The plain pass keeps nothing, so its tables lie as before.
template <typename Witness>
struct AssumptionWatch {
  explicit AssumptionWatch(Witness w) : witness(w) {}
  Witness witness;
  uint8_t use = 0;
};
template <>
struct AssumptionWatch<NoWitness> {
  explicit AssumptionWatch(NoWitness) {}
};

// One assumption: colour a of the chains is taken as true. A watching witness is told of
// each clearing with what the assumption used to reach it.
template <typename Witness>
class Assumption {
 public:
  Assumption(CandidateCube& cube, const PlayerChainTables& t, const ChainParts& parts, int a,
             Witness witness)
      : cube_(cube), t_(t), parts_(parts), a_(a), watch_(witness) {
    if constexpr (Witness::kWatching) watch_.use = ChainDigitsUse();
    std::copy(std::begin(t.chainColour), std::end(t.chainColour), work_);
    const int n = t.chainCount;
    std::copy(t.colourSize + kMaxChains - n, t.colourSize + kMaxChains + n + 1,
              remaining_ + kMaxChains - n);
    assumed_.Reset();
    for (int x = t.head[std::abs(a)]; x != kNone; x = t.next[x]) {
      if (work_[x] == a) assumed_.Add(x);
    }
  }

  void Run() {
    bool changed = false;
    do {
      changed = false;
      if (parts_.spread) Spread();
      if (parts_.forcing) changed = Forcing();
    } while (changed);
    if (assumed_.TwoInOneUnit(parts_.cellTests)) {
      if constexpr (Witness::kWatching) Report(assumed_.TwoInOneUnit(false) ? 0 : kChainCells);
      ClearAssumedChainColour();
    }
    ClearBothColoursSeen();
  }

 private:
  void MakeAssumed(int p) {
    const int old = work_[p];
    if (old == a_) return;
    if (old != 0) --remaining_[old + kMaxChains];
    work_[p] = static_cast<int16_t>(a_);
    assumed_.Add(p);
  }

  // A position of another chain that sees the assumed colour is false, so the opposite
  // colour of its chain is true: that whole colour joins the assumed one. Sweeps repeat
  // until one changes nothing; the candidate flags play no part.
  void Spread() {
    bool changed = false;
    do {
      changed = false;
      for (int i = 0; i < t_.sweepCount; ++i) {
        const int p = t_.sweepOrder[i];
        const int w = work_[p];
        if (w == 0 || std::abs(w) == std::abs(a_)) continue;
        if (remaining_[-w + kMaxChains] == 0) continue;  // nothing left to recolour
        if (!assumed_.Seen(p, parts_.spreadInCells)) continue;
        if constexpr (Witness::kWatching) {
          const int used =
              assumed_.Seen(p, false) ? kChainSpread : kChainSpread | kChainSpreadInCells;
          watch_.use = static_cast<uint8_t>(watch_.use | used);
        }
        for (int x = t_.head[std::abs(w)]; x != kNone; x = t_.next[x]) {
          if (work_[x] == -w) MakeAssumed(x);
        }
        changed = true;
      }
    } while (changed);
  }

  // Units holding a digit in more than two cells, then cells with more than two candidates:
  // when every member sees the assumed colour the assumption fails; when all but one do,
  // that one is true under the assumption. Returns whether a member was made true.
  // The members are read from masks per digit and unit (ForcingSets), kept up to date with
  // every change a test makes, so each unit sees the changes of the ones before it, as a
  // walk over its cells would.
  bool Forcing() {
    bool changed = false;
    ForcingSets sets;
    TakeForcingSets(sets);
    for (int d = 1; d <= 9; ++d) {
      for (int c = 0; c < 9; ++c) {
        changed = UnitTest(sets, sets.columnRows[d][c], sets.unseenColumnRows[d][c],
                           [&](int k) { return Position(d, k, c); }) ||
                  changed;
      }
      for (int r = 0; r < 9; ++r) {
        changed = UnitTest(sets, sets.rowColumns[d][r], sets.unseenRowColumns[d][r],
                           [&](int k) { return Position(d, r, k); }) ||
                  changed;
      }
      for (int j = 0; j < 9; ++j) {  // column-wise box order, row-wise walk
        changed = UnitTest(sets, sets.boxCells[d][j], sets.unseenBoxCells[d][j],
                           [&](int k) {
                             const Cell cell = ColumnOrderBoxCell(j, k);
                             return Position(d, cell.row, cell.column);
                           }) ||
                  changed;
      }
    }
    for (int c = 0; c < 9; ++c) {
      for (int r = 0; r < 9; ++r) {
        const int x = r * 9 + c;
        changed = UnitTest(sets, cube_.mask[r][c], sets.unseenDigits[x],
                           [&](int k) { return Position(k + 1, r, c); }) ||
                  changed;
      }
    }
    return changed;
  }

  // Per digit and unit, the unit's members as bits of its walk, and those of them that do
  // not see the assumed colour; per cell, the digits that do not.
  struct ForcingSets {
    Mask columnRows[10][9];
    Mask rowColumns[10][9];
    Mask boxCells[10][9];  // column-wise box order, bits of the row-wise walk
    Mask unseenColumnRows[10][9];
    Mask unseenRowColumns[10][9];
    Mask unseenBoxCells[10][9];
    Mask unseenDigits[81];
  };

  void TakeForcingSets(ForcingSets& sets) const {
    std::fill(&sets.columnRows[0][0], &sets.columnRows[0][0] + 90, Mask{0});
    std::fill(&sets.rowColumns[0][0], &sets.rowColumns[0][0] + 90, Mask{0});
    std::fill(&sets.boxCells[0][0], &sets.boxCells[0][0] + 90, Mask{0});
    std::fill(&sets.unseenColumnRows[0][0], &sets.unseenColumnRows[0][0] + 90, Mask{0});
    std::fill(&sets.unseenRowColumns[0][0], &sets.unseenRowColumns[0][0] + 90, Mask{0});
    std::fill(&sets.unseenBoxCells[0][0], &sets.unseenBoxCells[0][0] + 90, Mask{0});
    for (int r = 0; r < 9; ++r) {
      for (int c = 0; c < 9; ++c) {
        const int x = r * 9 + c;
        const Mask m = cube_.mask[r][c];
        const Mask unseen = static_cast<Mask>(m & ~assumed_.DigitsSeen(x, true));
        sets.unseenDigits[x] = unseen;
        // Box j of the column-wise order holds the cell at position k of its row-wise walk.
        const int j = 3 * (c / 3) + r / 3;
        const int k = 3 * (r % 3) + c % 3;
        for (Mask rest = m; rest != 0; rest = WithoutLowest(rest)) {
          const int d = LowestDigit(rest);
          sets.columnRows[d][c] = static_cast<Mask>(sets.columnRows[d][c] | Bit(r));
          sets.rowColumns[d][r] = static_cast<Mask>(sets.rowColumns[d][r] | Bit(c));
          sets.boxCells[d][j] = static_cast<Mask>(sets.boxCells[d][j] | Bit(k));
          if ((unseen & DigitBit(d)) == 0) continue;
          sets.unseenColumnRows[d][c] = static_cast<Mask>(sets.unseenColumnRows[d][c] | Bit(r));
          sets.unseenRowColumns[d][r] = static_cast<Mask>(sets.unseenRowColumns[d][r] | Bit(c));
          sets.unseenBoxCells[d][j] = static_cast<Mask>(sets.unseenBoxCells[d][j] | Bit(k));
        }
      }
    }
  }

  // The forcing test of one unit or cell, given by its members and those not seen;
  // `position(k)` is the position of bit k. Only units and cells with more than two
  // members are tested: with every member false the assumption fails; with exactly one not
  // false, that one is true. The sets follow what the test changes.
  template <typename PositionOf>
  bool UnitTest(ForcingSets& sets, Mask members, Mask unseen, PositionOf&& position) {
    // Two not seen: nothing follows (a walk would stop there, its count cut short).
    if (TwoOrMore(unseen)) return false;
    if (!TwoOrMore(WithoutLowest(members))) return false;  // two members or fewer
    if (unseen == 0) {
      Report(kChainForcing);
      ClearAssumedChainColour(&sets);
      return false;
    }
    const int survivor = position(LowestDigit(unseen) - 1);
    if (work_[survivor] == a_) return false;
    if constexpr (Witness::kWatching) watch_.use = static_cast<uint8_t>(watch_.use | kChainForcing);
    SeeFrom(sets, survivor);
    MakeAssumed(survivor);
    return true;
  }

  // Position p joins the assumed colour: its digit is seen in its peers, its cell's other
  // digits in the cell.
  static void SeeFrom(ForcingSets& sets, int p) {
    const int d = DigitOf(p);
    const int x = RowOf(p) * 9 + ColumnOf(p);
    for (const int8_t y : kPeers.cell[x]) Seen(sets, d, y);
    for (Mask rest = static_cast<Mask>(sets.unseenDigits[x] & ~DigitBit(d)); rest != 0;
         rest = WithoutLowest(rest)) {
      Seen(sets, LowestDigit(rest), x);
    }
  }
  // Digit d of cell x sees the assumed colour now.
  static void Seen(ForcingSets& sets, int d, int x) {
    if ((sets.unseenDigits[x] & DigitBit(d)) == 0) return;
    const int r = x / 9;
    const int c = x % 9;
    sets.unseenDigits[x] = static_cast<Mask>(sets.unseenDigits[x] & ~DigitBit(d));
    sets.unseenColumnRows[d][c] = static_cast<Mask>(sets.unseenColumnRows[d][c] & ~Bit(r));
    sets.unseenRowColumns[d][r] = static_cast<Mask>(sets.unseenRowColumns[d][r] & ~Bit(c));
    const int j = 3 * (c / 3) + r / 3;
    sets.unseenBoxCells[d][j] =
        static_cast<Mask>(sets.unseenBoxCells[d][j] & ~Bit(3 * (r % 3) + c % 3));
  }
  // Candidate d of cell x is cleared.
  static void Cleared(ForcingSets& sets, int d, int x) {
    Seen(sets, d, x);
    const int r = x / 9;
    const int c = x % 9;
    sets.columnRows[d][c] = static_cast<Mask>(sets.columnRows[d][c] & ~Bit(r));
    sets.rowColumns[d][r] = static_cast<Mask>(sets.rowColumns[d][r] & ~Bit(c));
    const int j = 3 * (c / 3) + r / 3;
    sets.boxCells[d][j] = static_cast<Mask>(sets.boxCells[d][j] & ~Bit(3 * (r % 3) + c % 3));
  }

  // The assumption is impossible: every position that had the assumed colour when the
  // chains were built is false.
  void ClearAssumedChainColour(ForcingSets* sets = nullptr) {
    for (int x = t_.head[std::abs(a_)]; x != kNone; x = t_.next[x]) {
      if (t_.chainColour[x] != a_) continue;
      ClearFlag(cube_, DigitOf(x), RowOf(x), ColumnOf(x));
      if (sets != nullptr) Cleared(*sets, DigitOf(x), RowOf(x) * 9 + ColumnOf(x));
    }
  }

  // A candidate that sees the assumed colour and its opposite is false either way. Only
  // work colours are read, so the order of the clears does not matter.
  void ClearBothColoursSeen() {
    ColourMasks opposite;
    opposite.Reset();
    for (int x = t_.head[std::abs(a_)]; x != kNone; x = t_.next[x]) {
      if (work_[x] == -a_) opposite.Add(x);
    }
    if (!opposite.any) return;
    const bool inCell = parts_.cellTests;
    if constexpr (Witness::kWatching) {
      // Whether some clearing needs the tests inside cells.
      uint8_t extra = 0;
      for (int x = 0; x < 81; ++x) {
        const Mask both =
            static_cast<Mask>(assumed_.DigitsSeen(x, inCell) & opposite.DigitsSeen(x, inCell));
        const Mask plain =
            static_cast<Mask>(assumed_.DigitsSeen(x, false) & opposite.DigitsSeen(x, false));
        if ((cube_.mask[x / 9][x % 9] & both & ~plain) != 0) extra = kChainCells;
      }
      Report(extra);
    }
    for (int c = 0; c < 9; ++c) {
      for (int r = 0; r < 9; ++r) {
        const int x = r * 9 + c;
        const Mask both =
            static_cast<Mask>(assumed_.DigitsSeen(x, inCell) & opposite.DigitsSeen(x, inCell));
        if ((cube_.mask[r][c] & both) != 0) Clear(cube_, both, r, c);
      }
    }
  }

  // Links through two-candidate cells: the assumed chain holds more than one digit.
  uint8_t ChainDigitsUse() const {
    Mask digits = 0;
    for (int x = t_.head[std::abs(a_)]; x != kNone; x = t_.next[x]) {
      digits = static_cast<Mask>(digits | DigitBit(DigitOf(x)));
    }
    return TwoOrMore(digits) ? kChainCells : 0;
  }

  // The chain's first position names the chain; what the assumption used so far, and
  // `extra` for this clearing, tell which switches made it.
  void Report(uint8_t extra) {
    if constexpr (Witness::kWatching)
      watch_.witness.Found([&] {
        Pattern pattern;
        const int first = t_.head[std::abs(a_)];
        pattern.digits = DigitBit(DigitOf(first));
        pattern.AddCell(RowOf(first), ColumnOf(first));
        pattern.chainUse = static_cast<uint8_t>(watch_.use | extra);
        return pattern;
      });
  }

  CandidateCube& cube_;
  const PlayerChainTables& t_;
  const ChainParts& parts_;
  const int a_;
  [[no_unique_address]] AssumptionWatch<Witness> watch_;
  int16_t work_[kPositions];  // WorkColour
  int16_t remaining_[2 * kMaxChains + 1];
  ColourMasks assumed_;
};

template <typename Witness>
[[gnu::noinline]] void ChainStepBody(CandidateCube& cube, const ChainParts& parts,
                                     Witness witness) {
  PlayerChainTables tables;
  BuildLinks(cube, parts.cellLinks, tables);
  // Assumed colours -1, +1, -2, +2, ...; a chain absorbed by a merge has no position of
  // either colour, so its two rounds could change nothing and are skipped.
  for (int t = 1; t <= 2 * tables.chainCount; ++t) {
    const int chain = (t + 1) / 2;
    if (tables.head[chain] == kNone) continue;
    Assumption<Witness> assumption(cube, tables, parts, t % 2 == 1 ? -chain : chain, witness);
    assumption.Run();
  }
}

}  // namespace
}  // namespace grid
