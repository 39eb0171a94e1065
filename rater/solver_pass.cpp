#include "rater/solver_pass.hpp"

#include "rules/colouring.hpp"
#include "rules/fish.hpp"
#include "rules/locked_candidates.hpp"
#include "rules/open_counts.hpp"
#include "rules/pass_observer.hpp"
#include "rules/singles.hpp"
#include "rules/subsets.hpp"
#include "rules/wings.hpp"

namespace grid {

namespace {

// The line rules of one orientation round; the cube lies so that its columns are the
// round's base lines.
void LineRound(CandidateCube& cube, int level, PassObserver* seen) {
  const LineOpenCounts open = CountLineOpen(cube);
  const int busy = open.busyLines;

  Pointing(cube);
  ObserveStep(seen, PassRule::kPointing, StepUnits::kLines, cube);
  Claiming(cube);
  ObserveStep(seen, PassRule::kClaiming, StepUnits::kLines, cube);
  if (level == 2) {
    SubsetsInLines(cube, kHiddenPair, open.line);
    ObserveStep(seen, PassRule::kHiddenPair, StepUnits::kLines, cube);
    SubsetsInLines(cube, kNakedPair, open.line);
    ObserveStep(seen, PassRule::kNakedPair, StepUnits::kLines, cube);
  }
  if (level == 3 && busy > 3) {
    PlainFish(cube, 2);  // the plain X-wing runs at level 3 only
    ObserveStep(seen, PassRule::kXWing, StepUnits::kLines, cube);
  }
  if (level >= 3) {
    SubsetsInLines(cube, kHiddenTriple, open.line);
    ObserveStep(seen, PassRule::kHiddenTriple, StepUnits::kLines, cube);
    SubsetsInLines(cube, kNakedTriple, open.line);
    ObserveStep(seen, PassRule::kNakedTriple, StepUnits::kLines, cube);
    SubsetsInLines(cube, kHiddenQuad, open.line);
    ObserveStep(seen, PassRule::kHiddenQuad, StepUnits::kLines, cube);
    SubsetsInLines(cube, kNakedQuad, open.line);
    ObserveStep(seen, PassRule::kNakedQuad, StepUnits::kLines, cube);
    XYWing(cube);
    ObserveStep(seen, PassRule::kXYWing, StepUnits::kCells, cube);
    XYZWing(cube);
    ObserveStep(seen, PassRule::kXYZWing, StepUnits::kCells, cube);
  }
  if (level >= 4) {
    if (busy > 3) {
      FinnedFish(cube, 2);
      ObserveStep(seen, PassRule::kFinnedXWing, StepUnits::kLines, cube);
    }
    if (busy > 5) {
      FinnedFish(cube, 3);
      ObserveStep(seen, PassRule::kFinnedSwordfish, StepUnits::kLines, cube);
    }
    if (busy > 7) {
      FinnedFish(cube, 4);
      ObserveStep(seen, PassRule::kFinnedJellyfish, StepUnits::kLines, cube);
    }
  }
}

}  // namespace

void SolverPass(CandidateCube& cube, int level, int16_t& stepCount, PassObserver* seen) {
  // 1. Singles, at every level: the only placements of the pass.
  SinglesStep(cube, stepCount);
  ObserveStep(seen, PassRule::kSingles, StepUnits::kLinesAndBoxes, cube);
  if (level < 2) return;

  // 2. Round 1 on the cube as it lies (base lines = columns), round 2 on the transposed
  //    cube (base lines = rows). No rule reads the Grid, so only the cube is turned.
  LineRound(cube, level, seen);
  Transpose(cube);
  ObserveTurn(seen, CubeView::kTransposed);
  LineRound(cube, level, seen);
  Transpose(cube);
  ObserveTurn(seen, CubeView::kAsIs);

  // 3.-5. Box subsets.
  const BoxOpenCounts open = CountBoxOpen(cube);
  if (level == 2) {
    SubsetsInBoxes(cube, kHiddenPair, open.box);
    ObserveStep(seen, PassRule::kHiddenPair, StepUnits::kBoxes, cube);
    SubsetsInBoxes(cube, kNakedPair, open.box);
    ObserveStep(seen, PassRule::kNakedPair, StepUnits::kBoxes, cube);
  }
  if (level >= 3) {
    SubsetsInBoxes(cube, kHiddenTriple, open.box);
    ObserveStep(seen, PassRule::kHiddenTriple, StepUnits::kBoxes, cube);
    SubsetsInBoxes(cube, kNakedTriple, open.box);
    ObserveStep(seen, PassRule::kNakedTriple, StepUnits::kBoxes, cube);
    SubsetsInBoxes(cube, kHiddenQuad, open.box);
    ObserveStep(seen, PassRule::kHiddenQuad, StepUnits::kBoxes, cube);
    SubsetsInBoxes(cube, kNakedQuad, open.box);
    ObserveStep(seen, PassRule::kNakedQuad, StepUnits::kBoxes, cube);
  }

  // 6. Colouring.
  if (level >= 4) {
    Colouring(cube);
    ObserveStep(seen, PassRule::kColouring, StepUnits::kCells, cube);
  }
}

}  // namespace grid
