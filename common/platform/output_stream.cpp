/*
 * Gathers bytes in memory and writes them out on a flush, timed by a coarse monotonic clock. A
 * writer that fails stays failed, while the first error number is shared by all writers, so
 * CheckConsole can throw for a failure in any of them.
 */
#include "common/platform/output_stream.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "common/platform/files.hpp"

namespace grid {

namespace {

// The first failed console write: its errno, 0 while none has failed.
int consoleError = 0;

long long NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace

void FdWriter::Flush() {
  if (SaveInProgress()) return;
  size_t done = 0;
  while (!failed_ && done < pending_.size()) {
    const ssize_t n = write(fd_, pending_.data() + done, pending_.size() - done);
    // A signal before any byte was written is no failure; done keeps the place after partial
    // writes.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failed_ = true;
      // A write of 0 bytes sets no errno, so ENOSPC is recorded.
      if (consoleError == 0) consoleError = n < 0 ? errno : ENOSPC;
    } else {
      done += static_cast<size_t>(n);
    }
  }
  pending_.clear();
  lastFlushMs_ = NowMs();
}

void FdWriter::FlushAtLineEnd() {
  if (NowMs() - lastFlushMs_ >= kShowDelayMs) Flush();
}

void FdWriter::Write(std::string_view bytes) {
  if (failed_) return;
  // Timed from the oldest waiting byte, so steady small writes cannot postpone Due.
  if (pending_.empty()) pendingSinceMs_ = NowMs();
  pending_.append(bytes);
}

bool FdWriter::Due() const {
  return !pending_.empty() && NowMs() - pendingSinceMs_ >= kShowDelayMs;
}

bool ConsoleFailed() {
  return consoleError != 0;
}

RunTimeError ConsoleError() {
  return RunTimeError(ErrorNumber::kDeviceError,
                      std::string("cannot write the console: ") + std::strerror(consoleError));
}

void CheckConsole() {
  if (ConsoleFailed() && !SaveInProgress()) throw ConsoleError();
}

long long MonotonicMs() {
  return NowMs();
}

}  // namespace grid
