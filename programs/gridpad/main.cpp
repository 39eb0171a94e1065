#include <optional>
#include <variant>

#include "common/handlers.hpp"
#include "common/platform/graphics_session.hpp"
#include "common/platform/lifecycle.hpp"
#include "programs/gridpad/gridpad.hpp"
#include "programs/gridpad/options.hpp"
#include "programs/gridpad/player_state.hpp"

int main(int argc, char** argv) {
  const auto parsed = grid::ParseGridpadOptions(argc, argv);
  if (const int* status = std::get_if<int>(&parsed)) return *status;
  // A named puzzle is read, and a snapshot drawn, before any window opens.
  std::optional<grid::Grid> opened;
  if (const std::optional<int> status =
          grid::OpenFromCommandLine(std::get<grid::GridpadOptions>(parsed), opened)) {
    return *status;
  }
  // Without a display the session says so and ends the process before anything is drawn.
  grid::GraphicsSession session;
  static grid::PlayerState state;
  const grid::PadConsole console{session.graphics(), session.screen(), session.keyboard()};
  return grid::RunProgram(
      "gridpad", [&] { grid::RunGridpad(console, state, opened ? &*opened : nullptr); },
      [&](const grid::RunTimeError& error) {
        grid::GridpadHandler(error.number(), session.screen(), session.keyboard(), state.fileName);
      });
}
