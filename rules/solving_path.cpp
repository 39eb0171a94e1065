/*
 * Turns what a running pass reports into a list of findings, each with the changes it caused, in
 * the coordinates of the real board. The recorder keeps the cube it last saw and gets the changes
 * by comparing the next one with it. Start sets that baseline and BeginPass stamps the pass; then
 * each Found opens a pattern, later changes collect on it, and AfterStep closes the step's
 * patterns, gives them their rule and adds them to the path and its tallies. Singles steps are
 * explained from their placements instead.
 */
#include "rules/solving_path.hpp"

#include <utility>

namespace grid {

namespace {

bool IsSinglesStep(PassRule rule) {
  return rule == PassRule::kSingles || rule == PassRule::kHiddenSingles ||
         rule == PassRule::kNakedSingles;
}

// The only cell of the unit holding flag `bit` is (r, c).
bool OnlyPlaceInColumn(const CandidateCube& cube, Mask bit, int r, int c) {
  for (int k = 0; k < 9; ++k) {
    if (k != r && (cube.mask[k][c] & bit) != 0) return false;
  }
  // The cell has to hold the flag itself; a unit that has lost the digit everywhere gives no
  // single.
  return (cube.mask[r][c] & bit) != 0;
}
bool OnlyPlaceInRow(const CandidateCube& cube, Mask bit, int r, int c) {
  for (int k = 0; k < 9; ++k) {
    if (k != c && (cube.mask[r][k] & bit) != 0) return false;
  }
  return (cube.mask[r][c] & bit) != 0;
}
bool OnlyPlaceInBox(const CandidateCube& cube, Mask bit, int r, int c) {
  const int b = BoxOf(r, c);
  for (int k = 0; k < 9; ++k) {
    const Cell cell = BoxCell(b, k);
    if (cell != Cell{r, c} && (cube.mask[cell.row][cell.column] & bit) != 0) return false;
  }
  return (cube.mask[r][c] & bit) != 0;
}

// The units a single is looked for in, in the order its step's scans ran: the step's own
// unit first, so a digit that is single in several units is named after the scan that found
// it.
struct SingleOrder {
  UnitKind kinds[4];
};
SingleOrder OrderFor(StepUnits units, CubeView view) {
  // A step searches the columns of the cube as it lies. In the transposed and the turned view
  // those are rows of the real board, so the two kinds change places.
  const UnitKind line = view == CubeView::kAsIs ? UnitKind::kColumn : UnitKind::kRow;
  const UnitKind cross = line == UnitKind::kColumn ? UnitKind::kRow : UnitKind::kColumn;
  switch (units) {
    case StepUnits::kLines:
      return {{line, cross, UnitKind::kBox, UnitKind::kCell}};
    case StepUnits::kBoxes:
      return {{UnitKind::kBox, line, cross, UnitKind::kCell}};
    case StepUnits::kCells:
      return {{UnitKind::kCell, UnitKind::kBox, line, cross}};
    case StepUnits::kLinesAndBoxes:
      break;
  }
  return {{UnitKind::kBox, UnitKind::kColumn, UnitKind::kRow, UnitKind::kCell}};
}

// The unit in which the placement is a single of the working cube; kNone when it is none.
UnitRef SingleUnit(const CandidateCube& cube, const PathChange& p, const SingleOrder& order) {
  const Mask bit = DigitBit(p.digit);
  for (const UnitKind kind : order.kinds) {
    switch (kind) {
      case UnitKind::kBox:
        if (OnlyPlaceInBox(cube, bit, p.row, p.column))
          return {kind, static_cast<int8_t>(BoxOf(p.row, p.column))};
        break;
      case UnitKind::kColumn:
        if (OnlyPlaceInColumn(cube, bit, p.row, p.column)) return {kind, p.column};
        break;
      case UnitKind::kRow:
        if (OnlyPlaceInRow(cube, bit, p.row, p.column)) return {kind, p.row};
        break;
      default:
        // A naked single needs the whole mask to equal the digit's flag, not merely to contain it.
        if (cube.mask[p.row][p.column] == bit)
          return {UnitKind::kCell, static_cast<int8_t>(9 * p.row + p.column)};
        break;
    }
  }
  return {};
}

// The units to name when changes have no pattern to explain them; a step that searched cells gets
// no unit.
UnitRef FamilyOf(StepUnits units, CubeView view) {
  const bool columns = view == CubeView::kAsIs;
  switch (units) {
    case StepUnits::kLines:
      return {columns ? UnitKind::kColumns : UnitKind::kRows, 0};
    case StepUnits::kBoxes:
      return {UnitKind::kBoxes, 0};
    case StepUnits::kLinesAndBoxes:
      return {columns ? UnitKind::kColumnsAndBoxes : UnitKind::kRowsAndBoxes, 0};
    case StepUnits::kCells:
      break;
  }
  return {};
}

// The real cell the view shows at (r, c): ViewCell's inverse.
Cell RealCellAt(CubeView view, int r, int c) {
  switch (view) {
    case CubeView::kTransposed:
      return {c, r};
    case CubeView::kQuarterTurn:
      return {8 - c, r};
    case CubeView::kAsIs:
      break;
  }
  return {r, c};
}
// The view's cell (1, 2) shows the real cell (8 - 2, 1) = (6, 1), and ViewCell must lead from
// there back to (1, 8 - 6) = (1, 2).
static_assert(ViewCell(CubeView::kQuarterTurn, 8 - 2, 1).row == 1);
static_assert(ViewCell(CubeView::kQuarterTurn, 8 - 2, 1).column == 2);

}  // namespace

UnitRef RealUnit(CubeView view, const PatternUnit& unit) {
  const int i = unit.index;
  if (unit.kind == PatternUnitKind::kBox) {
    // A turn or transposition carries whole boxes onto whole boxes, so one cell is enough to find
    // the real one. In the quarter turn box 0 has its centre (1, 1) on the real cell (7, 1), which
    // is box 6.
    const Cell centre = RealCellAt(view, 3 * (i / 3) + 1, 3 * (i % 3) + 1);
    return {UnitKind::kBox, static_cast<int8_t>(BoxOf(centre.row, centre.column))};
  }
  const bool column = unit.kind == PatternUnitKind::kColumn;
  // Two cells of a line tell which way it runs on the real board. In the quarter turn, column 0
  // gives the real cells (8, 0) and (8, 1): their columns differ, so it is row 8.
  const Cell a = column ? RealCellAt(view, 0, i) : RealCellAt(view, i, 0);
  const Cell b = column ? RealCellAt(view, 1, i) : RealCellAt(view, i, 1);
  if (a.column == b.column) return {UnitKind::kColumn, static_cast<int8_t>(a.column)};
  return {UnitKind::kRow, static_cast<int8_t>(a.row)};
}

int8_t RealCell(CubeView view, int index) {
  const Cell at = RealCellAt(view, index / 9, index % 9);
  return static_cast<int8_t>(at.row * 9 + at.column);
}

CandidateCube RealOrientation(const CandidateCube& cube, CubeView view) {
  if (view == CubeView::kAsIs) return cube;
  CandidateCube real;
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      // Walks the real cells and fetches each from where the view shows it, hence ViewCell and not
      // its inverse.
      const Cell at = ViewCell(view, r, c);
      real.assigned[r][c] = cube.assigned[at.row][at.column];
      real.mask[r][c] = cube.mask[at.row][at.column];
    }
  }
  return real;
}

