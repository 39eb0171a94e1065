#pragma once

#include "common/model.hpp"
#include "rules/pattern_witness.hpp"

namespace grid {

// Three-cell patterns anchored on two cells of one base line in different boxes.
void XYWing(CandidateCube& cube);
void XYZWing(CandidateCube& cube);

// The same with a witness told of each wing before its clearings (PatternWitness).
void XYWingWitnessed(CandidateCube& cube, PatternWitness witness);
void XYZWingWitnessed(CandidateCube& cube, PatternWitness witness);

}  // namespace grid
