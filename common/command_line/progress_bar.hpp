#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace grid {

// The pieces every progress line on standard error is drawn with.
// A time as m:ss or h:mm:ss, rounded to the second; "-" when it is too long to count.
std::string ProgressDuration(double seconds);
// "[###....]" followed by `tail`, the bar taking what the tail leaves of `width` columns
// (one kept free so the terminal never wraps); the tail alone, cut, when that is too little.
std::string FittedProgressLine(double part, const std::string& tail, int width);
// The width of the terminal standard error shows, 80 when it cannot be asked.
int ProgressTerminalWidth();
// Draws `line` over the current line of standard error; an empty line erases it.
void DrawProgressLine(const std::string& line);

// Puzzles done of the total, the rate per second and the time left, on one line of
// standard error when it is a terminal; nothing otherwise. Redrawn at most about ten
// times a second; Erase() leaves the line empty again.
class ProgressBar {
 public:
  explicit ProgressBar(uint64_t total);
  ~ProgressBar();
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  void Update(uint64_t done);
  void Erase();
  // Erases the bar before records go to a terminal that shows it too, so they never
  // start on the bar's line; the next Update draws it again below them.
  void MakeRoomForOutput();

  // The line for `done` of `total` after `seconds`, fitted to `width` columns.
  static std::string Line(uint64_t done, uint64_t total, double seconds, int width);

 private:
  using Clock = std::chrono::steady_clock;
  bool shown_ = false;
  bool sharesOutput_ = false;  // standard output is a terminal too
  bool drawn_ = false;
  bool everDrawn_ = false;
  uint64_t total_;
  Clock::time_point start_;
  Clock::time_point lastDraw_;
};

}  // namespace grid
