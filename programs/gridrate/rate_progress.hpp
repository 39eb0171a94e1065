#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace grid {

// --rate's progress on standard error when it is a terminal (nothing otherwise): the
// records done and their rate, and, where the input's size is known, a bar of the bytes
// read and the time left. Redrawn at most about ten times a second.
class RateProgress {
 public:
  RateProgress();
  ~RateProgress();
  RateProgress(const RateProgress&) = delete;
  RateProgress& operator=(const RateProgress&) = delete;

  // `totalBytes` 0: the size is not known (a pipe, standard input).
  void Start(uint64_t totalBytes);
  void CountBytes(uint64_t bytes) { bytes_ += bytes; }
  void CountRecord();
  // Leaves the line empty, as before the first drawing (before a message, and at the end).
  void Erase();
  // Erases the line before records go to a terminal that shows it too, so they never
  // start on its line; the next record draws it again below them.
  void MakeRoomForOutput();

  // The line for `records` after `seconds`, with `bytes` of `totalBytes` (0: unknown),
  // fitted to `width` columns.
  static std::string Line(uint64_t records, uint64_t bytes, uint64_t totalBytes, double seconds,
                          int width);

 private:
  using Clock = std::chrono::steady_clock;
  bool shown_;
  bool sharesOutput_;  // standard output is a terminal too
  bool drawn_ = false;
  uint64_t totalBytes_ = 0;
  uint64_t bytes_ = 0;
  uint64_t records_ = 0;
  Clock::time_point start_;
  Clock::time_point lastDraw_;
};

}  // namespace grid
