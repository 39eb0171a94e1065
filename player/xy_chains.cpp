/*
 * Runs the shared chain rules with NoWitness, for the plain passes.
 */
#include "player/xy_chains.hpp"

#include "player/xy_chains_body.hpp"

namespace grid {

void XyChainStep(CandidateCube& cube) {
  XyChainStepBody(cube, NoWitness{});
}

}  // namespace grid
