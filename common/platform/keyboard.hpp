#pragma once

#include <charconv>
#include <optional>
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

// A window's own requests, read as keys only while a reader takes them (see
// Keyboard::TakeWindowRequests): the close button, and a click at a screen pixel. Longer
// than any key text, so no key comparison ever matches them.
inline const std::string kKeyClose = std::string("\0close", 6);
inline const std::string kClickPrefix = std::string("\0click ", 8);

struct ScreenPoint {
  int x;
  int y;
};

inline std::string ClickKey(ScreenPoint point) {
  return kClickPrefix + std::to_string(point.x) + "," + std::to_string(point.y);
}

// The screen pixel of a click key; nothing for any other key.
inline std::optional<ScreenPoint> ClickPoint(std::string_view key) {
  if (key.substr(0, kClickPrefix.size()) != kClickPrefix) return std::nullopt;
  const char* at = key.data() + kClickPrefix.size();
  const char* end = key.data() + key.size();
  ScreenPoint point{};
  auto [afterX, xError] = std::from_chars(at, end, point.x);
  if (xError != std::errc{} || afterX == end || *afterX != ',') return std::nullopt;
  auto [afterY, yError] = std::from_chars(afterX + 1, end, point.y);
  if (yError != std::errc{} || afterY != end) return std::nullopt;
  return point;
}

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
  // While on, a window reads its close button as kKeyClose and a click on its picture as
  // ClickKey; while off (the default) clicks are dropped and the close button ends the
  // program without saving (status 0). Keyboards without a window have neither.
  virtual void TakeWindowRequests(bool on) { static_cast<void>(on); }
};

}  // namespace grid
