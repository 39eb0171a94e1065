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

// What a file that cannot be a puzzle file is called in the error's detail.
inline constexpr std::string_view kNotPuzzleFile = "not a puzzle file";

// Fills all 81 cells from the file's nine grid lines (after four skipped fields), each
// cell read at its fixed distance from the end of its line. Each grid line must be a
// whole line that ends in the shape of its row (digits or blanks in the cells, the bars
// and underline words in place); anything before that shape is not looked at. A missing
// file is 53, a refused name 64; a file that ends before its ninth grid line or whose grid
// lines are not in shape is 62, "not a puzzle file" in the detail, and `grid` is left as
// it was.
void ReadPuzzleFile(const std::string& name, Grid& grid);

}  // namespace grid
