/*
 * Turns the command line into GridrateOptions, or into an exit status when the run should end at
 * once. The shared batch options are registered first, and the symmetry and rating options are
 * then tied to them by exclusions and needs. Rules that accept either of two modes wait for a
 * callback at the end of parsing. The parsed strings become typed settings only after parsing has
 * succeeded.
 */
#include "programs/gridrate/options.hpp"

#include <string>
#include <vector>

#include "common/command_line/options.hpp"
#include "generator/symmetry_names.hpp"

namespace grid {

namespace {

// One entry more than there are symmetry types, so that "random" can stand beside them: eight
// choices for the types 0..6.
constexpr NamedValues kSymmetryValues{kSymmetryChoices, kSymmetryTypeCount + 1, 0,
                                      kSymmetryTypeCount};

// Shown to the user with the command line help. It spells out the columns that GridrateRecord
// writes, so a change to that record has to be repeated here.
const char* const kExamples = R"(Examples:
  gridrate                              one puzzle, shown and offered for saving
  gridrate --seed 42                    the puzzle of seed 42
  gridrate --count 100                  100 rated puzzles, one per line
  gridrate --count 1 --seed 42          the puzzle of seed 42 as a record
  gridrate --count 10 --format json --save book
                                        10 puzzles as JSON, also saved in book/
  gridrate --rate puzzles.txt           rate and count the puzzles of a file
  gridrate --count 100 | gridrate --rate --solve --jobs 4
                                        rate them again, with their solutions
  gridrate --rate --explain puzzles.txt each rating's path and technique profile

A line record: the 81 cells row by row ('.' for an empty cell), the rating 1..4,
the symmetry type (0..6), the seed and the steps of an easy puzzle ('-' for the
others), separated by tabs.

--rate reads puzzles in any of these forms, one record per puzzle: a line of 81
cells (1-9 a given; 0 . - _ * x an empty cell; what follows after a blank or a
tab is ignored), nine lines of nine cells with or without bars, or the suite's
own puzzle file. Lines starting with '#' are skipped. Its record: the cells, the
number of solutions (0, 1, or 2 for two or more), the rating 1..4 and its word,
the steps of an easy puzzle, gridmake's stars 1..5 ('unrated' where a rating
cannot be given, '-' for no steps) and, with --solve, the solution.)";

}  // namespace

std::variant<GridrateOptions, int> ParseGridrateOptions(int argc, const char* const* argv) {
  CLI::App app("Build 9x9 number-place puzzles by refutation and rate them: one, or a batch.");
  SetUpCommandLine(app, "gridrate", kExamples);
  // Must be built before the options below, which look up --seed, --save, --format and --jobs by
  // name; CLI11 throws when a name is not registered yet.
  BatchOptionSet batch(app);
  std::string symmetry = "random";
  CLI::Option* symmetryOption = app.add_option("--symmetry", symmetry, kSymmetryHelp)
                                    ->check(OneOf(kSymmetryValues, "a symmetry"))
                                    ->type_name("TYPE");
  bool rate = false;
  bool solve = false;
  std::vector<std::string> files;
  CLI::Option* rateFlag =
      app.add_flag("--rate", rate,
                   "Rate the puzzles of each FILE (none, or '-': standard input) by an exact "
                   "solution count and both ratings, one record per puzzle, in input order")
          ->excludes(batch.countOption())
          ->excludes(app.get_option("--seed"))
          ->excludes(app.get_option("--save"))
          ->excludes(symmetryOption);
  app.add_flag("--solve", solve, "With --rate, add the solution of a puzzle that has one")
      ->needs(rateFlag);
  std::string explain;
  // The word in braces is the value CLI11 stores for a bare --explain, while --explain=generator
  // stores its own. The string stays empty when the flag is not given, which is how the code below
  // tells the cases apart.
  app.add_flag("--explain{rater}", explain,
               "With --rate, follow each record with the path of the rater's rating (or, "
               "with --explain=generator, of gridmake's): every pass, every finding and "
               "the technique profile")
      ->check(CLI::IsMember({"rater", "generator"}))
      ->needs(rateFlag);
  app.add_option("FILE", files, "With --rate, the files to read")->type_name("FILE");
  // --format and --jobs serve --rate as they serve --count.
  CLI::Option* format = app.get_option("--format");
  CLI::Option* jobs = app.get_option("--jobs");
  // Without these two calls a need for --count would turn down "--rate --jobs 4". The callback
  // below sets the wider rule in its place: either mode will do.
  format->remove_needs(batch.countOption());
  jobs->remove_needs(batch.countOption());
  format->description(
      "With --count or --rate, records as 'line' (tab-separated, see below) or 'json' (one "
      "object per line)");
  jobs->description(
      "With --count or --rate, make or rate the puzzles on J threads (default: every "
      "processor this process may use); the output is the same for every J");
  // Registered before the parse and run at its end, when the flags and counts are final. It
  // captures locals by reference, which works because the parse happens within this same function.
  app.parse_complete_callback([&] {
    // Without --rate a FILE is an argument nobody asked for, named as such.
    if (!rate && !files.empty()) throw CLI::ExtrasError(files);
    // With either mode chosen both options are welcome. "gridrate --jobs 4" alone gets past this
    // line and ends in the error for --jobs.
    if (rate || batch.countOption()->count() > 0) return;
    if (format->count() > 0) throw CLI::RequiresError("--format", "--count or --rate");
    if (jobs->count() > 0) throw CLI::RequiresError("--jobs", "--count or --rate");
  });
  if (const std::optional<int> status = ParseCommandLine(app, argc, argv)) return *status;
  GridrateOptions options;
  options.batch = batch.Values();
  // The check on --symmetry has already refused unknown names, so the lookup finds an index.
  options.symmetry = SymmetryChoiceAt(OneOfIndex(kSymmetryValues, symmetry));
  if (rate) {
    // Filling this optional is what makes main choose the rating mode. Format and threads are
    // taken from the batch options, where the shared --format and --jobs are stored.
    options.rate = RateSettings{files, solve, options.batch.format, options.batch.jobs};
    if (!explain.empty()) {
      // IsMember admits just two words, so anything other than "generator" here is "rater".
      options.rate->explain =
          explain == "generator" ? ExplainWhich::kGenerator : ExplainWhich::kRater;
    }
  }
  return options;
}

}  // namespace grid
