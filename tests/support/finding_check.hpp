#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/geometry.hpp"
#include "common/model.hpp"
#include "rules/solving_path.hpp"

namespace grid::testing {

// Whether what a finding names really forms its rule's pattern in `before`, the cube just
// before the finding (the replay of the findings ahead of it), and whether its clearings
// are the ones that pattern allows. Returns what is wrong, or an empty text.

inline bool InUnit(const UnitRef& unit, int r, int c) {
  switch (unit.kind) {
    case UnitKind::kColumn:
      return c == unit.index;
    case UnitKind::kRow:
      return r == unit.index;
    case UnitKind::kBox:
      return BoxOf(r, c) == unit.index;
    default:
      return false;
  }
}
inline bool InAny(const std::vector<UnitRef>& units, int r, int c) {
  for (const UnitRef& unit : units) {
    if (InUnit(unit, r, c)) return true;
  }
  return false;
}
inline bool Sees(int a, int b) {
  const int ar = a / 9, ac = a % 9, br = b / 9, bc = b % 9;
  return a != b && (ar == br || ac == bc || BoxOf(ar, ac) == BoxOf(br, bc));
}
inline bool Listed(const std::vector<int8_t>& cells, int r, int c) {
  for (const int8_t cell : cells) {
    if (cell == r * 9 + c) return true;
  }
  return false;
}

// Every flag of `digits` in `units` lies in a cell for which `allowed` holds.
template <typename Allowed>
bool FlagsConfined(const CandidateCube& cube, Mask digits, const std::vector<UnitRef>& units,
                   Allowed&& allowed) {
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      if ((cube.mask[r][c] & digits) != 0 && InAny(units, r, c) && !allowed(r, c)) return false;
    }
  }
  return true;
}

inline std::string LockedOrFishProblem(const CandidateCube& before, const PathFinding& f,
                                       bool finned) {
  if (MaskCount(f.digits) != 1) return "one digit expected";
  if (f.base.size() != f.cover.size()) return "as many cover units as base units";
  // A finned rule also finds fish whose fin box holds no stray flag: they have no fins.
  if (!finned && !f.fins.empty()) return "fins on an unfinned pattern";
  for (const int8_t fin : f.fins) {
    if ((before.mask[fin / 9][fin % 9] & f.digits) == 0) return "a fin without the digit";
    if (!InAny(f.base, fin / 9, fin % 9) || InAny(f.cover, fin / 9, fin % 9))
      return "a fin outside the base units or inside the cover";
  }
  const bool confined = FlagsConfined(before, f.digits, f.base, [&](int r, int c) {
    return InAny(f.cover, r, c) || Listed(f.fins, r, c);
  });
  if (!confined) return "the digit leaves the cover units in a base unit";
  for (const PathChange& change : f.changes) {
    if (change.placed || DigitBit(change.digit) != f.digits) return "a change of another digit";
    if (!InAny(f.cover, change.row, change.column) || InAny(f.base, change.row, change.column))
      return "a clearing outside the cover units or inside the base";
  }
  return "";
}

inline std::string SubsetProblem(const CandidateCube& before, const PathFinding& f, bool hidden) {
  const size_t n = static_cast<size_t>(MaskCount(f.digits));
  if (f.base.size() != 1 || f.cells.size() != n || n < 2) return "one unit and n cells";
  Mask inCells = 0;
  for (const int8_t cell : f.cells) {
    if (!InUnit(f.base[0], cell / 9, cell % 9)) return "a cell outside the unit";
    inCells = static_cast<Mask>(inCells | before.mask[cell / 9][cell % 9]);
  }
  if (hidden) {
    const bool confined = FlagsConfined(before, f.digits, f.base,
                                        [&](int r, int c) { return Listed(f.cells, r, c); });
    if (!confined) return "a digit of the tuple outside its cells";
  } else if ((inCells & ~f.digits) != 0) {
    return "a cell holds a digit outside the tuple";
  }
  for (const PathChange& change : f.changes) {
    const bool inTuple = (DigitBit(change.digit) & f.digits) != 0;
    const bool onCell = Listed(f.cells, change.row, change.column);
    if (change.placed || !InUnit(f.base[0], change.row, change.column))
      return "a change outside the unit";
    if (hidden ? (inTuple || !onCell) : (!inTuple || onCell)) return "a clearing the tuple forbids";
  }
  return "";
}

