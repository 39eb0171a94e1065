// Any byte stream from a terminal: the key decoder turns it into keys of the two shapes
// the programs know (one character, or a zero byte and a code), never holds more than it
// was fed, and lets go of a half sequence when its time is up; ReadLine, fed those keys
// on an 80- or a 40-column screen, keeps its cursor on the screen and answers what the
// editing rules give for the keys typed, one byte a character; in UTF-8 its answer is
// whole characters, at most the limit of them. A zero byte in the input stands for the pause
// after which a lone Esc counts as a key.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/platform/key_decoder.hpp"
#include "common/platform/keyboard.hpp"
#include "common/platform/line_input.hpp"
#include "common/platform/text_screen.hpp"
#include "tests/fuzz/fuzz_check.hpp"
#include "tests/support/scripted_keyboard.hpp"

namespace grid::fuzz {
namespace {

void CheckKeyShape(const std::string& key) {
  if (key.size() == 2) {
    FUZZ_CHECK(key[0] == '\0', "a two-byte key without the zero byte");
    return;
  }
  FUZZ_CHECK(key.size() == 1, "a key of another length");
  const auto ch = static_cast<unsigned char>(key[0]);
  const bool control = ch == '\t' || ch == '\r' || ch == '\b' || ch == 0x1b;
  FUZZ_CHECK(control || (ch >= 0x20 && ch != 0x7f), "a control character as a key");
}

std::vector<std::string> DecodeKeys(std::string_view bytes) {
  KeyDecoder decoder;
  std::vector<std::string> keys;
  auto take = [&] {
    while (decoder.HasKey()) {
      keys.push_back(decoder.TakeKey());
      CheckKeyShape(keys.back());
    }
  };
  for (char byte : bytes) {
    if (byte == '\0') {
      decoder.Expire();
      FUZZ_CHECK(!decoder.Pending(), "a sequence still held after its time-out");
    } else {
      decoder.Feed(byte);
    }
    take();
  }
  decoder.Expire();
  take();
  FUZZ_CHECK(!decoder.Pending(), "a sequence still held at the end");
  FUZZ_CHECK(keys.size() <= bytes.size(), "more keys than bytes");
  return keys;
}

// The typed line the editing keys leave, and the answer it gives.
struct LineModel {
  std::string line;

  // False once the key ends the line.
  bool Type(const std::string& key) {
    if (key == "\r" || key == "\n") return false;
    if (key == "\b" || key == "\x7f" || key == kKeyLeft) {
      if (!line.empty()) line.pop_back();
    } else if (key == "\x1b") {
      line.clear();
    } else if (key.size() == 1) {
      const auto ch = static_cast<unsigned char>(key[0]);
      const bool shown = ch == '\t' || (ch >= 32 && ch != 127);
      if (shown && line.size() < static_cast<size_t>(kLineLimit)) line += key;
    }
    return true;
  }

  std::string Answer() const {
    size_t at = 0;
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    if (at < line.size() && line[at] == '"') {
      const size_t close = line.find('"', at + 1);
      return line.substr(at + 1, close == std::string::npos ? std::string::npos : close - at - 1);
    }
    const size_t comma = line.find(',', at);
    return line.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
  }
};

void CheckLines(const std::vector<std::string>& keys, int columns) {
  TextScreen screen(25, columns);
  ScriptedKeyboard keyboard;
  for (const std::string& key : keys) keyboard.Press(key);
  keyboard.Press(kKeyEnter);  // every run of keys ends a line
  size_t next = 0;
  while (!keyboard.empty()) {
    LineModel model;
    while (next < keys.size() && model.Type(keys[next])) ++next;
    ++next;  // the Enter
    const std::string answer = ReadLine(screen, keyboard);
    FUZZ_CHECK(answer == model.Answer(), "ReadLine's answer differs from the editing rules");
    FUZZ_CHECK(answer.size() <= static_cast<size_t>(kLineLimit), "an answer over the limit");
    FUZZ_CHECK(screen.cursorRow() >= 1 && screen.cursorRow() <= screen.rows(), "cursor row");
    FUZZ_CHECK(screen.cursorColumn() >= 1 && screen.cursorColumn() <= screen.columns(),
               "cursor column");
  }
}

// Whole UTF-8 characters only, as the UTF-8 line input keeps them.
bool IsWholeUtf8(const std::string& text) {
  for (size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const size_t length = lead < 0x80    ? 1
                          : lead >= 0xF0 ? 4
                          : lead >= 0xE0 ? 3
                          : lead >= 0xC2 ? 2
                                         : 0;
    if (length == 0 || at + length > text.size()) return false;
    for (size_t i = 1; i < length; ++i)
      if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return false;
    at += length;
  }
  return true;
}

void CheckUtf8Lines(const std::vector<std::string>& keys) {
  SetLineEncoding(LineEncoding::kUtf8);
  TextScreen screen(25, 80);
  ScriptedKeyboard keyboard;
  for (const std::string& key : keys) keyboard.Press(key);
  keyboard.Press(kKeyEnter);
  while (!keyboard.empty()) {
    std::string answer;
    try {
      answer = ReadLine(screen, keyboard);
    } catch (const InputEnded&) {
      break;  // the last Enter went to complete a character
    }
    FUZZ_CHECK(IsWholeUtf8(answer), "a UTF-8 answer with a broken character");
    FUZZ_CHECK(CharacterCount(answer) <= static_cast<size_t>(kLineLimit),
               "an answer over the limit");
    FUZZ_CHECK(screen.cursorColumn() >= 1 && screen.cursorColumn() <= screen.columns(),
               "cursor column");
  }
  SetLineEncoding(LineEncoding::kBytes);
}

void FuzzOne(const uint8_t* data, size_t size) {
  SetLineEncoding(LineEncoding::kBytes);
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> keys = DecodeKeys(bytes);
  CheckLines(keys, 80);
  CheckLines(keys, 40);
  CheckUtf8Lines(keys);
}

}  // namespace
}  // namespace grid::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  grid::fuzz::FuzzOne(data, size);
  return 0;
}
