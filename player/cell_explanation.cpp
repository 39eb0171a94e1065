#include "player/cell_explanation.hpp"

#include "player/player_pass.hpp"
#include "rules/pattern_witness.hpp"
#include "rules/propagate.hpp"

namespace grid {

namespace {

// Follows one cell through the passes: at every pattern a rule reports and after every
// step, the flags the cell has lost since the last look are put down to the pattern
// before (what the chain step used, too) and to the step's rule, and so is its placement.
class CellWatch : public PassObserver {
 public:
  CellWatch(CellExplanation& out, int row, int column) : out_(out), row_(row), column_(column) {}

  void Look(const CandidateCube& cube) {
    const Cell at = ViewCell(view_, row_, column_);
    const Mask now = cube.mask[at.row][at.column];
    const int known = cube.assigned[at.row][at.column];
    for (int d = 1; d <= 9; ++d) {
      DigitHistory& history = out_.digit[static_cast<size_t>(d)];
      // Only the first clearing counts; a contradictory cube can lose a flag twice.
      if ((seen_ & ~now & DigitBit(d)) != 0 && history.fate == DigitFate::kCandidate) {
        history = {DigitFate::kCleared, PassRule::kEntry, chainUse_};
        unnamed_ = static_cast<Mask>(unnamed_ | DigitBit(d));
      }
    }
    if (known != 0 && known != placed_) {
      out_.digit[static_cast<size_t>(known)] = {DigitFate::kPlaced, PassRule::kEntry, 0};
      unnamed_ = static_cast<Mask>(unnamed_ | DigitBit(known));
      placed_ = known;
    }
    seen_ = now;
  }
  // The digits seen to go since the last step are put down to `rule`.
  void Name(PassRule rule) {
    for (int d = 1; d <= 9; ++d) {
      if ((unnamed_ & DigitBit(d)) != 0) out_.digit[static_cast<size_t>(d)].rule = rule;
    }
    unnamed_ = 0;
    chainUse_ = 0;
  }
  void Found(const Pattern& pattern, const CandidateCube& cube) override {
    Look(cube);
    chainUse_ = pattern.chainUse;
  }
  void AfterStep(PassRule rule, StepUnits, const CandidateCube& cube) override {
    Look(cube);
    Name(rule);
  }
  void Turned(CubeView view) override { view_ = view; }

 private:
  CellExplanation& out_;
  int row_;
  int column_;
  CubeView view_ = CubeView::kAsIs;
  Mask seen_ = kAllDigits;
  int placed_ = 0;
  Mask unnamed_ = 0;
  uint8_t chainUse_ = 0;
};

}  // namespace

CellExplanation ExplainCell(const Grid& grid, const TechniqueSwitches& switches, int row,
                            int column) {
  CheckIndex(row, 9);
  CheckIndex(column, 9);
  CellExplanation out;
  CellWatch watch(out, row, column);
  // The steps of RecomputeCandidates: the entries placed, then passes until the total holds.
  ApplyGivens(grid, out.cube);
  watch.Look(out.cube);
  watch.Name(PassRule::kEntry);
  int16_t total = 729;
  Propagate(out.cube, total, [&](CandidateCube& c) { PlayerSolverPass(c, switches, &watch); });
  return out;
}

}  // namespace grid
