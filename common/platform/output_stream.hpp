#pragma once

#include <string>
#include <string_view>

#include "common/platform/text_screen.hpp"

namespace grid {

// Bytes for one file descriptor, kept until Flush. Write errors end the writing silently:
// a console that has gone away must not stop the program from ending.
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
  std::string pending_;
  long long pendingSinceMs_ = 0;
  long long lastFlushMs_ = 0;
};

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
