// The xy chains rules with a witness, compiled apart from the plain ones (see xy_chains_body.hpp).
#include "player/xy_chains.hpp"
#include "player/xy_chains_body.hpp"
#include "rules/pattern_witness.hpp"

namespace grid {

void XyChainStepWitnessed(CandidateCube& cube, PatternWitness witness) {
  XyChainStepBody(cube, witness);
}

}  // namespace grid
