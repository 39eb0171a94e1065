#pragma once

#include <cstdint>

namespace grid {

// Calls of the global operator new since the program started. grid_bench replaces the
// global allocation functions to count them, so a benchmark can show that its solver
// loop allocates nothing.
uint64_t AllocationCount();

}  // namespace grid
