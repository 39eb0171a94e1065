#pragma once

#include <cstddef>
#include <string>

#include "common/model.hpp"

namespace grid::soak {

// Saves the puzzle as "soak.txt" in the current folder (with the rating trailer when
// `rating` is not 0) and reads it back; an empty text when the file is right, else what
// is wrong with it.
std::string SaveProblem(const Grid& grid, int rating);
size_t SavedSize(int rating);

}  // namespace grid::soak
