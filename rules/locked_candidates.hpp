#pragma once

#include "common/model.hpp"

namespace grid {

// Pointing (box -> column): a digit that a box holds in only one of its columns is cleared
// from that column outside the box. Boxes in column-wise box order.
void Pointing(CandidateCube& cube);
// Claiming (column -> box): a digit that a column holds in only one box is cleared from the
// rest of that box. Columns 0..8.
void Claiming(CandidateCube& cube);

// The same with a witness told of each pattern before its clearings (PatternWitness).
template <typename Witness>
void PointingWitnessed(CandidateCube& cube, Witness witness);
template <typename Witness>
void ClaimingWitnessed(CandidateCube& cube, Witness witness);

}  // namespace grid
