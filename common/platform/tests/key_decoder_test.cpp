/*
 * Checks how KeyDecoder turns terminal input bytes into key names. Bytes go in one at a time
 * through Feed and finished keys come out in order through TakeKey. Since Esc is both a key and
 * the start of longer sequences, the decoder holds it back until more bytes or Expire settle the
 * matter.
 */
#include "common/platform/key_decoder.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/platform/keyboard.hpp"

namespace grid {
namespace {

// Feeds the chunks one after another; after a chunk marked with a trailing "|" the
// time-out passes (Expire), as when no further byte comes.
std::vector<std::string> Decode(const std::vector<std::string>& chunks) {
  // One decoder serves all chunks, so a sequence begun in one chunk can be finished by the next.
  KeyDecoder decoder;
  std::vector<std::string> keys;
  for (const std::string& chunk : chunks) {
    const bool timeOut = !chunk.empty() && chunk.back() == '|';
    // The marker itself is not fed: "\x1b|" has size 2, so only index 0 passes the test and Expire
    // follows.
    for (size_t i = 0; i + (timeOut ? 1 : 0) < chunk.size(); ++i) decoder.Feed(chunk[i]);
    if (timeOut) decoder.Expire();
    while (decoder.HasKey()) keys.push_back(decoder.TakeKey());
  }
  return keys;
}

TEST(KeyDecoder, BytesBecomeKeys) {
  struct Case {
    const char* name;
    std::vector<std::string> chunks;
    std::vector<std::string> keys;
  };
  // When a sequence breaks off, its bytes are dropped but the byte that broke it counts: in
  // "\x1b[1\ra" the CR still gives Enter. The control character case states its length, 4, because
  // the zero byte would otherwise end the string early.
  const Case cases[] = {
      {"printable characters as themselves", {"y1# Y"}, {"y", "1", "#", " ", "Y"}},
      {"CR and LF are Enter", {"a\rb\n"}, {"a", kKeyEnter, "b", kKeyEnter}},
      {"DEL and BS are Backspace", {"\x7f\b"}, {kKeyBackspace, kKeyBackspace}},
      {"arrows in CSI form", {"\x1b[A\x1b[B\x1b[C\x1b[D"}, {kKeyUp, kKeyDown, kKeyRight, kKeyLeft}},
      {"arrows in SS3 form", {"\x1bOD\x1bOA"}, {kKeyLeft, kKeyUp}},
      {"arrow with a modifier", {"\x1b[1;5C"}, {kKeyRight}},
      {"function and editing keys",
       {"\x1bOP\x1b[15~\x1b[24~\x1b[3~\x1b[H"},
       {FunctionKey(1), FunctionKey(5), FunctionKey(12), kKeyDelete, kKeyHome}},
      {"a lone Esc after the time-out", {"\x1b|"}, {kKeyEscape}},
      {"a lone Esc waits for the time-out", {"\x1b"}, {}},
      {"Esc then a letter are two keys", {"\x1bx"}, {kKeyEscape, "x"}},
      {"Esc pressed twice", {"\x1b\x1b|"}, {kKeyEscape, kKeyEscape}},
      {"a sequence split over reads", {"\x1b", "[", "D"}, {kKeyLeft}},
      {"a parameter split over reads", {"a\x1b[1", "5~b"}, {"a", FunctionKey(5), "b"}},
      {"a half sequence at the time-out", {"\x1b[|"}, {kKeyEscape, "["}},
      {"unknown sequences give no key", {"\x1b[Zq\x1b[99~"}, {"q"}},
      {"a number too long for any key gives no key", {"\x1b[99999999999999~x"}, {"x"}},
      {"a broken sequence gives way to the next byte", {"\x1b[1\ra"}, {kKeyEnter, "a"}},
      {"other control characters give no key", {std::string("\x01\x03\0z", 4)}, {"z"}},
      {"tab is kept", {"\t"}, {"\t"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Decode(c.chunks), c.keys);
  }
}

TEST(KeyDecoder, PendingOnlyWhileASequenceIsIncomplete) {
  KeyDecoder decoder;
  EXPECT_FALSE(decoder.Pending());
  // A caller can use Pending to decide whether a time-out is needed; it turns false as soon as the
  // final byte completes the key.
  decoder.Feed('\x1b');
  EXPECT_TRUE(decoder.Pending());
  decoder.Feed('[');
  EXPECT_TRUE(decoder.Pending());
  decoder.Feed('A');
  EXPECT_FALSE(decoder.Pending());
  EXPECT_EQ(decoder.TakeKey(), kKeyUp);
  // With no key waiting, TakeKey returns an empty string rather than blocking or failing.
  EXPECT_EQ(decoder.TakeKey(), "");
}

}  // namespace
}  // namespace grid
