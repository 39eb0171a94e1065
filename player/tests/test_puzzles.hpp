#pragma once

#include <cstdint>

#include "common/model.hpp"

namespace grid::testing {

// A puzzle with exactly one solution, made from a seed: a shuffled solved grid with givens
// taken out in random order while the solution stays unique.
Grid MakeUniquePuzzle(uint64_t seed);

}  // namespace grid::testing
