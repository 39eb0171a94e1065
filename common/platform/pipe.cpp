#include "common/platform/pipe.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace grid {

namespace {

// Empty reads after the input ended before a program polling without waiting is ended.
constexpr int kEmptyReadsBeforeEnd = 1000;
constexpr const char* kEndedReason = "standard input ended";

}  // namespace

void PipeKeyboard::Fill(bool wait) {
  pollfd poller{fd_, POLLIN, 0};
  const int ready = poll(&poller, 1, wait ? -1 : 0);
  if (ready < 0) {
    if (errno != EINTR) ended_ = true;
    return;
  }
  if (ready == 0) return;
  char bytes[4096];
  const ssize_t count = read(fd_, bytes, sizeof bytes);
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (count <= 0) {
    ended_ = true;
    return;
  }
  if (next_ == buffer_.size()) {
    buffer_.clear();
    next_ = 0;
  }
  buffer_.append(bytes, static_cast<size_t>(count));
}

// LF, CR and CR LF are one Enter each; a CR's LF may come in a later read.
bool PipeKeyboard::NextKey(std::string& key) {
  while (next_ < buffer_.size()) {
    const char byte = buffer_[next_++];
    const bool lineFeedOfPair = afterCarriageReturn_ && byte == '\n';
    afterCarriageReturn_ = byte == '\r';
    if (lineFeedOfPair) continue;
    key = (byte == '\r' || byte == '\n') ? std::string("\r") : std::string(1, byte);
    return true;
  }
  return false;
}

std::string PipeKeyboard::WaitKey() {
  std::string key;
  for (;;) {
    if (NextKey(key)) return key;
    if (ended_) throw InputEnded{kEndedReason};
    if (output_ != nullptr) output_->Flush();
    Fill(true);
  }
}

std::string PipeKeyboard::ReadKeyNoWait() {
  std::string key;
  if (NextKey(key)) return key;
  if (output_ != nullptr) output_->Flush();
  if (!ended_) Fill(false);
  if (NextKey(key)) return key;
  // A program that only ever polls would spin forever on an input that cannot come.
  if (ended_ && ++emptyReadsAtEnd_ > kEmptyReadsBeforeEnd) throw InputEnded{kEndedReason};
  return {};
}

}  // namespace grid
