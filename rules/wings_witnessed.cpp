// The wings rules with a witness, compiled apart from the plain ones (see wings_body.hpp).
#include "rules/pattern_witness.hpp"
#include "rules/wings.hpp"
#include "rules/wings_body.hpp"

namespace grid {

void XYWingWitnessed(CandidateCube& cube, PatternWitness witness) {
  XYWingBody(cube, witness);
}
void XYZWingWitnessed(CandidateCube& cube, PatternWitness witness) {
  XYZWingBody(cube, witness);
}

}  // namespace grid