// Changes leaves out the clearings that follow from a placement, so replaying a path depends on
// PlaceDigit to make them again.
void ApplyChange(CandidateCube& cube, const PathChange& change) {
  if (change.placed) {
    PlaceDigit(cube, change.digit, change.row, change.column);
  } else {
    ClearFlag(cube, change.digit, change.row, change.column);
  }
}

// With 5 placed at r1c1, the loss of 3 at r1c1 and of 5 at r1c9 is implied, but the loss of 3 at
// r1c9 is not. Loss of the placed digit's own flag in its cell is not implied either.
bool ImpliedByPlacement(const PathChange& placed, int digit, int r, int c) {
  if (placed.row == r && placed.column == c) return digit != placed.digit;
  if (digit != placed.digit) return false;
  return placed.row == r || placed.column == c || BoxOf(placed.row, placed.column) == BoxOf(r, c);
}

// The cube must lie as it is, since it is stored unturned as the baseline for the first
// comparison.
void PathRecorder::Start(const CandidateCube& cube) {
  seen_ = cube;
  view_ = CubeView::kAsIs;
}

// Has to come before the steps of the pass, because NewFinding copies the pass number and level
// held at that moment.
void PathRecorder::BeginPass(int level) {
  ++pass_;
  level_ = static_cast<int16_t>(level);
  path_.passLevels.push_back(level_);
}

