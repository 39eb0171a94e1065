#pragma once

#include <memory>

#include "common/platform/graphics.hpp"
#include "common/platform/graphics_text.hpp"
#include "common/platform/keyboard.hpp"
#include "common/platform/lifecycle.hpp"
#include "common/platform/text_screen.hpp"

namespace grid {

class SdlWindow;

// gridpad's console: the 40x25 text grid drawn on the 320x200 graphics screen, shown in a
// window whose keys are the keyboard; the text console's beeps sound through the window.
// The window closes when the program ends (EndProgram's display restore), on every exit
// path.
//
// With no display a message goes to standard error and the process exits with
// kExitSetupFailed: nothing has been drawn yet.
class GraphicsSession {
 public:
  explicit GraphicsSession(int scale = 0);
  ~GraphicsSession();
  GraphicsSession(const GraphicsSession&) = delete;
  GraphicsSession& operator=(const GraphicsSession&) = delete;

  TextScreen& screen() { return text_; }
  GraphicsScreen& graphics() { return graphics_; }
  Keyboard& keyboard();
  // Shows the screen in the window now (key reads do this by themselves).
  void Present();
  // Closes the window. Idempotent.
  void Restore();

 private:
  TextScreen text_;
  GraphicsScreen graphics_;
  GraphicsText layer_;
  std::unique_ptr<SdlWindow> window_;
  EndAction endAction_;
};

}  // namespace grid
