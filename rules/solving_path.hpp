#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/model.hpp"
#include "rules/pass_observer.hpp"

namespace grid {

// One digit placed in a cell (as PlaceDigit places it: the digit leaves the cell's peers,
// the other digits leave the cell) or one candidate cleared; real rows and columns 0..8.
struct PathChange {
  int8_t digit;
  int8_t row;
  int8_t column;
  bool placed;
};
// "r3c5=7" for a placement, "r1c2<>4" for a clearing (rows and columns from 1).
std::string ChangeText(const PathChange& change);

// What a finding rests on. A single rests on its unit or cell; any other finding on the
// kind of unit its step searched in the orientation it ran in ("columns", "rows and
// boxes"), since a step's changes are seen together, not pattern by pattern.
enum class UnitKind : uint8_t {
  kNone,
  kCell,
  kColumn,
  kRow,
  kBox,
  kColumns,
  kRows,
  kBoxes,
  kColumnsAndBoxes,
  kRowsAndBoxes
};
struct UnitRef {
  UnitKind kind = UnitKind::kNone;
  int8_t index = 0;  // the cell's row * 9 + column, or the column, row or box (row-wise)
};
// "box 5", "column 3", "row 2", "r4c6", "columns", "rows and boxes"; empty for none.
std::string UnitText(const UnitRef& unit);

struct PathFinding {
  int16_t pass = 0;   // counted from 1 over the whole rating
  int16_t level = 0;  // the TechniqueLevel the pass ran at
  PassRule rule = PassRule::kSingles;
  UnitRef unit;
  // Placements first, then the clearings the placements do not imply.
  std::vector<PathChange> changes;
};

struct RuleTally {
  int placements = 0;
  int clearings = 0;
};
struct TechniqueProfile {
  std::array<RuleTally, kPassRuleCount> tally{};  // indexed by PassRule
  bool anyChange = false;
  PassRule hardest = PassRule::kSingles;  // the last PassRule with a change, if any
  int finishedLevel = 0;                  // the level the puzzle came out solved at; 0 never
};

struct SolvingPath {
  std::vector<int16_t> passLevels;  // the level of each pass, pass 1 first
  std::vector<PathFinding> findings;
  TechniqueProfile profile;
};

// Watches the passes of one rating: after each step it compares the cube (read in the real
// orientation) with what it saw last and appends what changed, attributed to the step's
// rule. The caller says where the rating starts and when a pass begins.
class PathRecorder : public PassObserver {
 public:
  explicit PathRecorder(SolvingPath& path) : path_(path) {}
  // The cube the first pass will see (the givens applied).
  void Start(const CandidateCube& cube);
  void BeginPass(int level);
  void AfterStep(PassRule rule, StepUnits units, const CandidateCube& cube) override;
  void Turned(CubeView view) override { view_ = view; }

 private:
  void AddSingles(PassRule rule, StepUnits units, const std::vector<PathChange>& placed);
  void Add(PathFinding finding);

  SolvingPath& path_;
  CandidateCube seen_;
  CubeView view_ = CubeView::kAsIs;
  int16_t pass_ = 0;
  int16_t level_ = 0;
};

// Applies one change to the cube: PlaceDigit for a placement, a cleared flag otherwise.
void ApplyChange(CandidateCube& cube, const PathChange& change);

// Reads the cube as the real board when it lies in `view`.
CandidateCube RealOrientation(const CandidateCube& cube, CubeView view);

// Whether clearing `digit` at (r, c) follows from placing `placed` (same cell, or the same
// digit in a peer).
bool ImpliedByPlacement(const PathChange& placed, int digit, int r, int c);

}  // namespace grid