// The placements since the last look, then the clearings they do not imply.
std::vector<PathChange> PathRecorder::Changes(const CandidateCube& cube) {
  const CandidateCube now = RealOrientation(cube, view_);
  std::vector<PathChange> placed;
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      if (now.assigned[r][c] != seen_.assigned[r][c] && now.assigned[r][c] != 0) {
        placed.push_back({static_cast<int8_t>(now.assigned[r][c]), static_cast<int8_t>(r),
                          static_cast<int8_t>(c), true});
      }
    }
  }
  std::vector<PathChange> changes = placed;
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      const Mask gone = static_cast<Mask>(seen_.mask[r][c] & ~now.mask[r][c]);
      for (int d = 1; d <= 9; ++d) {
        if ((gone & DigitBit(d)) == 0) continue;
        bool implied = false;
        for (const PathChange& p : placed) implied = implied || ImpliedByPlacement(p, d, r, c);
        if (!implied)
          changes.push_back(
              {static_cast<int8_t>(d), static_cast<int8_t>(r), static_cast<int8_t>(c), false});
      }
    }
  }
  // Moving the baseline forward makes each change come out once: a second call on the same cube
  // returns nothing.
  seen_ = now;
  return changes;
}

// A clearing goes to the first pattern that claims it, otherwise to the current pattern;
// with no pattern at all it is kept for the step's own finding.
void PathRecorder::Attribute(const std::vector<PathChange>& changes) {
  for (const PathChange& change : changes) {
    // Cell and digit in one number, built the same way as the claimed keys in Found: digit 7 at
    // row 2, column 4 gives 22 * 10 + 7 = 227. The largest, 809, fits int16_t.
    const int16_t key = static_cast<int16_t>((change.row * 9 + change.column) * 10 + change.digit);
    // Found closes the current pattern before it opens another, so the list holds one entry at
    // most.
    Open* owner = current_.empty() ? nullptr : &current_.front();
    for (Open& open : claiming_) {
      bool claims = false;
      for (const int16_t k : open.claimed) claims = claims || (k == key && !change.placed);
      if (claims) {
        owner = &open;
        break;
      }
    }
    if (owner == nullptr) {
      unclaimed_.push_back(change);
    } else {
      owner->finding.changes.push_back(change);
    }
  }
}

namespace {

// The findings of one closed pattern: itself, or one per digit when each digit is a
// pattern of its own; none where it changed nothing.
void Close(PathFinding finding, bool byDigit, std::vector<PathFinding>& out) {
  if (finding.changes.empty()) return;
  if (!byDigit) {
    out.push_back(std::move(finding));
    return;
  }
  // With digits 2 and 7 and clearings of 7 alone, only a finding for 7 comes out.
  for (int d = 1; d <= 9; ++d) {
    if ((finding.digits & DigitBit(d)) == 0) continue;
    PathFinding one = finding;
    one.digits = DigitBit(d);
    one.changes.clear();
    for (const PathChange& change : finding.changes) {
      if (change.digit == d) one.changes.push_back(change);
    }
    if (!one.changes.empty()) out.push_back(std::move(one));
  }
}

}  // namespace

PathFinding PathRecorder::NewFinding(PassRule rule, UnitRef unit) const {
  PathFinding finding;
  finding.pass = pass_;
  finding.level = level_;
  finding.rule = rule;
  finding.unit = unit;
  return finding;
}

// Closed findings wait in step_ and not in the path, because their rule is known only when
// AfterStep arrives.
void PathRecorder::CloseCurrent() {
  for (Open& open : current_) Close(std::move(open.finding), open.byDigit, step_);
  current_.clear();
}

void PathRecorder::Found(const Pattern& pattern, const CandidateCube& cube) {
  // A pattern is reported before its own clearings, so whatever changed up to now belongs to
  // earlier ones. This has to run before the new pattern is opened, or it would be credited with
  // their changes.
  Attribute(Changes(cube));
  Open open;
  // kEntry only holds the place until AfterStep writes the real rule.
  open.finding = NewFinding(PassRule::kEntry, {});
  PathFinding& f = open.finding;
  f.digits = pattern.digits;
  f.chainUse = pattern.chainUse;
  for (int i = 0; i < pattern.baseCount; ++i) f.base.push_back(RealUnit(view_, pattern.base[i]));
  for (int i = 0; i < pattern.coverCount; ++i) f.cover.push_back(RealUnit(view_, pattern.cover[i]));
  for (int i = 0; i < pattern.cellCount; ++i) f.cells.push_back(RealCell(view_, pattern.cells[i]));
  for (int i = 0; i < pattern.finCount; ++i) f.fins.push_back(RealCell(view_, pattern.fins[i]));
  open.byDigit = pattern.byDigit;
  // A claiming pattern stays open until the step ends, since its clearings come only then, and it
  // leaves the current pattern in place.
  if (pattern.claimedCount > 0) {
    for (int i = 0; i < pattern.claimedCount; ++i) {
      for (int d = 1; d <= 9; ++d) {
        if ((pattern.digits & DigitBit(d)) != 0)
          open.claimed.push_back(
              static_cast<int16_t>(RealCell(view_, pattern.claimed[i]) * 10 + d));
      }
    }
    claiming_.push_back(std::move(open));
    return;
  }
  CloseCurrent();
  current_.push_back(std::move(open));
}

