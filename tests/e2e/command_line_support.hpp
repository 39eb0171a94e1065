#pragma once

#include <string>
#include <vector>

#include "tests/e2e/support/program_run.hpp"

namespace grid::e2e {

inline const std::string kGridmake = GRIDMAKE_PATH;
inline const std::string kGridrate = GRIDRATE_PATH;
inline const std::string kGridpad = GRIDPAD_PATH;

std::vector<std::string> Fields(const std::string& line, char separator = '\t');

// What an interactive run showed: the puzzle as 81 cells ('.' for an empty one) read from
// the text grid of its transcript, and the line below the grid's last border that is not
// empty (gridmake's stars, gridrate's rating words), and the one after it.
struct ShownPuzzle {
  std::string cells;
  std::string ratingLine;
  std::string nextLine;
};
ShownPuzzle ReadShownPuzzle(const std::string& transcript);

// A temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace grid::e2e
