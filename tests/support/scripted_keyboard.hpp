#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "common/platform/keyboard.hpp"

namespace grid {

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
