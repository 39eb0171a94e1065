#pragma once

#include <deque>
#include <string>

namespace grid {

// Keys without a character beyond those in keyboard.hpp: a zero byte and a PC key code.
inline const std::string kKeyHome = std::string("\0G", 2);
inline const std::string kKeyEnd = std::string("\0O", 2);
inline const std::string kKeyPageUp = std::string("\0I", 2);
inline const std::string kKeyPageDown = std::string("\0Q", 2);
inline const std::string kKeyInsert = std::string("\0R", 2);
inline const std::string kKeyDelete = std::string("\0S", 2);
// F1..F10 are codes 0x3b..0x44, F11 and F12 0x85 and 0x86.
std::string FunctionKey(int number);

// Turns the bytes a terminal sends into key texts: printable characters as themselves,
// CR or LF as Enter "\r", DEL or BS as Backspace "\b", tab as itself, Esc as "\x1b", and
// the VT100/xterm sequences (CSI and SS3) of arrows and function keys as a zero byte and a
// code. A sequence may arrive split over several reads; a lone Esc is told from the start
// of a sequence only by time, so the caller calls Expire when no byte followed it soon.
// Other control characters and unknown sequences give no key.
class KeyDecoder {
 public:
  void Feed(char byte);
  // An escape sequence has started and is not complete yet.
  bool Pending() const { return !sequence_.empty(); }
  // No further byte came in time: the bytes held so far are keys of their own.
  void Expire();
  bool HasKey() const { return !keys_.empty(); }
  std::string TakeKey();

 private:
  void FeedPlain(char byte);
  void FinishSequence();
  std::deque<std::string> keys_;
  std::string sequence_;  // from the Esc on, while incomplete
};

}  // namespace grid
