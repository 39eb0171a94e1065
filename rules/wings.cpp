/*
 * Forwards both plain wing rules to their shared bodies without a witness.
 */
#include "rules/wings.hpp"

#include "rules/wings_body.hpp"

namespace grid {

void XYWing(CandidateCube& cube) {
  XYWingBody(cube, NoWitness{});
}

void XYZWing(CandidateCube& cube) {
  XYZWingBody(cube, NoWitness{});
}

}  // namespace grid