void PathRecorder::AfterStep(PassRule rule, StepUnits units, const CandidateCube& cube) {
  if (IsSinglesStep(rule)) {
    std::vector<PathChange> placed;
    PathFinding rest = NewFinding(rule, FamilyOf(units, view_));
    // Changes overwrites seen_, so the cube from before the step must be copied first; AddSingles
    // replays the placements on it.
    const CandidateCube before = seen_;
    for (const PathChange& change : Changes(cube)) {
      (change.placed ? placed : rest.changes).push_back(change);
    }
    AddSingles(before, rule, units, placed);
    if (!rest.changes.empty()) Add(std::move(rest));
    return;
  }
  // The last pattern's clearings have had no later Found to collect them, so they are picked up
  // here before it is closed.
  Attribute(Changes(cube));
  CloseCurrent();
  for (Open& open : claiming_) Close(std::move(open.finding), open.byDigit, step_);
  claiming_.clear();
  // What no pattern accounts for becomes one finding of its own, after those of the patterns.
  if (!unclaimed_.empty()) {
    PathFinding rest = NewFinding(rule, FamilyOf(units, view_));
    rest.changes = std::move(unclaimed_);
    step_.push_back(std::move(rest));
  }
  unclaimed_.clear();
  for (PathFinding& finding : step_) {
    finding.rule = rule;
    Add(std::move(finding));
  }
  step_.clear();
}

// Each placement is named after the unit in which it is a single. Where the step placed at
// once, a single may only have arisen from an earlier placement of the same step: such
// placements are named once the ones before them are made.
void PathRecorder::AddSingles(const CandidateCube& before, PassRule rule, StepUnits units,
                              const std::vector<PathChange>& placed) {
  const SingleOrder order = OrderFor(units, view_);
  CandidateCube working = before;
  std::vector<bool> named(placed.size(), false);
  // Each round names the placements that are singles of the working cube and then makes them,
  // which may turn others into singles. A round that names none ends the loop.
  for (bool progress = true; progress;) {
    progress = false;
    std::vector<size_t> round;
    for (size_t i = 0; i < placed.size(); ++i) {
      if (named[i]) continue;
      const UnitRef unit = SingleUnit(working, placed[i], order);
      if (unit.kind == UnitKind::kNone) continue;
      // The unit decides the rule, so the rater's combined singles step is tallied as hidden or
      // naked singles.
      const PassRule kind =
          unit.kind == UnitKind::kCell ? PassRule::kNakedSingles : PassRule::kHiddenSingles;
      PathFinding single = NewFinding(kind, unit);
      single.digits = DigitBit(placed[i].digit);
      single.changes = {placed[i]};
      Add(std::move(single));
      round.push_back(i);
    }
    // Placed only after the whole scan, so that names within a round do not depend on the order of
    // the list.
    for (const size_t i : round) {
      named[i] = true;
      PlaceDigit(working, placed[i].digit, placed[i].row, placed[i].column);
      progress = true;
    }
  }
  // Placements that never became singles are still recorded, under the step's own rule and without
  // a unit, so the path loses none.
  for (size_t i = 0; i < placed.size(); ++i) {
    if (named[i]) continue;
    PathFinding single = NewFinding(rule, {});
    single.digits = DigitBit(placed[i].digit);
    single.changes = {placed[i]};
    Add(std::move(single));
  }
}

void PathRecorder::Add(PathFinding finding) {
  TechniqueProfile& profile = path_.profile;
  RuleTally& tally = profile.tally[static_cast<size_t>(finding.rule)];
  for (const PathChange& change : finding.changes) {
    ++(change.placed ? tally.placements : tally.clearings);
  }
  // Compares by the order of PassRule: naked singles after pointing leave pointing as the hardest.
  // The first finding sets the value whatever it held before.
  if (!profile.anyChange || finding.rule > profile.hardest) profile.hardest = finding.rule;
  profile.anyChange = true;
  path_.findings.push_back(std::move(finding));
}

}  // namespace grid
