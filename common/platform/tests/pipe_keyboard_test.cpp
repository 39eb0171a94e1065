/*
 * Sends raw bytes through a pipe to a PipeKeyboard and checks the keys it returns, polled with
 * ReadKeyNoWait or awaited with WaitKey. An empty string from a poll means that no key is there,
 * which is what ends the loop in KeysUntilEmpty. Keys sent before the write end closes are still
 * delivered before InputEnded.
 */
#include <gtest/gtest.h>

#include "common/platform/keyboard.hpp"
#include "common/platform/pipe.hpp"
#include "common/platform/tests/fd_capture.hpp"

namespace grid {
namespace {

std::vector<std::string> KeysUntilEmpty(Keyboard& keyboard) {
  std::vector<std::string> keys;
  for (std::string key = keyboard.ReadKeyNoWait(); !key.empty(); key = keyboard.ReadKeyNoWait())
    keys.push_back(key);
  return keys;
}

TEST(PipeKeyboard, BytesInOrderWithEachLineEndOneEnter) {
  PipePair input;
  PipeKeyboard keyboard(input.readFd(), nullptr);
  EXPECT_EQ(keyboard.ReadKeyNoWait(), "");  // nothing has arrived yet
  input.Send("a\r\nb\rc\nd\n\n\x1b\b");
  // "\r\n", a lone "\r" and a lone "\n" each become one "\r", so "d\n\n" gives two.
  const std::vector<std::string> expected = {"a", "\r", "b",  "\r",   "c", "\r",
                                             "d", "\r", "\r", "\x1b", "\b"};
  EXPECT_EQ(KeysUntilEmpty(keyboard), expected);
}

TEST(PipeKeyboard, CarriageReturnAndLineFeedSplitOverReads) {
  PipePair input;
  PipeKeyboard keyboard(input.readFd(), nullptr);
  input.Send("x\r");
  EXPECT_EQ(keyboard.WaitKey(), "x");
  EXPECT_EQ(keyboard.WaitKey(), "\r");
  // This "\n" completes the Enter already returned, so "y" comes next.
  input.Send("\ny");
  EXPECT_EQ(keyboard.WaitKey(), "y");
}

TEST(PipeKeyboard, WaitingAfterTheEndThrowsInputEnded) {
  PipePair input;
  PipeKeyboard keyboard(input.readFd(), nullptr);
  input.Send("n");
  input.CloseWrite();
  EXPECT_EQ(keyboard.WaitKey(), "n");
  EXPECT_THROW(keyboard.WaitKey(), InputEnded);
  EXPECT_EQ(keyboard.ReadKeyNoWait(), "");
  // Polling forever on an ended input does not spin forever either.
  EXPECT_THROW(
      {
        for (int i = 0; i < 100000; ++i) keyboard.ReadKeyNoWait();
      },
      InputEnded);
}

}  // namespace
}  // namespace grid
