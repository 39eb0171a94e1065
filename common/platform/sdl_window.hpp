#pragma once

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>

#include "common/platform/graphics.hpp"
#include "common/platform/graphics_text.hpp"
#include "common/platform/keyboard.hpp"

struct SDL_Window;
union SDL_Event;

namespace grid {

// There is no display to open a window on (DISPLAY and WAYLAND_DISPLAY unset, or the
// video system refused to start). what() is the sentence to show on standard error.
class DisplayUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The real window for a GraphicsScreen: the 320x200 picture scaled by a whole factor with
// square, sharp pixels in the standard palette, and the keys typed into it.
//
// The picture is shown again whenever the screen has changed and the program reads a key
// (before WaitKey blocks), or on Present. Keys: typed characters as one-character texts
// (capitals and "#" as typed); Enter "\r", Backspace "\b", Esc "\x1b", Tab "\t"; keys
// without a character (arrows, Home, End, Page Up/Down, Insert, Delete, F1..F10) as a zero
// byte and a code (kKeyLeft ...). Closing the window throws InputEnded from the next key
// read: the program ends without saving, with a non-zero status.
class SdlWindow : public Keyboard, public Beeper {
 public:
  // scale 0 picks 3, or the largest smaller factor that fits the display.
  // Throws DisplayUnavailable when there is no display.
  explicit SdlWindow(const GraphicsScreen& screen, int scale = 0, const char* title = "gridpad");
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  std::string ReadKeyNoWait() override;
  // Blocks in the event wait (no processor time while idle).
  std::string WaitKey() override;
  // A short tone where an audio device opens, else the terminal's bell; never fails.
  void Beep() override;

  // Shows the screen now if it changed since it was last shown.
  void Present();
  int scale() const { return scale_; }

 private:
  void Show();
  void Handle(const SDL_Event& event);
  void ThrowIfClosed() const;

  const GraphicsScreen& screen_;
  int scale_ = 1;
  SDL_Window* window_ = nullptr;
  uint32_t audio_ = 0;  // 0: no device opened (yet)
  bool audioTried_ = false;
  uint32_t shownChanges_ = 0;
  bool closed_ = false;
  std::deque<std::string> keys_;
};

}  // namespace grid
