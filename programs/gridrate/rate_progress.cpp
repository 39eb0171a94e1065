#include "programs/gridrate/rate_progress.hpp"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>

namespace grid {

namespace {

constexpr auto kRedrawEvery = std::chrono::milliseconds(100);

void WriteError(const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(STDERR_FILENO, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

int TerminalWidth() {
  winsize size{};
  if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 80;
}

std::string Duration(double seconds) {
  const auto whole = static_cast<long long>(std::llround(seconds));
  char text[32];
  if (whole >= 3600) {
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60,
                  whole % 60);
  } else {
    std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
  }
  return text;
}

}  // namespace

RateProgress::RateProgress() : shown_(isatty(STDERR_FILENO) == 1), start_(Clock::now()) {}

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
  std::snprintf(figures, sizeof figures, "  %.0f%%  %s left", 100.0 * part,
                byteRate > 0 ? Duration(static_cast<double>(totalBytes - std::min(bytes, totalBytes)) / byteRate).c_str()
                             : "-");
  tail += figures;
  // The bar takes what the figures leave, one column kept free so the terminal never wraps.
  const int room = width - 1 - static_cast<int>(tail.size()) - 2;
  if (room < 10) return tail.substr(0, static_cast<size_t>(width > 1 ? width - 1 : 0));
  const auto filled = static_cast<int>(static_cast<double>(room) * part);
  // Built by appending: "[" + std::string(...) trips a false alarm of g++ 12 at -O3.
  std::string line(1, '[');
  line.append(static_cast<size_t>(filled), '#');
  line.append(static_cast<size_t>(room - filled), '.');
  line += ']';
  line += tail;
  return line;
}

void RateProgress::CountRecord() {
  ++records_;
  if (!shown_) return;
  const Clock::time_point now = Clock::now();
  if (drawn_ && now - lastDraw_ < kRedrawEvery) return;
  lastDraw_ = now;
  drawn_ = true;
  const double seconds = std::chrono::duration<double>(now - start_).count();
  std::string line(1, '\r');
  line += Line(records_, bytes_, totalBytes_, seconds, TerminalWidth());
  line += "\033[K";
  WriteError(line);
}

void RateProgress::Erase() {
  if (!drawn_) return;
  drawn_ = false;
  WriteError("\r\033[K");
}

}  // namespace grid
