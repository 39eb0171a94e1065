#pragma once

#include <cstdint>

#include "common/model.hpp"
#include "player/technique_switches.hpp"

namespace grid {

// Rebuilds the cube from the entries and repeats PlayerSolverPass until a pass leaves
// CandidateTotal unchanged. The remembered total starts at 729, so at least one pass runs
// (an empty board stops after one). Returns the last total. The grid is not changed.
int16_t RecomputeCandidates(const Grid& grid, CandidateCube& cube,
                            const TechniqueSwitches& switches);

// The position is impossible: some cell has no candidate, or some digit has no place in a
// column, a row or a box. This is the test behind the "Fatal" warning.
inline bool PositionIsImpossible(const CandidateCube& cube) {
  return HasContradiction(cube);
}

}  // namespace grid
