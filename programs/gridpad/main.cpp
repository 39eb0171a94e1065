#include <optional>

#include "common/command_line/options.hpp"
#include "common/handlers.hpp"
#include "common/platform/graphics_session.hpp"
#include "common/platform/lifecycle.hpp"
#include "programs/gridpad/gridpad.hpp"
#include "programs/gridpad/player_state.hpp"

namespace {

const char* const kExamples = R"(Examples:
  gridpad              the board in a window; it first offers to load a puzzle file)";

// The command line: for now only --help and --version; anything else is a usage error.
std::optional<int> ParseGridpadOptions(int argc, const char* const* argv) {
  CLI::App app("The interactive board for 9x9 number-place puzzles.");
  grid::SetUpCommandLine(app, "gridpad", kExamples);
  return grid::ParseCommandLine(app, argc, argv);
}

}  // namespace

int main(int argc, char** argv) {
  if (const std::optional<int> status = ParseGridpadOptions(argc, argv)) return *status;
  // Without a display the session says so and ends the process before anything is drawn.
  grid::GraphicsSession session;
  static grid::PlayerState state;
  const grid::PadConsole console{session.graphics(), session.screen(), session.keyboard()};
  return grid::RunProgram(
      "gridpad", [&] { grid::RunGridpad(console, state); },
      [&](const grid::RunTimeError& error) {
        grid::GridpadHandler(error.number(), session.screen(), session.keyboard(), state.fileName);
      });
}
