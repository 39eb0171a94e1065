#pragma once

#include "common/model.hpp"

namespace grid {

// Pointing (box -> column): a digit that a box holds in only one of its columns is cleared
// from that column outside the box. Boxes in column-wise box order.
void Pointing(CandidateCube& cube);
// Claiming (column -> box): a digit that a column holds in only one box is cleared from the
// rest of that box. Columns 0..8.
void Claiming(CandidateCube& cube);

}  // namespace grid
