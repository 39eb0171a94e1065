#pragma once

#include <memory>

#include "common/platform/keyboard.hpp"
#include "common/platform/lifecycle.hpp"
#include "common/platform/text_screen.hpp"

namespace grid {

class FlushingOutput;

// The text console of gridmake and gridrate: owns the TextScreen and the Keyboard, and
// picks the backends from what is connected. A terminal on standard output shows the
// screen at its top left; otherwise, or when the terminal cannot place its cursor
// (TERM=dumb), a transcript is written. A terminal on standard input gives raw keys;
// otherwise keys are the input's bytes. Whatever was changed in the terminal is put back
// when the session ends, on every exit path (signals included).
//
// The terminal may lack the screen's bottom row, which no screen writes. A terminal
// smaller than that gets a message on standard error and the process exits with
// kExitSetupFailed: nothing has been drawn yet.
class TextSession {
 public:
  TextSession(int rows, int columns);
  ~TextSession();
  TextSession(const TextSession&) = delete;
  TextSession& operator=(const TextSession&) = delete;

  TextScreen& screen() { return screen_; }
  Keyboard& keyboard() { return *keyboard_; }
  // Shows what is pending and puts the terminal back. Idempotent.
  void Restore();

 private:
  TextScreen screen_;
  std::unique_ptr<FlushingOutput> output_;
  std::unique_ptr<Keyboard> keyboard_;
  bool restored_ = false;
  EndAction endAction_;
};

}  // namespace grid
