#pragma once

#include <deque>
#include <string>
#include <string_view>

namespace grid {

// Key texts: one character for a key with a character, a zero byte and a code for a key
// without one (the arrows, function keys). The programs match only single characters.
inline const std::string kKeyEnter = "\r";
inline const std::string kKeyBackspace = "\b";
inline const std::string kKeyEscape = "\x1b";
inline const std::string kKeyLeft = std::string("\0K", 2);
inline const std::string kKeyRight = std::string("\0M", 2);
inline const std::string kKeyUp = std::string("\0H", 2);
inline const std::string kKeyDown = std::string("\0P", 2);

// Thrown when a keyboard can never deliver another key (a pipe at its end, a closed
// window): the program ends as EndProgram does, with a non-zero status.
struct InputEnded {
  std::string reason;
};

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // The key waiting, or an empty text when none is. Never waits, never echoes.
  virtual std::string ReadKeyNoWait() = 0;
  // Blocks until a key is waiting and returns it. The flows' "read without waiting until
  // the key is one of ..." loops use this so an idle program takes no processor time;
  // the keys seen are the same.
  virtual std::string WaitKey() = 0;
};

// A keyboard for tests: the keys given, in order; WaitKey past the end throws InputEnded.
class ScriptedKeyboard : public Keyboard {
 public:
  ScriptedKeyboard() = default;
  // Each character of `keys` is one key.
  explicit ScriptedKeyboard(std::string_view keys) { Type(keys); }
  void Type(std::string_view keys) {
    for (char ch : keys) keys_.emplace_back(1, ch);
  }
  void Press(const std::string& key) { keys_.push_back(key); }
  bool empty() const { return keys_.empty(); }

  std::string ReadKeyNoWait() override {
    if (keys_.empty()) return {};
    std::string key = keys_.front();
    keys_.pop_front();
    return key;
  }
  std::string WaitKey() override {
    if (keys_.empty()) throw InputEnded{"the scripted keys ran out"};
    return ReadKeyNoWait();
  }

 private:
  std::deque<std::string> keys_;
};

}  // namespace grid
