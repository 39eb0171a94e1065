#pragma once

#include "common/model.hpp"
#include "rules/pattern_witness.hpp"

namespace grid {

// XY-chains: from every two-candidate cell S and each of its two digits a, assume S is not
// a and follow the two-candidate cells this forces; a candidate a that sees S and a chain
// cell forced to a is false. All such candidates are cleared together at the end.
void XyChainStep(CandidateCube& cube);
// The same with a witness told, for each start and digit, of the candidates it marks first.
void XyChainStepWitnessed(CandidateCube& cube, PatternWitness witness);

}  // namespace grid
