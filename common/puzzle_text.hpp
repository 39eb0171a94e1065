#pragma once

#include <string>
#include <string_view>

#include "common/model.hpp"
#include "common/platform/text_screen.hpp"

namespace grid {

// The rule above, between and below the bands of the text grid.
inline constexpr std::string_view kGridBorder = "-------------";

// One 13-character line of the text grid: "|", each cell's digit or a blank for an empty
// cell, and "|" after every third column.
std::string TextGridLine(const Grid& grid, int r);

// The text grid as gridmake and gridrate show it: a border, then each row with a further
// border after every third row; every line is ended.
void PrintTextGrid(TextScreen& screen, const Grid& grid);

// The 81 cells row by row, "." for an empty cell: the puzzle as one line of a record.
std::string PuzzleLine(const Grid& grid);

}  // namespace grid
