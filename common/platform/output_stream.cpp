#include "common/platform/output_stream.hpp"

#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace grid {

namespace {

long long NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace

void FdWriter::Flush() {
  size_t done = 0;
  while (done < pending_.size()) {
    const ssize_t n = write(fd_, pending_.data() + done, pending_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  pending_.clear();
  lastFlushMs_ = NowMs();
}

void FdWriter::FlushAtLineEnd() {
  if (NowMs() - lastFlushMs_ >= kShowDelayMs) Flush();
}

void FdWriter::Write(std::string_view bytes) {
  if (pending_.empty()) pendingSinceMs_ = NowMs();
  pending_.append(bytes);
}

bool FdWriter::Due() const {
  return !pending_.empty() && NowMs() - pendingSinceMs_ >= kShowDelayMs;
}

long long MonotonicMs() {
  return NowMs();
}

}  // namespace grid
