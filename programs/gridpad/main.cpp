#include "common/handlers.hpp"
#include "common/platform/graphics_session.hpp"
#include "common/platform/lifecycle.hpp"
#include "programs/gridpad/gridpad.hpp"
#include "programs/gridpad/player_state.hpp"

int main() {
  grid::PrepareStandardStreams();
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
