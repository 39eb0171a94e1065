#pragma once

#include <string>
#include <vector>

#include "common/model.hpp"

namespace grid {

// The puzzles of a corpus file in tests/data: one per line, 81 characters ('.' or '0' for
// an empty cell) before an optional ':' and its expectation; '#' lines are comments.
// A missing file or a malformed line is reported on standard error and ends the program:
// a benchmark or a checksum over a silently shorter corpus would mislead.
std::vector<Grid> LoadCorpus(const std::string& fileName);

// The corpus file's full path in the source tree's test data.
std::string CorpusPath(const std::string& fileName);

// Positions on which gridpad's recomputation works hardest: the puzzles of
// unique_puzzles.txt that singles alone do not solve (all but its first 80) and the
// puzzles that need the colouring.
std::vector<Grid> HardCorpus();

}  // namespace grid
