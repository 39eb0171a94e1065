#include "generator/generator_pass.hpp"

#include "rules/fish.hpp"
#include "rules/locked_candidates.hpp"
#include "rules/open_counts.hpp"
#include "rules/pass_observer.hpp"
#include "rules/singles.hpp"
#include "rules/subsets.hpp"

namespace grid {

namespace {

// Every cell holds exactly one flag and every unit each digit once. No rule can clear a
// flag in such a cube, so the rest of the pass would change nothing.
bool IsCompleteAndValid(const CandidateCube& cube) {
  for (int i = 0; i < 9; ++i) {
    Mask row = 0;
    Mask column = 0;
    Mask box = 0;
    for (int k = 0; k < 9; ++k) {
      const Cell cell = BoxCell(i, k);
      const Mask inRow = cube.mask[i][k];
      const Mask inColumn = cube.mask[k][i];
      const Mask inBox = cube.mask[cell.row][cell.column];
      if (MaskCount(inRow) != 1) return false;
      row = static_cast<Mask>(row | inRow);
      column = static_cast<Mask>(column | inColumn);
      box = static_cast<Mask>(box | inBox);
    }
    if (row != kAllDigits || column != kAllDigits || box != kAllDigits) return false;
  }
  return true;
}

// Subsets and fish over the base lines of one orientation (the cube's columns as it
// lies), gated by that orientation's open counts.
void LineRules(CandidateCube& cube, int level, PassObserver* seen) {
  const LineOpenCounts open = CountLineOpen(cube);
  SubsetsInLines(cube, kHiddenPair, open.line);
  ObserveStep(seen, PassRule::kHiddenPair, StepUnits::kLines, cube);
  SubsetsInLines(cube, kNakedPair, open.line);
  ObserveStep(seen, PassRule::kNakedPair, StepUnits::kLines, cube);
  if (open.busyLines > 3) {
    PlainFish(cube, 2);
    ObserveStep(seen, PassRule::kXWing, StepUnits::kLines, cube);
  }
  if (level > 3) {
    SubsetsInLines(cube, kHiddenTriple, open.line);
    ObserveStep(seen, PassRule::kHiddenTriple, StepUnits::kLines, cube);
    SubsetsInLines(cube, kNakedTriple, open.line);
    ObserveStep(seen, PassRule::kNakedTriple, StepUnits::kLines, cube);
    if (open.busyLines > 5) {
      PlainFish(cube, 3);
      ObserveStep(seen, PassRule::kSwordfish, StepUnits::kLines, cube);
    }
  }
  if (level > 4) {
    SubsetsInLines(cube, kHiddenQuad, open.line);
    ObserveStep(seen, PassRule::kHiddenQuad, StepUnits::kLines, cube);
    SubsetsInLines(cube, kNakedQuad, open.line);
    ObserveStep(seen, PassRule::kNakedQuad, StepUnits::kLines, cube);
    if (open.busyLines > 7) {
      PlainFish(cube, 4);
      ObserveStep(seen, PassRule::kJellyfish, StepUnits::kLines, cube);
    }
  }
}

}  // namespace

void GeneratorPass(CandidateCube& cube, int level, bool fillPhase, PassObserver* seen) {
  // 1. Singles, each placed the moment it is found.
  GeneratorSingles(cube);
  ObserveStep(seen, PassRule::kHiddenSingles, StepUnits::kLinesAndBoxes, cube);
  // 2. While filling, singles only.
  if (fillPhase || level <= 1) return;
  if (IsCompleteAndValid(cube)) return;

  // 3.-4. Pointing and claiming, columns then rows (the row orientation on the transposed
  //       cube). Both orientations run before any subset: the subsets of the column
  //       orientation see the rows' locked candidates already cleared.
  Pointing(cube);
  ObserveStep(seen, PassRule::kPointing, StepUnits::kLines, cube);
  Claiming(cube);
  ObserveStep(seen, PassRule::kClaiming, StepUnits::kLines, cube);
  Transpose(cube);
  ObserveTurn(seen, CubeView::kTransposed);
  Pointing(cube);
  ObserveStep(seen, PassRule::kPointing, StepUnits::kLines, cube);
  Claiming(cube);
  ObserveStep(seen, PassRule::kClaiming, StepUnits::kLines, cube);
  Transpose(cube);
  ObserveTurn(seen, CubeView::kAsIs);
  if (level <= 2) return;

  // 5.-6. Subsets and fish, columns as base lines, then rows. Each orientation counts its
  //       own open lines; plane 0 does not change after step 1, so the counts taken here
  //       equal those taken before pointing.
  LineRules(cube, level, seen);
  Transpose(cube);
  ObserveTurn(seen, CubeView::kTransposed);
  LineRules(cube, level, seen);
  Transpose(cube);
  ObserveTurn(seen, CubeView::kAsIs);

  // 7. Box subsets, boxes in column-wise box order.
  const BoxOpenCounts open = CountBoxOpen(cube);
  SubsetsInBoxes(cube, kHiddenPair, open.box);
  ObserveStep(seen, PassRule::kHiddenPair, StepUnits::kBoxes, cube);
  SubsetsInBoxes(cube, kNakedPair, open.box);
  ObserveStep(seen, PassRule::kNakedPair, StepUnits::kBoxes, cube);
  if (level > 3) {
    SubsetsInBoxes(cube, kHiddenTriple, open.box);
    ObserveStep(seen, PassRule::kHiddenTriple, StepUnits::kBoxes, cube);
    SubsetsInBoxes(cube, kNakedTriple, open.box);
    ObserveStep(seen, PassRule::kNakedTriple, StepUnits::kBoxes, cube);
  }
  if (level > 4) {
    SubsetsInBoxes(cube, kHiddenQuad, open.box);
    ObserveStep(seen, PassRule::kHiddenQuad, StepUnits::kBoxes, cube);
    SubsetsInBoxes(cube, kNakedQuad, open.box);
    ObserveStep(seen, PassRule::kNakedQuad, StepUnits::kBoxes, cube);
  }
}

}  // namespace grid
