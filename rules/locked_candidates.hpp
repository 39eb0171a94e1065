#pragma once

#include "common/model.hpp"
#include "rules/pattern_witness.hpp"

namespace grid {

// Pointing (box -> column): a digit that a box holds in only one of its columns is cleared
// from that column outside the box. Boxes in column-wise box order.
void Pointing(CandidateCube& cube);
// Claiming (column -> box): a digit that a column holds in only one box is cleared from the
// rest of that box. Columns 0..8.
void Claiming(CandidateCube& cube);

// The same with a witness told of each pattern before its clearings (PatternWitness).
void PointingWitnessed(CandidateCube& cube, PatternWitness witness);
void ClaimingWitnessed(CandidateCube& cube, PatternWitness witness);

}  // namespace grid
