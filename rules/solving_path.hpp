#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/model.hpp"
#include "rules/pass_observer.hpp"
#include "rules/pattern_witness.hpp"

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

// A unit or cell of the board. A single rests on its unit or cell; the other findings on
// the units and cells of their pattern. The plural kinds name the units a step searched,
// for clearings no pattern was told for (no rule makes any today).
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

// One finding: a single's placement, or one pattern with the clearings it made, on the
// real board. What the pattern rests on, by the fields of Pattern: its digits; the units
// it rests on (`base`) and those it clears in (`cover`); its cells (a subset's cells, a
// wing's pivot and pincers, a chain's cells or start) and a finned fish's fins.
struct PathFinding {
  int16_t pass = 0;   // counted from 1 over the whole rating
  int16_t level = 0;  // the TechniqueLevel the pass ran at
  PassRule rule = PassRule::kSingles;
  UnitRef unit;  // a single's unit or cell; the searched units for clearings of no pattern
  Mask digits = 0;
  std::vector<UnitRef> base;
  std::vector<UnitRef> cover;
  std::vector<int8_t> cells;  // row * 9 + column
  std::vector<int8_t> fins;
  uint8_t chainUse = 0;  // the player's chain step: ChainUse bits
  // Placements first, then the clearings the placements do not imply.
  std::vector<PathChange> changes;
};

// What the finding rests on, as its line names it after the rule: "in box 5" or "at r4c6"
// for a single, "5 in box 4 / column 3" for pointing, "3,7 in column 2 at r1c2,r5c2" for a
// subset, "5 in columns 3,8 / rows 2,7" for a fish (finned: "... fins r1c3"), "2 pivot
// r5c3 pincers r1c3,r5c7" for a wing, "4,5 on r1c2,r3c2" for colouring, "4 from r2c3" for
// the player's chains; empty when it rests on nothing named.
std::string RestsOnText(const PathFinding& finding);
// "3,7"; "1,3" joined by commas; empty for none.
std::string DigitsText(Mask digits);
// "r1c2".
std::string CellText(int index);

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

// Watches the passes of one rating: at each pattern a rule reports and after each step it
// compares the cube (read in the real orientation) with what it saw last; what changed
// since a pattern's report belongs to that pattern, and a pattern that changed nothing
// makes no finding. Singles are named after the unit they are single in. The caller says
// where the rating starts and when a pass begins.
class PathRecorder : public PassObserver {
 public:
  explicit PathRecorder(SolvingPath& path) : path_(path) {}
  // The cube the first pass will see (the givens applied).
  void Start(const CandidateCube& cube);
  void BeginPass(int level);
  void AfterStep(PassRule rule, StepUnits units, const CandidateCube& cube) override;
  void Turned(CubeView view) override { view_ = view; }
  void Found(const Pattern& pattern, const CandidateCube& cube) override;

 private:
  struct Open {
    PathFinding finding;
    bool byDigit = false;
    std::vector<int16_t> claimed;  // (row * 9 + column) * 10 + digit
  };
  PathFinding NewFinding(PassRule rule, UnitRef unit) const;
  std::vector<PathChange> Changes(const CandidateCube& cube);
  void Attribute(const std::vector<PathChange>& changes);
  void CloseCurrent();
  // `before`: the cube (real orientation) as the step found it.
  void AddSingles(const CandidateCube& before, PassRule rule, StepUnits units,
                  const std::vector<PathChange>& placed);
  void Add(PathFinding finding);

  SolvingPath& path_;
  CandidateCube seen_;
  CubeView view_ = CubeView::kAsIs;
  int16_t pass_ = 0;
  int16_t level_ = 0;
  // The step's findings so far (their rule is set when the step ends), the pattern whose
  // clearings come now, and the patterns that claim clearings the step makes at its end.
  std::vector<PathFinding> step_;
  std::vector<Open> current_;  // none or one
  std::vector<Open> claiming_;
  std::vector<PathChange> unclaimed_;
};

// Applies one change to the cube: PlaceDigit for a placement, a cleared flag otherwise.
void ApplyChange(CandidateCube& cube, const PathChange& change);

// The real unit shown as `unit` of the view, and the real cell shown at view cell `index`.
UnitRef RealUnit(CubeView view, const PatternUnit& unit);
int8_t RealCell(CubeView view, int index);

// Reads the cube as the real board when it lies in `view`.
CandidateCube RealOrientation(const CandidateCube& cube, CubeView view);

// Whether clearing `digit` at (r, c) follows from placing `placed` (same cell, or the same
// digit in a peer).
bool ImpliedByPlacement(const PathChange& placed, int digit, int r, int c);

}  // namespace grid
