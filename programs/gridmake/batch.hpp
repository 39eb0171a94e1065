#pragma once

#include <cstdint>
#include <string>

#include "common/command_line/batch_options.hpp"
#include "programs/gridmake/gridmake.hpp"
#include "programs/gridmake/options.hpp"

namespace grid {

// The puzzle the program makes for menu key `key` from `seed`, exactly as the
// interactive run makes it after that key.
GeneratedPuzzle MakeSeededPuzzle(int key, uint64_t seed, SymmetryChoice symmetry = std::nullopt);

// One record, without its line end. A line: the 81 cells ('.' for an empty one), the
// stars, the symmetry type, the seed, separated by tabs. JSON: the same values named,
// with the solution, the number of givens and the retries.
std::string GridmakeRecord(const GeneratedPuzzle& puzzle, uint64_t seed, RecordFormat format);

// The batch of --count puzzles from `firstSeed` on; returns the exit status.
int RunGridmakeBatch(const GridmakeOptions& options, uint64_t firstSeed);

}  // namespace grid
