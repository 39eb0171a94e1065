/*
 * Turns the command line into options or an exit status, then does the work that needs no window.
 * Parsing collects plain strings and converts them only after the library has accepted the whole
 * line. Opening then looks the puzzle up and either hands its grid back for the window or draws
 * the picture and ends. In both steps a returned status tells the caller to stop there.
 */
#include "programs/gridpad/options.hpp"

#include <exception>
#include <iostream>

#include "common/command_line/exit_status.hpp"
#include "common/command_line/options.hpp"
#include "common/platform/lifecycle.hpp"
#include "common/puzzle_lookup.hpp"
#include "programs/gridpad/snapshot.hpp"

namespace grid {

namespace {

constexpr const char* kProgram = "gridpad";
// A 320x200 screen this many times over is already larger than any display.
constexpr int kLargestScale = 16;

const char* const kExamples = R"(Examples:
  gridpad                      the board in a window; it first offers to load a puzzle file
  gridpad hard1.txt            the board with the puzzle of hard1.txt, without the question
  gridpad collection.txt:25    the 25th puzzle of a file of puzzles
  gridpad --snapshot board.png --keys kk4 hard1.txt
                               no window: the board after the keys k, k, 4 as a picture

FILE holds puzzles in any of these forms: the suite's own puzzle file, lines of 81
cells (1-9 a given; 0 . - _ * x an empty cell; anything after a blank or a tab is
ignored), or nine lines of nine cells with or without bars. Lines starting with '#'
are skipped.)";

}  // namespace

std::variant<GridpadOptions, int> ParseGridpadOptions(int argc, const char* const* argv) {
  CLI::App app("The interactive board for 9x9 number-place puzzles.");
  SetUpCommandLine(app, kProgram, kExamples);
  std::string puzzleText;
  std::string snapshotText;
  std::string scaleText;
  std::string keys;
  CLI::Option* puzzle =
      app.add_option("FILE", puzzleText,
                     "Open the puzzle of FILE (FILE:N for its N-th puzzle) without the load "
                     "question")
          ->type_name("FILE[:N]");
  CLI::Option* snapshot =
      app.add_option("--snapshot", snapshotText,
                     "Draw the board as the window shows it into the PNG file OUT and end; "
                     "needs no display")
          ->type_name("OUT")
          ->needs(puzzle);
  CLI::Option* scale = app.add_option("--scale", scaleText,
                                      "With --snapshot, each screen pixel as N x N pixels "
                                      "(default 2: 640x400)")
                           ->check(WholeNumber(1, kLargestScale, "a scale"))
                           ->type_name("N")
                           ->needs(snapshot);
  app.add_option("--keys", keys,
                 "With --snapshot, type KEYS on the board first, one key per character "
                 "(the switch letters, a, i j k m, 0-9, and ? to explain the cursor cell)")
      ->type_name("KEYS")
      ->needs(snapshot)
      ->check(
          [](const std::string& text) -> std::string {
            // CLI11 takes an empty return as a valid value and other text as the error to show. So
            // kk4 passes, while ke is refused at its second character.
            for (char key : text) {
              if (!IsSnapshotKey(key)) return "e would leave the board; a snapshot shows the board";
            }
            return {};
          },
          "");
  // The bound strings and the option counts are filled by this call, so nothing below may move
  // above it.
  if (const std::optional<int> status = ParseCommandLine(app, argc, argv)) return *status;
  GridpadOptions options;
  if (puzzle->count() > 0) {
    // FILE was given, so an empty result is an error such as hard1.txt:0 and must not pass for "no
    // puzzle named", which would open the window with the load question.
    options.puzzle = ParsePuzzleArgument(puzzleText);
    if (!options.puzzle) {
      std::cerr << kProgram << ": FILE: '" << puzzleText
                << "' names no puzzle (FILE:N counts from 1)\n"
                << "Try '" << kProgram << " --help' for more information.\n";
      return kExitUsage;
    }
  }
  if (snapshot->count() > 0) options.snapshot = snapshotText;
  // The check on --scale has limited the text to 1 to 16 by now, so the cast to int loses nothing.
  // Without the option the default of 2 stays.
  if (scale->count() > 0) options.scale = static_cast<int>(WholeNumberValue(scaleText));
  options.keys = keys;
  return options;
}

std::optional<int> OpenFromCommandLine(const GridpadOptions& options, std::optional<Grid>& opened) {
  if (!options.puzzle) return std::nullopt;
  const PuzzleLookup lookup =
      FindPuzzle(options.puzzle->file, options.puzzle->n, DigitCheck::kShapeOnly);
  if (lookup.outcome != PuzzleLookup::Outcome::kFound) {
    std::cerr << kProgram << ": " << lookup.message << '\n';
    return lookup.outcome == PuzzleLookup::Outcome::kCannotRead ? kExitNoInput : kExitDataError;
  }
  // `opened` is set on this path only; after a snapshot the caller gets a status and never looks
  // at it.
  if (!options.snapshot) {
    opened = lookup.grid;
    return std::nullopt;
  }
  try {
    WriteSnapshot(lookup.grid, options.keys, options.scale, *options.snapshot);
  } catch (const std::exception& failure) {
    std::cerr << kProgram << ": " << failure.what() << '\n';
    return kExitRunTimeError;
  }
  // Zero is a status as well and ends the program; only an empty optional lets the window open.
  return 0;
}

}  // namespace grid
