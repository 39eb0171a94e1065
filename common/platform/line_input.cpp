#include "common/platform/line_input.hpp"

#include <cctype>
#include <cstdlib>
#include <optional>

namespace grid {
namespace {

std::optional<LineEncoding> chosenEncoding;

LineEncoding LocaleEncoding() {
  const char* value = nullptr;
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    value = std::getenv(name);
    if (value != nullptr && *value != '\0') break;
  }
  if (value == nullptr) return LineEncoding::kBytes;
  std::string lower(value);
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  const bool utf8 =
      lower.find("utf-8") != std::string::npos || lower.find("utf8") != std::string::npos;
  return utf8 ? LineEncoding::kUtf8 : LineEncoding::kBytes;
}

bool IsContinuation(char ch) {
  return (static_cast<unsigned char>(ch) & 0xC0) == 0x80;
}

// The bytes that follow a UTF-8 lead byte; -1 for a byte that starts no character.
int FollowingBytes(char lead) {
  const auto code = static_cast<unsigned char>(lead);
  if (code >= 0xC2 && code <= 0xDF) return 1;
  if (code >= 0xE0 && code <= 0xEF) return 2;
  if (code >= 0xF0 && code <= 0xF4) return 3;
  return -1;
}

// Removes the last character of the line.
void DropLastCharacter(std::string& line) {
  const bool utf8 = CurrentLineEncoding() == LineEncoding::kUtf8;
  while (utf8 && line.size() > 1 && IsContinuation(line.back())) line.pop_back();
  line.pop_back();
}

// Where the character before the cursor stands. Echoing only ever advances the cursor,
// so the last character typed is one cell back, or at the end of the row above when
// the echo wrapped (or scrolled) to a new row.
void EraseLastEchoed(TextScreen& screen) {
  int row = screen.cursorRow();
  int column = screen.cursorColumn() - 1;
  if (column < 1) {
    if (row == 1) return;
    --row;
    column = screen.columns();
  }
  screen.PlaceCursor(row, column);
  screen.PrintText(" ");
  screen.PlaceCursor(row, column);
}

bool IsEnter(const std::string& key) {
  return key == kKeyEnter || key == "\n";
}
// Terminals send DEL for the Backspace key.
bool IsBackspace(const std::string& key) {
  return key == kKeyBackspace || key == "\x7f" || key == kKeyLeft;
}

}  // namespace

LineEncoding CurrentLineEncoding() {
  if (!chosenEncoding) chosenEncoding = LocaleEncoding();
  return *chosenEncoding;
}

void SetLineEncoding(LineEncoding encoding) {
  chosenEncoding = encoding;
}

std::size_t CharacterCount(std::string_view text) {
  if (CurrentLineEncoding() == LineEncoding::kBytes) return text.size();
  std::size_t count = 0;
  for (const char ch : text)
    if (!IsContinuation(ch)) ++count;
  return count;
}

std::string ReadLine(TextScreen& screen, Keyboard& keyboard) {
  screen.PrintText("? ");
  const bool utf8 = CurrentLineEncoding() == LineEncoding::kUtf8;
  std::string line;
  int characters = 0;
  std::string next;  // a key read while completing a character that it did not continue
  for (;;) {
    std::string key = next.empty() ? keyboard.WaitKey() : std::move(next);
    next.clear();
    if (IsEnter(key)) break;
    if (IsBackspace(key)) {
      if (!line.empty()) {
        DropLastCharacter(line);
        --characters;
        EraseLastEchoed(screen);
      }
      continue;
    }
    if (key == kKeyEscape) {
      while (!line.empty()) {
        DropLastCharacter(line);
        EraseLastEchoed(screen);
      }
      characters = 0;
      continue;
    }
    // Keys without a character, and control characters other than tab, are ignored.
    if (key.size() != 1) continue;
    const auto ch = static_cast<unsigned char>(key[0]);
    if (ch != '\t' && (ch < 32 || ch == 127)) continue;
    // In UTF-8 the bytes of one character come as keys one after the other; a byte that
    // starts no character, or a character cut short, is dropped.
    if (utf8 && ch >= 0x80) {
      for (int more = FollowingBytes(key[0]); more > 0 && !key.empty(); --more) {
        std::string following = keyboard.WaitKey();
        if (following.size() == 1 && IsContinuation(following[0])) {
          key += following;
        } else {
          next = std::move(following);
          key.clear();
        }
      }
      if (key.size() < 2) continue;
    }
    if (characters >= kLineLimit) continue;
    line += key;
    ++characters;
    // A tab takes one cell on the screen, shown as a blank; any character takes one cell.
    if (key.size() > 1) {
      screen.PrintWideChar(key);
    } else {
      screen.PrintText(ch == '\t' ? std::string_view(" ") : std::string_view(key));
    }
  }
  return LineAnswer(line);
}

std::string LineAnswer(std::string_view line) {
  size_t at = 0;
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  line.remove_prefix(at);
  if (!line.empty() && line.front() == '"') {
    line.remove_prefix(1);
    return std::string(line.substr(0, line.find('"')));
  }
  return std::string(line.substr(0, line.find(',')));
}

}  // namespace grid
