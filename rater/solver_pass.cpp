#include "rater/solver_pass.hpp"

#include "rules/colouring.hpp"
#include "rules/fish.hpp"
#include "rules/locked_candidates.hpp"
#include "rules/open_counts.hpp"
#include "rules/singles.hpp"
#include "rules/subsets.hpp"
#include "rules/wings.hpp"

namespace grid {

namespace {

// The line rules of one orientation round; the cube lies so that its columns are the
// round's base lines.
void LineRound(CandidateCube& cube, RaterLevel level) {
  const LineOpenCounts open = CountLineOpen(cube);
  const int busy = open.busyLines;

  Pointing(cube);
  Claiming(cube);
  if (level == 2) {
    SubsetsInLines(cube, kHiddenPair, open.line);
    SubsetsInLines(cube, kNakedPair, open.line);
  }
  if (level == 3 && busy > 3) PlainFish(cube, 2);  // the plain X-wing runs at level 3 only
  if (level >= 3) {
    SubsetsInLines(cube, kHiddenTriple, open.line);
    SubsetsInLines(cube, kNakedTriple, open.line);
    SubsetsInLines(cube, kHiddenQuad, open.line);
    SubsetsInLines(cube, kNakedQuad, open.line);
    XYWing(cube);
    XYZWing(cube);
  }
  if (level >= 4) {
    if (busy > 3) FinnedFish(cube, 2);
    if (busy > 5) FinnedFish(cube, 3);
    if (busy > 7) FinnedFish(cube, 4);
  }
}

}  // namespace

void SolverPass(CandidateCube& cube, RaterLevel level, int16_t& stepCount,
                ColouringStep colouring) {
  // 1. Singles, at every level: the only placements of the pass.
  SinglesStep(cube, stepCount);
  if (level < 2) return;

  // 2. Round 1 on the cube as it lies (base lines = columns), round 2 on the transposed
  //    cube (base lines = rows). No rule reads the Grid, so only the cube is turned.
  LineRound(cube, level);
  Transpose(cube);
  LineRound(cube, level);
  Transpose(cube);

  // 3.-5. Box subsets.
  const BoxOpenCounts open = CountBoxOpen(cube);
  if (level == 2) {
    SubsetsInBoxes(cube, kHiddenPair, open.box);
    SubsetsInBoxes(cube, kNakedPair, open.box);
  }
  if (level >= 3) {
    SubsetsInBoxes(cube, kHiddenTriple, open.box);
    SubsetsInBoxes(cube, kNakedTriple, open.box);
    SubsetsInBoxes(cube, kHiddenQuad, open.box);
    SubsetsInBoxes(cube, kNakedQuad, open.box);
  }

  // 6. Colouring.
  if (level >= 4 && colouring == ColouringStep::kRun) Colouring(cube);
}

}  // namespace grid
