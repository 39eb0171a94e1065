#pragma once

#include "common/model.hpp"

namespace grid {

// The rater's colouring of strong links: chains with two opposite colours, each colour in
// turn assumed true and spread, then every candidate seeing both colours cleared.
void Colouring(CandidateCube& cube);

}  // namespace grid
