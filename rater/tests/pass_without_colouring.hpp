#pragma once

#include <cstdint>

#include "common/model.hpp"
#include "rules/fish.hpp"
#include "rules/locked_candidates.hpp"
#include "rules/open_counts.hpp"
#include "rules/singles.hpp"
#include "rules/subsets.hpp"
#include "rules/wings.hpp"

namespace grid::testing {

// The rater's level-4 pass with its last step, the colouring, left out: what the other
// rules of the level can do on their own.
inline void Level4PassWithoutColouring(CandidateCube& cube, int16_t& stepCount) {
  SinglesStep(cube, stepCount);
  for (int round = 0; round < 2; ++round) {
    const LineOpenCounts open = CountLineOpen(cube);
    Pointing(cube);
    Claiming(cube);
    SubsetsInLines(cube, kHiddenTriple, open.line);
    SubsetsInLines(cube, kNakedTriple, open.line);
    SubsetsInLines(cube, kHiddenQuad, open.line);
    SubsetsInLines(cube, kNakedQuad, open.line);
    XYWing(cube);
    XYZWing(cube);
    if (open.busyLines > 3) FinnedFish(cube, 2);
    if (open.busyLines > 5) FinnedFish(cube, 3);
    if (open.busyLines > 7) FinnedFish(cube, 4);
    Transpose(cube);
  }
  const BoxOpenCounts open = CountBoxOpen(cube);
  SubsetsInBoxes(cube, kHiddenTriple, open.box);
  SubsetsInBoxes(cube, kNakedTriple, open.box);
  SubsetsInBoxes(cube, kHiddenQuad, open.box);
  SubsetsInBoxes(cube, kNakedQuad, open.box);
}

}  // namespace grid::testing
