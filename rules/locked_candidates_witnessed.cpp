// The locked candidates rules with a witness, compiled apart from the plain ones (see
// locked_candidates_body.hpp).
#include "rules/locked_candidates.hpp"
#include "rules/locked_candidates_body.hpp"
#include "rules/pattern_witness.hpp"

namespace grid {

void PointingWitnessed(CandidateCube& cube, PatternWitness witness) {
  PointingBody(cube, witness);
}
void ClaimingWitnessed(CandidateCube& cube, PatternWitness witness) {
  ClaimingBody(cube, witness);
}

}  // namespace grid
