// The subsets rules with a witness, compiled apart from the plain ones (see subsets_body.hpp).
#include "rules/pattern_witness.hpp"
#include "rules/subsets.hpp"
#include "rules/subsets_body.hpp"

namespace grid {

void SubsetsInLinesWitnessed(CandidateCube& cube, const SubsetRule& rule, const int16_t* lineOpen,
                             PatternWitness witness) {
  SubsetsInLinesBody(cube, rule, lineOpen, witness);
}
void SubsetsInBoxesWitnessed(CandidateCube& cube, const SubsetRule& rule, const int16_t* boxOpen,
                             PatternWitness witness) {
  SubsetsInBoxesBody(cube, rule, boxOpen, witness);
}

}  // namespace grid
