#pragma once

namespace grid {

// While one lives, Ctrl-C (SIGINT), SIGTERM and SIGHUP only record that they came, so a
// batch ends after whole records instead of in the middle of a line; SIGPIPE is back to
// its default, so a reader that goes away ends the process at once and quietly.
class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // The first signal that came, 0 while none has.
  static int Caught();
};

}  // namespace grid
