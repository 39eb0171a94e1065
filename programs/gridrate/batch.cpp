#include "programs/gridrate/batch.hpp"

#include <nlohmann/json.hpp>

#include "common/command_line/batch.hpp"
#include "common/puzzle_text.hpp"
#include "generator/removal.hpp"

namespace grid {

RatedPuzzle MakeSeededRatedPuzzle(uint64_t seed, SymmetryChoice symmetry) {
  // What the interactive run shows while it works goes to a screen nobody sees: the two
  // rows the progress is placed on, kept per thread, since building and clearing a full
  // screen for every puzzle cost a tenth of the work. Each puzzle starts by clearing it.
  thread_local TextScreen screen(2, 80);
  Random random(seed);
  return MakeRatedPuzzle(screen, random, symmetry);
}

std::string GridrateRecord(const RatedPuzzle& puzzle, uint64_t seed, RecordFormat format) {
  const int type = TypeIndex(puzzle.type);
  const bool easy = puzzle.rating == 1;
  if (format == RecordFormat::kLine)
    return PuzzleLine(puzzle.grid) + '\t' + std::to_string(puzzle.rating) + '\t' +
           std::to_string(type) + '\t' + std::to_string(seed) + '\t' +
           (easy ? std::to_string(puzzle.steps) : "-");
  const nlohmann::ordered_json record = {
      {"puzzle", PuzzleLine(puzzle.grid)},
      {"rating", puzzle.rating},
      {"symmetry", type},
      {"seed", seed},
      {"steps", easy ? nlohmann::ordered_json(puzzle.steps) : nlohmann::ordered_json()},
      {"solution", PuzzleLine(puzzle.solution)},
      {"givens", CountGivens(puzzle.grid)},
      {"retries", puzzle.runs - 1},
  };
  return record.dump();
}

int RunGridrateBatch(const GridrateOptions& options, uint64_t firstSeed) {
  const BatchSettings settings = BatchSettingsFor("gridrate", options.batch, firstSeed);
  const RecordFormat format = options.batch.format;
  const SymmetryChoice symmetry = options.symmetry;
  return RunBatch(settings, [format, symmetry](uint64_t seed) {
    const RatedPuzzle puzzle = MakeSeededRatedPuzzle(seed, symmetry);
    return BatchRecord{GridrateRecord(puzzle, seed, format), puzzle.grid, std::nullopt};
  });
}

}  // namespace grid
