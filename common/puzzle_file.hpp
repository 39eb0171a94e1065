#pragma once

#include <optional>
#include <string>

#include "common/model.hpp"
#include "common/platform/text_screen.hpp"

namespace grid {

// Writes the puzzle file: the rich-text grid with CR LF line ends, 861 bytes, or, with a
// rating (gridmake), a trailer "rating: " and one "*" line per point: 871 + 3 x rating.
// With a console, one empty line is printed on it after each grid line (gridrate and
// gridmake); without, nothing is printed (gridpad). Failures are RunTimeErrors; the
// named file is then left as it was.
void WritePuzzleFile(const std::string& name, const Grid& grid,
                     std::optional<int> rating = std::nullopt, TextScreen* console = nullptr);

// Fills all 81 cells from the file's nine grid lines (after four skipped fields), each
// cell read at its fixed distance from the end of its line; anything but a digit is 0.
// A missing file is 53, a refused name 64, a file that ends too early 62.
void ReadPuzzleFile(const std::string& name, Grid& grid);

}  // namespace grid
