/*
 * Keeps a one-line progress display on standard error, redrawn as records are counted. Start sets
 * the total and the clock, CountBytes and CountRecord move the figures, and drawn_ remembers
 * whether a line is on screen, so that Erase acts only after a drawing.
 */
#include "programs/gridrate/rate_progress.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "common/command_line/progress_bar.hpp"

namespace grid {

namespace {

constexpr auto kRedrawEvery = std::chrono::milliseconds(100);

}  // namespace

// sharesOutput_ reads shown_, so shown_ must stay declared before it in the class.
RateProgress::RateProgress()
    : shown_(isatty(STDERR_FILENO) == 1),
      sharesOutput_(shown_ && isatty(STDOUT_FILENO) == 1),
      start_(Clock::now()) {}

RateProgress::~RateProgress() {
  Erase();
}

void RateProgress::Start(uint64_t totalBytes) {
  totalBytes_ = totalBytes;
  start_ = Clock::now();
}

std::string RateProgress::Line(uint64_t records, uint64_t bytes, uint64_t totalBytes,
                               double seconds, int width) {
  const double rate = seconds > 0 ? static_cast<double>(records) / seconds : 0.0;
  char figures[128];
  std::snprintf(figures, sizeof figures, " %llu puzzles  %.0f/s",
                static_cast<unsigned long long>(records), rate);
  std::string tail = figures;
  if (totalBytes == 0) return tail.substr(0, static_cast<size_t>(width > 1 ? width - 1 : 0));
  const double part = std::min(1.0, static_cast<double>(bytes) / static_cast<double>(totalBytes));
  const double byteRate = seconds > 0 ? static_cast<double>(bytes) / seconds : 0.0;
  // For example, 250 of 1000 bytes in 5 s are 25 % at 50 bytes/s, so 750 / 50 = 15 s are left. The
  // inner min keeps the unsigned subtraction from wrapping when more bytes than expected were
  // read.
  std::snprintf(figures, sizeof figures, "  %.0f%%  %s left", 100.0 * part,
                byteRate > 0
                    ? ProgressDuration(
                          static_cast<double>(totalBytes - std::min(bytes, totalBytes)) / byteRate)
                          .c_str()
                    : "-");
  tail += figures;
  return FittedProgressLine(part, tail, width);
}

void RateProgress::CountRecord() {
  ++records_;
  if (!shown_) return;
  const Clock::time_point now = Clock::now();
  // After an Erase drawn_ is false, so the next record draws at once, without waiting out the
  // interval.
  if (drawn_ && now - lastDraw_ < kRedrawEvery) return;
  lastDraw_ = now;
  drawn_ = true;
  const double seconds = std::chrono::duration<double>(now - start_).count();
  DrawProgressLine(Line(records_, bytes_, totalBytes_, seconds, ProgressTerminalWidth()));
}

void RateProgress::MakeRoomForOutput() {
  if (sharesOutput_) Erase();
}

void RateProgress::Erase() {
  if (!drawn_) return;
  drawn_ = false;
  DrawProgressLine({});
}

}  // namespace grid
