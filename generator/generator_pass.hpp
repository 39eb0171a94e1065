#pragma once

#include "common/model.hpp"
#include "rules/pass_observer.hpp"

namespace grid {

// The generator's technique level, 1..5 (not the rater's 1..4 scale): each level adds
// rules to those below it.
using GeneratorLevel = int;
// The highest level with rules of its own; above it every level is the same pass.
inline constexpr GeneratorLevel kTopGeneratorLevel = 5;

// The generator's solver pass: the single-candidate rules with immediate placement, then,
// unless `fillPhase` is set, the elimination rules that `level` allows:
//   2  pointing and claiming in both orientations
//   3  + hidden and naked pairs in lines and boxes, X-wing
//   4  + triples, swordfish
//   5  + quads, jellyfish
// Every gate reads "level greater than a bound", so a level above 5 behaves as 5. Changes
// only the cube; contradictions are left for the caller to find. An observer, when given,
// is told after each step which rule ran.
void GeneratorPass(CandidateCube& cube, GeneratorLevel level, bool fillPhase,
                   PassObserver* observer = nullptr);

// The pass while filling: the singles alone, whatever the level. Each places a digit only
// in a cell that still holds its flag, so a cell left without flags stays so.
struct GeneratorFillPass {
  static constexpr bool kEmptyCellsStay = true;
  void operator()(CandidateCube& cube) const { GeneratorPass(cube, 1, true); }
};

}  // namespace grid
