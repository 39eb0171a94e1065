/*
 * Loads the test corpora line by line, keeping the records and cutting the puzzles out of them.
 */
#include "tests/support/corpus_lines.hpp"

#include <fstream>

namespace grid::testing {

std::vector<std::string> CorpusLines(const std::string& path) {
  std::vector<std::string> lines;
  // A file that cannot be opened ends the loop at once and gives an empty list, not an error.
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> CorpusPuzzles(const std::string& dataDir) {
  std::vector<std::string> puzzles;
  for (const char* name : {"/unique_puzzles.txt", "/rated_puzzles.txt"}) {
    for (const std::string& line : CorpusLines(dataDir + name))
      puzzles.push_back(line.substr(0, 81));
  }
  return puzzles;
}

}  // namespace grid::testing
