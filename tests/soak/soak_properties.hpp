#pragma once

#include <cstdint>
#include <string>

#include "common/model.hpp"
#include "generator/symmetry.hpp"

namespace grid::soak {

// How many puzzles a soak test makes per case and the first seed: GRID_SOAK_COUNT and
// GRID_SOAK_SEED in the environment, else the short run of the test suite.
int SoakCount(int fallback);
uint64_t SoakSeed();

// The first cell whose orbit under `type` is partly given and partly empty, as "(r, c)",
// or an empty text when the givens are symmetric.
std::string AsymmetricCell(const Grid& grid, SymmetryType type);

// The grid as 81 characters ('.' for an empty cell), to name a failing puzzle.
std::string GridText(const Grid& grid);

}  // namespace grid::soak
