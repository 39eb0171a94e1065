#pragma once

#include <cstdint>

#include "common/model.hpp"
#include "rater/solver_pass.hpp"
#include "rules/open_counts.hpp"
#include "rules/subsets.hpp"

namespace grid {

// The rater's pass as a schedule: the steps in order, each with its gate. `steps` runs them
// (RuleSteps in SolverPass; a recorder in the schedule's test).

// The line rules of one orientation round; the cube lies so that its columns are the
// round's base lines.
template <typename Steps>
void SolverLineRound(Steps& steps, CandidateCube& cube, RaterLevel level) {
  const LineOpenCounts open = CountLineOpen(cube);
  const int busy = open.busyLines;

  steps.Pointing(cube);
  steps.Claiming(cube);
  if (level == 2) {
    steps.SubsetsInLines(cube, kHiddenPair, open.line);
    steps.SubsetsInLines(cube, kNakedPair, open.line);
  }
  if (level == 3 && busy > 3) steps.PlainFish(cube, 2);  // the plain X-wing runs at level 3 only
  if (level >= 3) {
    steps.SubsetsInLines(cube, kHiddenTriple, open.line);
    steps.SubsetsInLines(cube, kNakedTriple, open.line);
    steps.SubsetsInLines(cube, kHiddenQuad, open.line);
    steps.SubsetsInLines(cube, kNakedQuad, open.line);
    steps.XYWing(cube);
    steps.XYZWing(cube);
  }
  if (level >= 4) {
    if (busy > 3) steps.FinnedFish(cube, 2);
    if (busy > 5) steps.FinnedFish(cube, 3);
    if (busy > 7) steps.FinnedFish(cube, 4);
  }
}

template <typename Steps>
void SolverSchedule(Steps& steps, CandidateCube& cube, RaterLevel level, int16_t& stepCount,
                    ColouringStep colouring) {
  // 1. Singles, at every level: the only placements of the pass.
  steps.SinglesStep(cube, stepCount);
  if (level < 2) return;

  // 2. Round 1 on the cube as it lies (base lines = columns), round 2 on the transposed
  //    cube (base lines = rows). No rule reads the Grid, so only the cube is turned.
  SolverLineRound(steps, cube, level);
  steps.Transpose(cube);
  SolverLineRound(steps, cube, level);
  steps.Transpose(cube);

  // 3.-5. Box subsets.
  const BoxOpenCounts open = CountBoxOpen(cube);
  if (level == 2) {
    steps.SubsetsInBoxes(cube, kHiddenPair, open.box);
    steps.SubsetsInBoxes(cube, kNakedPair, open.box);
  }
  if (level >= 3) {
    steps.SubsetsInBoxes(cube, kHiddenTriple, open.box);
    steps.SubsetsInBoxes(cube, kNakedTriple, open.box);
    steps.SubsetsInBoxes(cube, kHiddenQuad, open.box);
    steps.SubsetsInBoxes(cube, kNakedQuad, open.box);
  }

  // 6. Colouring.
  if (level >= 4 && colouring == ColouringStep::kRun) steps.Colouring(cube);
}

}  // namespace grid
