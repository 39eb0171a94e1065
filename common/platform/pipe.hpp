#pragma once

#include <string>

#include "common/platform/keyboard.hpp"
#include "common/platform/output_stream.hpp"

namespace grid {

// Keys from input that is not a terminal: every byte is a key, in order, except that LF,
// CR and CR LF each give one Enter "\r". ReadKeyNoWait gives "" while no byte has arrived;
// WaitKey blocks in poll() and throws InputEnded once the input has ended.
class PipeKeyboard : public Keyboard {
 public:
  PipeKeyboard(int fd, FlushingOutput* output) : fd_(fd), output_(output) {}
  std::string ReadKeyNoWait() override;
  std::string WaitKey() override;

 private:
  // Reads what is there, waiting until something comes when `wait`.
  void Fill(bool wait);
  bool NextKey(std::string& key);

  int fd_;
  FlushingOutput* output_;
  std::string buffer_;
  size_t next_ = 0;
  bool ended_ = false;
  bool afterCarriageReturn_ = false;
  int emptyReadsAtEnd_ = 0;
};

}  // namespace grid
