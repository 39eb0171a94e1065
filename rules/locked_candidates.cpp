/*
 * Runs the locked candidates rules unobserved, clearing flags in the cube in place.
 */
#include "rules/locked_candidates.hpp"

#include "rules/locked_candidates_body.hpp"

namespace grid {

void Pointing(CandidateCube& cube) {
  PointingBody(cube, NoWitness{});
}

void Claiming(CandidateCube& cube) {
  ClaimingBody(cube, NoWitness{});
}

}  // namespace grid
