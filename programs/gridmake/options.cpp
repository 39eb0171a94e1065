/*
 * Turns the command line into GridmakeOptions, or into an exit status when the run should end at
 * once. The options are registered first, with value tables that accept a name or a number, then
 * parsed, and only then are the texts turned into a menu key and a symmetry choice.
 */
#include "programs/gridmake/options.hpp"

#include <string>
#include <string_view>

#include "common/command_line/options.hpp"
#include "generator/symmetry_names.hpp"

namespace grid {

namespace {

// The numbers run from 0 to kSymmetryTypeCount inclusive, one for each of the kSymmetryTypeCount +
// 1 names.
constexpr NamedValues kSymmetryValues{kSymmetryChoices, kSymmetryTypeCount + 1, 0,
                                      kSymmetryTypeCount};

// The menu keys' names, in key order, so that a number n stands for key n.
constexpr std::string_view kLevels[] = {"easy", "medium", "hard", "any"};
constexpr NamedValues kLevelValues{kLevels, 4, 1, 4};

const char* const kExamples = R"(Examples:
  gridmake                                  the menu, then one puzzle
  gridmake --seed 42                        the menu, then the puzzle of seed 42
  gridmake --count 100 --level hard         100 hard puzzles, one per line
  gridmake --count 1 --level hard --seed 42 the hard puzzle of seed 42 as a record
  gridmake --count 10 --format json --save book
                                            10 puzzles as JSON, also saved in book/

A line record: the 81 cells row by row ('.' for an empty cell), the stars, the
symmetry type (0..6) and the seed, separated by tabs.)";

}  // namespace

std::variant<GridmakeOptions, int> ParseGridmakeOptions(int argc, const char* const* argv) {
  CLI::App app("Generate symmetric 9x9 number-place puzzles: one at the menu, or a batch.");
  SetUpCommandLine(app, "gridmake", kExamples);
  BatchOptionSet batch(app);
  std::string level;
  // Kept so that the code after parsing can tell whether --level was given at all.
  CLI::Option* levelOption =
      app.add_option("--level", level,
                     "The difficulty: easy, medium, hard or any (the lucky dip, the "
                     "default of a batch), or 1..4 as the menu keys; without --count it "
                     "answers the menu")
          ->check(OneOf(kLevelValues, "a level"))
          ->type_name("LEVEL");
  // The starting text is itself a valid choice, so the lookup after parsing also works when
  // --symmetry is absent.
  std::string symmetry = "random";
  app.add_option("--symmetry", symmetry, kSymmetryHelp)
      ->check(OneOf(kSymmetryValues, "a symmetry"))
      ->type_name("TYPE");
  if (const std::optional<int> status = ParseCommandLine(app, argc, argv)) return *status;
  GridmakeOptions options;
  options.batch = batch.Values();
  options.symmetry = SymmetryChoiceAt(OneOfIndex(kSymmetryValues, symmetry));
  // Without --level the key stays empty, which brings up the menu or the batch's default.
  // OneOfIndex counts from 0 and keys from 1: "hard" is at index 2 and gives key 3.
  if (levelOption->count() > 0) options.key = OneOfIndex(kLevelValues, level) + 1;
  return options;
}

}  // namespace grid
