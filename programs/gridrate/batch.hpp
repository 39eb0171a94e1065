#pragma once

#include <cstdint>
#include <string>

#include "common/command_line/batch_options.hpp"
#include "programs/gridrate/gridrate.hpp"
#include "programs/gridrate/options.hpp"

namespace grid {

// The puzzle the program makes from `seed`, exactly as the interactive run makes it.
RatedPuzzle MakeSeededRatedPuzzle(uint64_t seed, SymmetryChoice symmetry = std::nullopt);

// One record, without its line end. A line: the 81 cells ('.' for an empty one), the
// rating 1..4, the symmetry type, the seed and the steps of a rating of 1 ('-' for the
// others), separated by tabs. JSON: the same values named (steps null above rating 1),
// with the solution, the number of givens and the retries (builds started over because
// level 4 could not rate them).
std::string GridrateRecord(const RatedPuzzle& puzzle, uint64_t seed, RecordFormat format);

// The batch of --count puzzles from `firstSeed` on; returns the exit status.
int RunGridrateBatch(const GridrateOptions& options, uint64_t firstSeed);

}  // namespace grid
