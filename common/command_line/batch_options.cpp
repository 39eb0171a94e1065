/*
 * Registers a batch's options with CLI11 and turns the parsed text into typed values. The
 * constructor binds each option to a string member, which the validators check during the parse;
 * Values() converts the accepted text afterwards. CLI11 writes into those members, so the object
 * must stay in place until the parse is over.
 */
#include "common/command_line/batch_options.hpp"

#include <CLI/CLI.hpp>
#include <limits>
#include <string_view>

#include "common/command_line/options.hpp"

namespace grid {

namespace {

constexpr std::string_view kFormats[] = {"line", "json"};
// Values() takes index 1 as JSON, so the order of the names matters. The 2 must match the array's
// length.
constexpr NamedValues kFormatValues{kFormats, 2, 0, 0};
constexpr uint64_t kMost = std::numeric_limits<uint64_t>::max();
// More threads than this only wait on each other.
constexpr uint64_t kMostJobs = 1024;

}  // namespace

BatchOptionSet::BatchOptionSet(CLI::App& app) {
  // Registered first, because --format, --save and --jobs hand count_ to needs() below.
  count_ = app.add_option("--count", countText_,
                          "Make N puzzles, write one record per line to standard output "
                          "and end")
               ->check(WholeNumber(1, kMost, "a count"))
               ->type_name("N");
  seed_ = app.add_option("--seed", seedText_,
                         "Seed the generator with S instead of the clock; in a batch, "
                         "puzzle i is made from S + i")
              ->check(WholeNumber(0, kMost, "a seed"))
              ->type_name("S");
  // No handle is kept: the text starts as "line", so Values() can look it up whether or not the
  // option was given.
  app.add_option("--format", formatText_,
                 "Records as 'line' (cells, rating, symmetry, seed, tab-separated) or "
                 "'json' (one object per line)")
      ->check(OneOf(kFormatValues, "a format"))
      ->type_name("line|json")
      ->needs(count_);
  save_ = app.add_option("--save", saveText_,
                         "Also save each puzzle as a puzzle file in the folder DIR "
                         "(00000000.txt, 00000001.txt, ...); never overwrites a file")
              ->check(CLI::ExistingDirectory.description(""))
              ->type_name("DIR")
              ->needs(count_);
  jobs_ = app.add_option("--jobs", jobsText_,
                         "Make the puzzles on J threads (default: every processor this "
                         "process may use); the output is the same for every J")
              ->check(WholeNumber(1, kMostJobs, "a number of threads"))
              ->type_name("J")
              ->needs(count_);
}

BatchOptions BatchOptionSet::Values() const {
  BatchOptions options;
  // count() is how often the option was given: "--seed 0" yields seed 0, while no --seed leaves
  // the optional empty.
  if (count_->count() > 0) options.count = WholeNumberValue(countText_);
  if (seed_->count() > 0) options.seed = WholeNumberValue(seedText_);
  options.format =
      OneOfIndex(kFormatValues, formatText_) == 1 ? RecordFormat::kJson : RecordFormat::kLine;
  if (save_->count() > 0) options.saveFolder = saveText_;
  // The validator's limit of 1024 keeps the number within an int.
  options.jobs =
      jobs_->count() > 0 ? static_cast<int>(WholeNumberValue(jobsText_)) : AvailableProcessors();
  return options;
}

BatchSettings BatchSettingsFor(const char* program, const BatchOptions& batch, uint64_t firstSeed) {
  BatchSettings settings;
  settings.program = program;
  settings.count = *batch.count;
  settings.firstSeed = firstSeed;
  settings.jobs = batch.jobs;
  settings.saveFolder = batch.saveFolder;
  return settings;
}

}  // namespace grid
