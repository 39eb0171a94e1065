// The chains rules with a witness, compiled apart from the plain ones (see chains_body.hpp).
#include "player/chains.hpp"
#include "player/chains_body.hpp"
#include "rules/pattern_witness.hpp"

namespace grid {

void ChainStepWitnessed(CandidateCube& cube, const ChainParts& parts, PatternWitness witness) {
  ChainStepBody(cube, parts, witness);
}

}  // namespace grid
