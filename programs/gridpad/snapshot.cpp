/*
 * Runs the interactive program on an in-memory screen with scripted keys and writes the resulting
 * pixels as a PNG. The key loop has no end of its own here, so the exception for used-up input
 * brings control back.
 */
#include "programs/gridpad/snapshot.hpp"

#include <memory>

#include "common/platform/graphics_text.hpp"
#include "common/platform/keyboard.hpp"
#include "common/platform/png.hpp"
#include "common/platform/text_screen.hpp"
#include "common/run_time_error.hpp"
#include "programs/gridpad/commands.hpp"
#include "programs/gridpad/gridpad.hpp"
#include "programs/gridpad/player_state.hpp"

namespace grid {

bool IsSnapshotKey(char key) {
  return key != kEndKey.front();
}

void DrawSnapshot(const Grid& puzzle, std::string_view keys, GraphicsScreen& graphics) {
  TextScreen text(kGraphicsTextRows, kGraphicsTextColumns);
  GraphicsText layer(graphics);
  text.SetOutput(&layer);
  ScriptedKeyboard keyboard(keys);
  const auto state = std::make_unique<PlayerState>();
  try {
    // RunGridpad never returns, so the catch below is the normal way out. The picture survives
    // because `graphics` belongs to the caller.
    RunGridpad(PadConsole{graphics, text, keyboard}, *state, &puzzle);
  } catch (const InputEnded&) {
    // Every key is typed: the window would now wait for the next one, showing this.
  }
}

void WriteSnapshot(const Grid& puzzle, std::string_view keys, int scale, const std::string& path) {
  GraphicsScreen graphics;
  DrawSnapshot(puzzle, keys, graphics);
  WritePng(graphics, path, scale);
}

}  // namespace grid
