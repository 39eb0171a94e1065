#pragma once

#include <string>
#include <vector>

namespace grid::testing {

// The records of a corpus file under tests/data (`<81 cells>:<expected>` a line), with its
// comment lines (`#`) and blank lines left out.
std::vector<std::string> CorpusLines(const std::string& path);

// The puzzles (each line's 81 cells) of both corpora in `dataDir`: unique_puzzles.txt, then
// rated_puzzles.txt.
std::vector<std::string> CorpusPuzzles(const std::string& dataDir);

}  // namespace grid::testing
