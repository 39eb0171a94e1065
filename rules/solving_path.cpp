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
        if (cube.mask[p.row][p.column] == bit)
          return {UnitKind::kCell, static_cast<int8_t>(9 * p.row + p.column)};
        break;
    }
  }
  return {};
}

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

// Texts are built by appending: "r" + std::to_string(...) trips a false alarm of g++ 12 at
// -O3.
std::string CellText(int r, int c) {
  std::string text = "r";
  text += std::to_string(r + 1);
  text += 'c';
  text += std::to_string(c + 1);
  return text;
}

std::string Named(const char* word, int index) {
  std::string text = word;
  text += std::to_string(index + 1);
  return text;
}

}  // namespace

std::string ChangeText(const PathChange& change) {
  std::string text = CellText(change.row, change.column);
  text += change.placed ? "=" : "<>";
  text += std::to_string(change.digit);
  return text;
}

std::string UnitText(const UnitRef& unit) {
  switch (unit.kind) {
    case UnitKind::kCell:
      return CellText(unit.index / 9, unit.index % 9);
    case UnitKind::kColumn:
      return Named("column ", unit.index);
    case UnitKind::kRow:
      return Named("row ", unit.index);
    case UnitKind::kBox:
      return Named("box ", unit.index);
    case UnitKind::kColumns:
      return "columns";
    case UnitKind::kRows:
      return "rows";
    case UnitKind::kBoxes:
      return "boxes";
    case UnitKind::kColumnsAndBoxes:
      return "columns and boxes";
    case UnitKind::kRowsAndBoxes:
      return "rows and boxes";
    case UnitKind::kNone:
      break;
  }
  return "";
}

CandidateCube RealOrientation(const CandidateCube& cube, CubeView view) {
  if (view == CubeView::kAsIs) return cube;
  CandidateCube real;
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      const Cell at = ViewCell(view, r, c);
      real.assigned[r][c] = cube.assigned[at.row][at.column];
      real.mask[r][c] = cube.mask[at.row][at.column];
    }
  }
  return real;
}

void ApplyChange(CandidateCube& cube, const PathChange& change) {
  if (change.placed) {
    PlaceDigit(cube, change.digit, change.row, change.column);
  } else {
    ClearFlag(cube, change.digit, change.row, change.column);
  }
}

bool ImpliedByPlacement(const PathChange& placed, int digit, int r, int c) {
  if (placed.row == r && placed.column == c) return digit != placed.digit;
  if (digit != placed.digit) return false;
  return placed.row == r || placed.column == c || BoxOf(placed.row, placed.column) == BoxOf(r, c);
}

void PathRecorder::Start(const CandidateCube& cube) {
  seen_ = cube;
  view_ = CubeView::kAsIs;
}

void PathRecorder::BeginPass(int level) {
  ++pass_;
  level_ = static_cast<int16_t>(level);
  path_.passLevels.push_back(level_);
}

void PathRecorder::AfterStep(PassRule rule, StepUnits units, const CandidateCube& cube) {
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
  PathFinding rest{pass_, level_, rule, FamilyOf(units, view_), {}};
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      const Mask gone = static_cast<Mask>(seen_.mask[r][c] & ~now.mask[r][c]);
      for (int d = 1; d <= 9; ++d) {
        if ((gone & DigitBit(d)) == 0) continue;
        bool implied = false;
        for (const PathChange& p : placed) implied = implied || ImpliedByPlacement(p, d, r, c);
        if (!implied)
          rest.changes.push_back(
              {static_cast<int8_t>(d), static_cast<int8_t>(r), static_cast<int8_t>(c), false});
      }
    }
  }
  if (IsSinglesStep(rule)) {
    AddSingles(rule, units, placed);
  } else if (!placed.empty()) {
    // No other rule places; should one ever, its placements still belong to its finding.
    rest.changes.insert(rest.changes.begin(), placed.begin(), placed.end());
  }
  if (!rest.changes.empty()) Add(std::move(rest));
  seen_ = now;
}

// Each placement is named after the unit in which it is a single. Where the step placed at
// once, a single may only have arisen from an earlier placement of the same step: such
// placements are named once the ones before them are made.
void PathRecorder::AddSingles(PassRule rule, StepUnits units,
                              const std::vector<PathChange>& placed) {
  const SingleOrder order = OrderFor(units, view_);
  CandidateCube working = seen_;
  std::vector<bool> named(placed.size(), false);
  for (bool progress = true; progress;) {
    progress = false;
    std::vector<size_t> round;
    for (size_t i = 0; i < placed.size(); ++i) {
      if (named[i]) continue;
      const UnitRef unit = SingleUnit(working, placed[i], order);
      if (unit.kind == UnitKind::kNone) continue;
      const PassRule kind =
          unit.kind == UnitKind::kCell ? PassRule::kNakedSingles : PassRule::kHiddenSingles;
      Add({pass_, level_, kind, unit, {placed[i]}});
      round.push_back(i);
    }
    for (const size_t i : round) {
      named[i] = true;
      PlaceDigit(working, placed[i].digit, placed[i].row, placed[i].column);
      progress = true;
    }
  }
  for (size_t i = 0; i < placed.size(); ++i) {
    if (!named[i]) Add({pass_, level_, rule, {}, {placed[i]}});
  }
}

void PathRecorder::Add(PathFinding finding) {
  TechniqueProfile& profile = path_.profile;
  RuleTally& tally = profile.tally[static_cast<size_t>(finding.rule)];
  for (const PathChange& change : finding.changes) {
    ++(change.placed ? tally.placements : tally.clearings);
  }
  if (!profile.anyChange || finding.rule > profile.hardest) profile.hardest = finding.rule;
  profile.anyChange = true;
  path_.findings.push_back(std::move(finding));
}

}  // namespace grid
