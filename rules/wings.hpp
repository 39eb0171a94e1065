#pragma once

#include "common/model.hpp"

namespace grid {

// Three-cell patterns anchored on two cells of one base line in different boxes.
void XYWing(CandidateCube& cube);
void XYZWing(CandidateCube& cube);

}  // namespace grid