inline std::string WingProblem(const CandidateCube& before, const PathFinding& f, bool xyz) {
  if (MaskCount(f.digits) != 1 || f.cells.size() != 3) return "one digit, pivot and two pincers";
  const int pivot = f.cells[0];
  const Mask p = before.mask[pivot / 9][pivot % 9];
  Mask all = p;
  for (size_t i = 1; i < 3; ++i) {
    const int pincer = f.cells[i];
    const Mask m = before.mask[pincer / 9][pincer % 9];
    if (MaskCount(m) != 2 || (m & f.digits) == 0) return "a pincer without two digits and z";
    if (!Sees(pivot, pincer)) return "a pincer the pivot does not see";
    all = static_cast<Mask>(all | m);
  }
  if (MaskCount(all) != 3) return "the wing holds more than three digits";
  if (MaskCount(p) != (xyz ? 3 : 2) || ((p & f.digits) != 0) != xyz) return "a wrong pivot";
  for (const PathChange& change : f.changes) {
    const int x = change.row * 9 + change.column;
    if (change.placed || DigitBit(change.digit) != f.digits) return "a change of another digit";
    if (!Sees(x, f.cells[1]) || !Sees(x, f.cells[2]) || (xyz && !Sees(x, pivot)))
      return "a clearing that does not see the pincers";
  }
  return "";
}

inline std::string FindingProblem(const CandidateCube& before, const PathFinding& f) {
  if (f.changes.empty()) return "a finding without changes";
  switch (f.rule) {
    case PassRule::kPointing:
    case PassRule::kClaiming:
      if (f.base.size() != 1) return "one base unit";
      if ((f.rule == PassRule::kPointing) != (f.base[0].kind == UnitKind::kBox))
        return "pointing rests on a box, claiming on a line";
      return LockedOrFishProblem(before, f, false);
    case PassRule::kXWing:
    case PassRule::kSwordfish:
    case PassRule::kJellyfish:
      return LockedOrFishProblem(before, f, false);
    case PassRule::kFinnedXWing:
    case PassRule::kFinnedSwordfish:
    case PassRule::kFinnedJellyfish:
      return LockedOrFishProblem(before, f, true);
    case PassRule::kHiddenPair:
    case PassRule::kHiddenTriple:
    case PassRule::kHiddenQuad:
      return SubsetProblem(before, f, true);
    case PassRule::kNakedPair:
    case PassRule::kNakedTriple:
    case PassRule::kNakedQuad:
      return SubsetProblem(before, f, false);
    case PassRule::kXYWing:
      return WingProblem(before, f, false);
    case PassRule::kXYZWing:
      return WingProblem(before, f, true);
    case PassRule::kColouring:
      // The chains are built when the step starts, so an earlier assumption of the step may
      // have cleared some of their flags since: only their presence is checked.
      if (f.cells.empty() || f.digits == 0) return "a chain without cells";
      return "";
    case PassRule::kXYChains:
      // The start cell and its digit: every clearing of the digit sees the start.
      if (f.cells.size() != 1 || MaskCount(f.digits) != 1) return "one start cell and digit";
      for (const PathChange& change : f.changes) {
        if (change.placed || DigitBit(change.digit) != f.digits ||
            !Sees(f.cells[0], change.row * 9 + change.column))
          return "a clearing that does not see the start";
      }
      return "";
    case PassRule::kChainStep:
      if (f.cells.size() != 1 || f.digits == 0) return "a chain without its first cell";
      return "";
    default:
      // Singles: the placed digit, a single in its unit or cell.
      if (f.changes.size() != 1 || !f.changes[0].placed) return "a single places one digit";
      return "";
  }
}

// Replays the path from the givens, expecting each finding to form its pattern in the cube
// just before it; counts the findings of each rule in `seen` and returns the cube it ends
// with.
inline CandidateCube ReplayCheckingPatterns(const Grid& givens, const SolvingPath& path,
                                            int (&seen)[kPassRuleCount]) {
  CandidateCube replayed;
  ApplyGivens(givens, replayed);
  for (const PathFinding& f : path.findings) {
    EXPECT_EQ(FindingProblem(replayed, f), "")
        << "pass " << f.pass << " " << PassRuleName(f.rule) << " " << RestsOnText(f);
    ++seen[static_cast<int>(f.rule)];
    for (const PathChange& change : f.changes) ApplyChange(replayed, change);
  }
  return replayed;
}

}  // namespace grid::testing
