/*
 * Draws a text grid onto a graphics screen and opens a window that shows it, supplies the keys and
 * sounds the beeps until Restore closes it.
 */
#include "common/platform/graphics_session.hpp"

#include <cstdio>
#include <cstdlib>

#include "common/platform/sdl_window.hpp"

namespace grid {

GraphicsSession::GraphicsSession(int scale)
    : text_(kGraphicsTextRows, kGraphicsTextColumns),
      layer_(graphics_),
      endAction_([this] { Restore(); }) {
  text_.SetOutput(&layer_);
  try {
    window_ = std::make_unique<SdlWindow>(graphics_, scale);
  } catch (const DisplayUnavailable& error) {
    std::fprintf(stderr, "gridpad: %s\n", error.what());
    std::exit(kExitSetupFailed);
  }
  layer_.SetBeeper(window_.get());
}

GraphicsSession::~GraphicsSession() {
  Restore();
}

// Call only before Restore, which leaves no window to refer to.
Keyboard& GraphicsSession::keyboard() {
  return *window_;
}

void GraphicsSession::Present() {
  if (window_ != nullptr) window_->Present();
}

void GraphicsSession::Restore() {
  // The layer keeps a bare pointer to the window, so it is cleared first; later beeps are silent.
  layer_.SetBeeper(nullptr);
  window_.reset();
}

}  // namespace grid
