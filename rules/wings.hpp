#pragma once

#include "common/model.hpp"

namespace grid {

// Three-cell patterns anchored on two cells of one base line in different boxes.
void XYWing(CandidateCube& cube);
void XYZWing(CandidateCube& cube);

// The same with a witness told of each wing before its clearings (PatternWitness).
template <typename Witness>
void XYWingWitnessed(CandidateCube& cube, Witness witness);
template <typename Witness>
void XYZWingWitnessed(CandidateCube& cube, Witness witness);

}  // namespace grid
