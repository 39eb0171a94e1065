#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/model.hpp"

namespace grid {

// Batch files are named by the puzzle's number in its batch, counted from 0, in eight
// digits ("00000000.txt"), so gridpad's load dialog (eight characters before ".txt")
// takes every one of them.
inline constexpr uint64_t kMostFolderPuzzles = 100000000;
std::string FolderFileName(uint64_t index);

// The first of the names of puzzles 0..count-1 that already stands in `folder`.
std::optional<std::string> FirstTakenName(const std::string& folder, uint64_t count);

// Writes the puzzle file (with the rating trailer when `rating` is given) as `name` in
// `folder`, never over a file already there: returns false, writing nothing under that
// name, when the name is taken. The file is completed in a hidden folder made for it and
// then linked in, so a partial file never stands under the final name and nothing else
// in `folder` is written to. Other failures are RunTimeErrors.
bool SaveNewPuzzleFile(const std::string& folder, const std::string& name, const Grid& grid,
                       std::optional<int> rating);

}  // namespace grid
