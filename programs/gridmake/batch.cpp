#include "programs/gridmake/batch.hpp"

#include <nlohmann/json.hpp>

#include "common/command_line/batch.hpp"
#include "common/puzzle_text.hpp"
#include "generator/removal.hpp"

namespace grid {

namespace {

// A batch without --level is a lucky dip, as key 4 of the menu.
constexpr int kLuckyDip = 4;

}  // namespace

GeneratedPuzzle MakeSeededPuzzle(int key, uint64_t seed, SymmetryChoice symmetry) {
  // What the interactive run shows while it works goes to a screen nobody sees. One row
  // is enough (the dots scroll it), and one screen per thread is kept: building a full
  // screen for every puzzle, and clearing it, cost a tenth of an easy puzzle. Each
  // puzzle starts by clearing it, so what an earlier one left makes no difference.
  thread_local TextScreen screen(1, 80);
  Random random(seed);
  GeneratorRun run;
  return MakePuzzle(screen, random, key, run, symmetry);
}

std::string GridmakeRecord(const GeneratedPuzzle& puzzle, uint64_t seed, RecordFormat format) {
  const int type = TypeIndex(puzzle.type);
  if (format == RecordFormat::kLine)
    return PuzzleLine(puzzle.grid) + '\t' + std::to_string(puzzle.rating) + '\t' +
           std::to_string(type) + '\t' + std::to_string(seed);
  const nlohmann::ordered_json record = {
      {"puzzle", PuzzleLine(puzzle.grid)},
      {"rating", puzzle.rating},
      {"symmetry", type},
      {"seed", seed},
      {"solution", PuzzleLine(puzzle.solution)},
      {"givens", CountGivens(puzzle.grid)},
      {"retries", puzzle.retries},
  };
  return record.dump();
}

int RunGridmakeBatch(const GridmakeOptions& options, uint64_t firstSeed) {
  const BatchSettings settings = BatchSettingsFor("gridmake", options.batch, firstSeed);
  const int key = options.key.value_or(kLuckyDip);
  const RecordFormat format = options.batch.format;
  const SymmetryChoice symmetry = options.symmetry;
  return RunBatch(settings, [key, format, symmetry](uint64_t seed) {
    const GeneratedPuzzle puzzle = MakeSeededPuzzle(key, seed, symmetry);
    return BatchRecord{GridmakeRecord(puzzle, seed, format), puzzle.grid, puzzle.rating};
  });
}

}  // namespace grid
