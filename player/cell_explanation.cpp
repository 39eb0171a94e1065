#include "player/cell_explanation.hpp"

#include "player/player_pass.hpp"
#include "rules/propagate.hpp"

namespace grid {

namespace {

// Follows one cell through the passes: after every step, the flags the cell has lost since
// the last look are put down to that step's rule, and so is its placement.
class CellWatch : public PassObserver {
 public:
  CellWatch(CellExplanation& out, int row, int column) : out_(out), row_(row), column_(column) {}

  void Look(PassRule rule, const CandidateCube& cube) {
    const Cell at = ViewCell(view_, row_, column_);
    const Mask now = cube.mask[at.row][at.column];
    const int known = cube.assigned[at.row][at.column];
    for (int d = 1; d <= 9; ++d) {
      DigitHistory& history = out_.digit[static_cast<size_t>(d)];
      // Only the first clearing counts; a contradictory cube can lose a flag twice.
      if ((seen_ & ~now & DigitBit(d)) != 0 && history.fate == DigitFate::kCandidate)
        history = {DigitFate::kCleared, rule};
    }
    if (known != 0 && known != placed_) {
      out_.digit[static_cast<size_t>(known)] = {DigitFate::kPlaced, rule};
      placed_ = known;
    }
    seen_ = now;
  }
  void AfterStep(PassRule rule, StepUnits, const CandidateCube& cube) override { Look(rule, cube); }
  void Turned(CubeView view) override { view_ = view; }

 private:
  CellExplanation& out_;
  int row_;
  int column_;
  CubeView view_ = CubeView::kAsIs;
  Mask seen_ = kAllDigits;
  int placed_ = 0;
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
  watch.Look(PassRule::kEntry, out.cube);
  int16_t total = 729;
  Propagate(out.cube, total, [&](CandidateCube& c) { PlayerSolverPass(c, switches, &watch); });
  return out;
}

}  // namespace grid
