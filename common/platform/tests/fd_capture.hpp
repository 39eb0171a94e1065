#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace grid {

// A pipe whose read end collects what a backend writes to the write end.
class PipePair {
 public:
  PipePair() {
    if (pipe(fds_) != 0) fds_[0] = fds_[1] = -1;
    fcntl(fds_[0], F_SETFL, O_NONBLOCK);
  }
  ~PipePair() {
    CloseWrite();
    close(fds_[0]);
  }
  int readFd() const { return fds_[0]; }
  int writeFd() const { return fds_[1]; }
  void Send(const std::string& bytes) {
    if (write(fds_[1], bytes.data(), bytes.size()) < 0) return;
  }
  void CloseWrite() {
    if (fds_[1] >= 0) close(fds_[1]);
    fds_[1] = -1;
  }
  // Everything written so far.
  std::string Drain() {
    std::string text;
    char bytes[4096];
    ssize_t n;
    while ((n = read(fds_[0], bytes, sizeof bytes)) > 0) text.append(bytes, static_cast<size_t>(n));
    return text;
  }

 private:
  int fds_[2];
};

}  // namespace grid
