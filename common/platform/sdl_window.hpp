#pragma once

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>

#include "common/platform/graphics.hpp"
#include "common/platform/graphics_text.hpp"
#include "common/platform/keyboard.hpp"
#include "common/platform/window_layout.hpp"

struct SDL_Window;
union SDL_Event;

namespace grid {

// There is no display to open a window on (DISPLAY and WAYLAND_DISPLAY unset, or the
// video system refused to start). what() is the sentence to show on standard error.
class DisplayUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The real window for a GraphicsScreen: the 320x200 picture at the largest whole factor
// that fits the (resizable) window, centred on black, with square, sharp pixels in the
// standard palette, and the keys typed into it.
//
// The picture is shown again whenever the screen has changed and the program reads a key
// (before WaitKey blocks), on Present, and whenever the window is resized or uncovered.
// Keys: typed characters as one-character texts (capitals and "#" as typed), the keypad's
// digits as digits; Enter "\r", Backspace "\b", Esc "\x1b", Tab "\t"; keys without a
// character (arrows, Home, End, Page Up/Down, Insert, Delete, F1..F10) as a zero byte and a
// code (kKeyLeft ...). F11 and Alt+Enter switch full screen on and off and are no keys.
// The close button and left clicks on the picture are read as Keyboard::TakeWindowRequests
// says. When the X server goes away, the program ends at once: the end actions run, one
// line goes to standard error and the status is kExitInputEnded.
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
  void TakeWindowRequests(bool on) override { takeRequests_ = on; }
  // A short tone where an audio device opens, else the terminal's bell; never fails.
  void Beep() override;

  // Shows the screen now if it changed since it was last shown.
  void Present();
  // The factor the picture is shown at now.
  int scale() const { return layout_.scale; }

 private:
  void Show();
  void Handle(const SDL_Event& event);
  void HandleKey(const SDL_Event& event);
  void HandleClick(const SDL_Event& event);
  void ToggleFullScreen();

  const GraphicsScreen& screen_;
  WindowLayout layout_{1, 0, 0};
  SDL_Window* window_ = nullptr;
  uint32_t audio_ = 0;  // 0: no device opened (yet)
  bool audioTried_ = false;
  uint32_t shownChanges_ = 0;
  bool takeRequests_ = false;
  // The digit a keypad key gave already, so the text that follows it is not a second one.
  char keypadDigit_ = '\0';
  std::deque<std::string> keys_;
};

}  // namespace grid
