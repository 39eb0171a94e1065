#pragma once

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

}  // namespace grid
