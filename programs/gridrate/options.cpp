#include "programs/gridrate/options.hpp"

#include "common/command_line/options.hpp"

namespace grid {

namespace {

const char* const kExamples = R"(Examples:
  gridrate                              one puzzle, shown and offered for saving
  gridrate --seed 42                    the puzzle of seed 42
  gridrate --count 100                  100 rated puzzles, one per line
  gridrate --count 1 --seed 42          the puzzle of seed 42 as a record
  gridrate --count 10 --format json --save book
                                        10 puzzles as JSON, also saved in book/

A line record: the 81 cells row by row ('.' for an empty cell), the rating 1..4,
the symmetry type (0..6), the seed and the steps of an easy puzzle ('-' for the
others), separated by tabs.)";

}  // namespace

std::variant<GridrateOptions, int> ParseGridrateOptions(int argc, const char* const* argv) {
  CLI::App app("Build 9x9 number-place puzzles by refutation and rate them: one, or a batch.");
  SetUpCommandLine(app, "gridrate", kExamples);
  BatchOptionSet batch(app);
  if (const std::optional<int> status = ParseCommandLine(app, argc, argv)) return *status;
  GridrateOptions options;
  options.batch = batch.Values();
  return options;
}

}  // namespace grid
