/*
 * Turns the technique switches into the parts of the chain step, and runs that step with
 * NoWitness, so none of its clearings are reported.
 */
#include "player/chains.hpp"

#include "player/chains_body.hpp"

namespace grid {

ChainParts ChainPartsFor(const TechniqueSwitches& on) {
  return {
      .cellLinks = on.On(S::lp) || on.On(S::mc),
      .spread = on.On(S::nl) || on.On(S::lp),
      .spreadInCells = on.On(S::lp),
      .cellTests = on.On(S::lp) || on.On(S::mc),
      .forcing = on.On(S::fc),
  };
}

void ChainStep(CandidateCube& cube, const ChainParts& parts) {
  ChainStepBody(cube, parts, NoWitness{});
}

}  // namespace grid
