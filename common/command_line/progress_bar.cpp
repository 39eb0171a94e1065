/*
 * Keeps a one-line progress display on standard error, redrawn in place. An update that passes the
 * time limit becomes figures, then a bar sized to what they leave of the terminal's width, then a
 * single string written over the old line. A flag remembers whether a bar is on screen, so
 * erasing, also on destruction, writes nothing when there is none.
 */
#include "common/command_line/progress_bar.hpp"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>

namespace grid {

namespace {

constexpr auto kRedrawEvery = std::chrono::milliseconds(100);

// A partial write resumes where it stopped; an error or a zero return drops the rest silently.
void WriteError(const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(STDERR_FILENO, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

}  // namespace

std::string ProgressDuration(double seconds) {
  // A time past what a whole number of seconds holds (a batch of 2^64 puzzles at a slow
  // rate) has no figures: rounded, it would come out as a negative nonsense.
  if (!(seconds >= 0 && seconds < 0x1p63)) return "-";
  // Rounded before it is split, so 59.6 gives 1:00 and not 0:60.
  const auto whole = static_cast<long long>(std::llround(seconds));
  char text[32];
  if (whole >= 3600)
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60,
                  whole % 60);
  else
    std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
  return text;
}

std::string FittedProgressLine(double part, const std::string& tail, int width) {
  // Width 60 with a 26-character tail leaves 60 - 1 - 26 - 2 = 31; a part of 0.25 then fills 7 and
  // leaves 24 dots.
  const int room = width - 1 - static_cast<int>(tail.size()) - 2;
  if (room < 10) return tail.substr(0, static_cast<size_t>(width > 1 ? width - 1 : 0));
  // Needs part within 0 to 1, so that neither count below is negative.
  const auto filled = static_cast<int>(static_cast<double>(room) * part);
  // Appended piece by piece: GCC's -O3 takes "literal" + string for a possibly
  // overlapping copy (-Wrestrict), a false positive that fails the build.
  std::string line = "[";
  line.append(static_cast<size_t>(filled), '#');
  line.append(static_cast<size_t>(room - filled), '.');
  line += ']';
  line += tail;
  return line;
}

int ProgressTerminalWidth() {
  winsize size{};
  if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 80;
}

void DrawProgressLine(const std::string& line) {
  // The carriage return goes back to the first column, and the escape sequence clears what a
  // longer previous line left behind.
  std::string text = "\r";
  text += line;
  text += "\033[K";
  WriteError(text);
}

ProgressBar::ProgressBar(uint64_t total)
    : shown_(isatty(STDERR_FILENO) == 1),
      sharesOutput_(shown_ && isatty(STDOUT_FILENO) == 1),
      total_(total),
      start_(Clock::now()) {}

ProgressBar::~ProgressBar() {
  Erase();
}

std::string ProgressBar::Line(uint64_t done, uint64_t total, double seconds, int width) {
  const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0.0;
  char figures[96];
  std::snprintf(
      figures, sizeof figures, " %llu/%llu  %.0f/s  %s left", static_cast<unsigned long long>(done),
      static_cast<unsigned long long>(total), rate,
      rate > 0 ? ProgressDuration(static_cast<double>(total - done) / rate).c_str() : "-");
  return FittedProgressLine(static_cast<double>(done) / static_cast<double>(total == 0 ? 1 : total),
                            figures, width);
}

void ProgressBar::Update(uint64_t done) {
  if (!shown_) return;
  const Clock::time_point now = Clock::now();
  // The first call and a finished count skip the limit. Erase leaves everDrawn_ set, so an erased
  // bar also waits out the interval.
  if (everDrawn_ && now - lastDraw_ < kRedrawEvery && done < total_) return;
  lastDraw_ = now;
  drawn_ = true;
  everDrawn_ = true;
  const double seconds = std::chrono::duration<double>(now - start_).count();
  DrawProgressLine(Line(done, total_, seconds, ProgressTerminalWidth()));
}

void ProgressBar::MakeRoomForOutput() {
  if (sharesOutput_) Erase();
}

void ProgressBar::Erase() {
  if (!drawn_) return;
  drawn_ = false;
  DrawProgressLine({});
}

}  // namespace grid
