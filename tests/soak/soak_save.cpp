/*
 * Checks a puzzle by writing it to a file, then comparing the file's length and the grid read
 * back.
 */
#include "tests/soak/soak_save.hpp"

#include "common/puzzle_file.hpp"
#include "tests/soak/soak_properties.hpp"
#include "tests/support/temp_folder.hpp"

namespace grid::soak {

size_t SavedSize(int rating) {
  // A rated file grows by 3 bytes per rating step: rating 2 gives 871 + 6 = 877.
  return rating == 0 ? 861u : 871u + 3u * static_cast<size_t>(rating);
}

std::string SaveProblem(const Grid& grid, int rating) {
  const std::string name = "soak.txt";
  if (rating == 0) {
    WritePuzzleFile(name, grid);
  } else {
    WritePuzzleFile(name, grid, rating);
  }
  if (grid::testing::ReadBytes(name).size() != SavedSize(rating))
    return "saved file has the wrong size";
  Grid back;
  ReadPuzzleFile(name, back);
  return back == grid ? std::string() : "saved file reads back as " + GridText(back);
}

}  // namespace grid::soak
