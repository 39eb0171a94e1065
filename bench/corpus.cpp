/*
 * Reads puzzles from text files into grids, line by line. LoadCorpus skips blank and '#' lines and
 * ends the program at the first other line that ParsePuzzle rejects; HardCorpus joins two such
 * loads.
 */
#include "bench/corpus.hpp"

#include <cstdlib>
#include <fstream>
#include <iostream>

namespace grid {

namespace {

[[noreturn]] void Fail(const std::string& message) {
  std::cerr << message << '\n';
  std::exit(2);
}

bool ParsePuzzle(const std::string& line, Grid& grid) {
  // The size is tested first, so line[81] is read only where it exists.
  if (line.size() < 81 || (line.size() > 81 && line[81] != ':')) return false;
  for (int i = 0; i < 81; ++i) {
    const char ch = line[static_cast<size_t>(i)];
    int16_t digit = 0;
    if (ch >= '1' && ch <= '9') {
      digit = static_cast<int16_t>(ch - '0');
    } else if (ch != '.' && ch != '0') {
      return false;
    }
    // Row by row: i = 40 lands in row 4, column 4, counted from 0.
    grid.cell[i / 9][i % 9] = digit;
  }
  return true;
}

}  // namespace

std::string CorpusPath(const std::string& fileName) {
  return std::string(GRID_DATA_DIR) + "/" + fileName;
}

std::vector<Grid> LoadCorpus(const std::string& fileName) {
  const std::string path = CorpusPath(fileName);
  std::ifstream in(path);
  if (!in) Fail("cannot read the corpus " + path);
  std::vector<Grid> puzzles;
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    // A CRLF line end leaves its '\r' here; after 81 bare characters it would sit at line[81] and
    // fail the ':' test.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    Grid grid;
    if (!ParsePuzzle(line, grid)) {
      Fail(path + ":" + std::to_string(lineNumber) + ": not a puzzle line");
    }
    puzzles.push_back(grid);
  }
  if (puzzles.empty()) Fail("no puzzles in the corpus " + path);
  return puzzles;
}

std::vector<Grid> HardCorpus() {
  constexpr size_t kSinglesSolved = 80;
  std::vector<Grid> unique = LoadCorpus("unique_puzzles.txt");
  // Guards the iterator below: begin() + 80 must lie before the end, so 81 puzzles leave one.
  if (unique.size() <= kSinglesSolved) Fail("unique_puzzles.txt has no puzzles past the easy ones");
  std::vector<Grid> hard(unique.begin() + static_cast<long>(kSinglesSolved), unique.end());
  for (const Grid& grid : LoadCorpus("colouring_puzzles.txt")) hard.push_back(grid);
  return hard;
}

}  // namespace grid
