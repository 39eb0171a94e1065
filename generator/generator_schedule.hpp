#pragma once

#include "common/model.hpp"
#include "generator/generator_pass.hpp"
#include "rules/open_counts.hpp"
#include "rules/subsets.hpp"

namespace grid {

// The generator's pass as a schedule: the steps in order, each with its gate. `steps`
// runs them (RuleSteps in GeneratorPass; a recorder in the schedule's test).

// Every cell holds exactly one flag and every unit each digit once. No rule can clear a
// flag in such a cube, so the rest of the pass would change nothing.
inline bool IsCompleteAndValid(const CandidateCube& cube) {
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
template <typename Steps>
void GeneratorLineRules(Steps& steps, CandidateCube& cube, GeneratorLevel level) {
  const LineOpenCounts open = CountLineOpen(cube);
  steps.SubsetsInLines(cube, kHiddenPair, open.line);
  steps.SubsetsInLines(cube, kNakedPair, open.line);
  if (open.busyLines > 3) steps.PlainFish(cube, 2);
  if (level > 3) {
    steps.SubsetsInLines(cube, kHiddenTriple, open.line);
    steps.SubsetsInLines(cube, kNakedTriple, open.line);
    if (open.busyLines > 5) steps.PlainFish(cube, 3);
  }
  if (level > 4) {
    steps.SubsetsInLines(cube, kHiddenQuad, open.line);
    steps.SubsetsInLines(cube, kNakedQuad, open.line);
    if (open.busyLines > 7) steps.PlainFish(cube, 4);
  }
}

template <typename Steps>
void GeneratorSchedule(Steps& steps, CandidateCube& cube, GeneratorLevel level, bool fillPhase) {
  // 1. Singles, each placed the moment it is found.
  steps.GeneratorSingles(cube);
  // 2. While filling, singles only.
  if (fillPhase || level <= 1) return;
  if (IsCompleteAndValid(cube)) return;

  // 3.-4. Pointing and claiming, columns then rows (the row orientation on the transposed
  //       cube). Both orientations run before any subset: the subsets of the column
  //       orientation see the rows' locked candidates already cleared.
  steps.Pointing(cube);
  steps.Claiming(cube);
  steps.Transpose(cube);
  steps.Pointing(cube);
  steps.Claiming(cube);
  steps.Transpose(cube);
  if (level <= 2) return;

  // 5.-6. Subsets and fish, columns as base lines, then rows. Each orientation counts its
  //       own open lines; plane 0 does not change after step 1, so the counts taken here
  //       equal those taken before pointing.
  GeneratorLineRules(steps, cube, level);
  steps.Transpose(cube);
  GeneratorLineRules(steps, cube, level);
  steps.Transpose(cube);

  // 7. Box subsets, boxes in column-wise box order.
  const BoxOpenCounts open = CountBoxOpen(cube);
  steps.SubsetsInBoxes(cube, kHiddenPair, open.box);
  steps.SubsetsInBoxes(cube, kNakedPair, open.box);
  if (level > 3) {
    steps.SubsetsInBoxes(cube, kHiddenTriple, open.box);
    steps.SubsetsInBoxes(cube, kNakedTriple, open.box);
  }
  if (level > 4) {
    steps.SubsetsInBoxes(cube, kHiddenQuad, open.box);
    steps.SubsetsInBoxes(cube, kNakedQuad, open.box);
  }
}

}  // namespace grid
