/*
 * Runs the subset searches unobserved, clearing candidates directly in the caller's cube.
 */
#include "rules/subsets.hpp"

#include "rules/subsets_body.hpp"

namespace grid {

void SubsetsInLines(CandidateCube& cube, const SubsetRule& rule, const int16_t* lineOpen) {
  SubsetsInLinesBody(cube, rule, lineOpen, NoWitness{});
}

void SubsetsInBoxes(CandidateCube& cube, const SubsetRule& rule, const int16_t* boxOpen) {
  // A null boxOpen gates nothing: every box is searched, whatever the threshold.
  SubsetsInBoxesBody(cube, rule, boxOpen, NoWitness{});
}

}  // namespace grid
