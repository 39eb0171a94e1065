#pragma once

#include "common/model.hpp"
#include "player/chains.hpp"

namespace grid::testing {

// Slow, step-by-step forms of the chain step and the XY-chains over plain tables, written
// without any of the shortcuts of the real ones, to check them on many positions.
void LiteralChainStep(CandidateCube& cube, const ChainParts& parts);
void LiteralXyChainStep(CandidateCube& cube);

}  // namespace grid::testing
