#pragma once

#include "common/model.hpp"

namespace grid {

// For each of the nine units of one hidden-single scan, the digits with exactly one flag
// in the unit whose cell is not placed (a placed cell holds just its assigned digit's
// flag): out[u] for box u of the column-wise box order, column u, or row u. A digit seen
// once in a placed cell would be passed over by the scans' assigned-digit test anyway (no
// other digit can have its only flag there, and a scan adds no flag), so leaving it out
// changes nothing and saves the search for its cell. The nine units are counted together
// in vector lanes, so a scan can skip straight to the first unit with something to place
// and count again only after a placement.
void SeenOnceInBoxes(const CandidateCube& cube, Mask out[9]);
void SeenOnceInColumns(const CandidateCube& cube, Mask out[9]);
void SeenOnceInRows(const CandidateCube& cube, Mask out[9]);

}  // namespace grid
