#pragma once

#include "common/model.hpp"
#include "player/technique_switches.hpp"
#include "rules/pass_observer.hpp"

namespace grid {

// One pass of gridpad's solving aid over the cube, using the switched-on techniques:
// naked singles once, two orientation rounds (the board as it lies, then turned a quarter
// turn clockwise), the chain step and the XY-chains. Placements and clears take effect at
// once. The cube is back in its real orientation afterwards; the Grid is never read. An
// observer, when given, is told after each step which rule ran.
void PlayerSolverPass(CandidateCube& cube, const TechniqueSwitches& switches,
                      PassObserver* observer = nullptr);

}  // namespace grid
