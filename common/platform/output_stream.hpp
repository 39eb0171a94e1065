#pragma once

#include <string>
#include <string_view>

#include "common/platform/text_screen.hpp"
#include "common/run_time_error.hpp"

namespace grid {

// Bytes for one file descriptor, kept until Flush. While a save is in progress nothing is
// written: the bytes wait for the first flush after it. A failed write drops what is
// pending and everything after it, and is noted for CheckConsole: the program still ends
// as usual (screen restored, files closed), but with the error.
class FdWriter {
 public:
  explicit FdWriter(int fd) : fd_(fd) {}
  void Write(std::string_view bytes);
  void Flush();
  // Bytes have waited a while: output made during a long computation (a progress line)
  // should be shown now rather than at the next wait for a key.
  bool Due() const;
  // A line is complete: show it unless the last flush was only a moment ago.
  void FlushAtLineEnd();
  bool empty() const { return pending_.empty(); }

 private:
  int fd_;
  bool failed_ = false;
  std::string pending_;
  long long pendingSinceMs_ = 0;
  long long lastFlushMs_ = 0;
};

// Whether a console write has failed, and the run-time error 57 that says so.
bool ConsoleFailed();
RunTimeError ConsoleError();
// Raises ConsoleError once a console write has failed, unless a save is in progress: that
// one completes first. Called where output is shown during the flow, never while ending.
void CheckConsole();

// Milliseconds of a coarse monotonic clock.
long long MonotonicMs();
// How long changes may wait unshown while the program computes.
inline constexpr long long kShowDelayMs = 50;

// A ConsoleOutput that buffers: keyboards flush it before they block for a key.
class FlushingOutput : public ConsoleOutput {
 public:
  virtual void Flush() = 0;
  // Called once when the program ends: flush and leave the console as a user expects.
  virtual void Finish() { Flush(); }
};

}  // namespace grid
