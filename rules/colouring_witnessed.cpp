// The colouring rules with a witness, compiled apart from the plain ones (see colouring_body.hpp).
#include "rules/colouring.hpp"
#include "rules/colouring_body.hpp"
#include "rules/pattern_witness.hpp"

namespace grid {

void ColouringWitnessed(CandidateCube& cube, PatternWitness witness) {
  ColouringBody(cube, witness);
}

}  // namespace grid
