#include "common/platform/key_decoder.hpp"

#include <cstdlib>

#include "common/platform/keyboard.hpp"

namespace grid {

namespace {

constexpr size_t kLongestSequence = 16;  // longer ones are garbage, not keys

std::string CodeKey(char code) {
  return std::string(1, '\0') + code;
}

// The key of a final letter, in CSI ("\x1b[A", "\x1b[1;5A") or SS3 ("\x1bOA") form.
std::string LetterKey(char letter) {
  switch (letter) {
    case 'A':
      return kKeyUp;
    case 'B':
      return kKeyDown;
    case 'C':
      return kKeyRight;
    case 'D':
      return kKeyLeft;
    case 'H':
      return kKeyHome;
    case 'F':
      return kKeyEnd;
    case 'P':
      return FunctionKey(1);
    case 'Q':
      return FunctionKey(2);
    case 'R':
      return FunctionKey(3);
    case 'S':
      return FunctionKey(4);
  }
  return {};
}

// The key of "\x1b[<n>~" (the first parameter; a modifier may follow after ';').
// The decimal number at `from` (up to a ';' or the final byte). Only one or two digits
// name a key; anything longer is no key (and would not fit an int).
int LeadingNumber(const std::string& sequence, size_t from) {
  int value = 0;
  for (size_t i = from; i < sequence.size() && sequence[i] >= '0' && sequence[i] <= '9'; ++i) {
    if (i - from >= 2) return -1;
    value = value * 10 + (sequence[i] - '0');
  }
  return value;
}

std::string TildeKey(int n) {
  switch (n) {
    case 1:
    case 7:
      return kKeyHome;
    case 2:
      return kKeyInsert;
    case 3:
      return kKeyDelete;
    case 4:
    case 8:
      return kKeyEnd;
    case 5:
      return kKeyPageUp;
    case 6:
      return kKeyPageDown;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return FunctionKey(n - 10);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return FunctionKey(n - 11);
    case 23:
    case 24:
      return FunctionKey(n - 12);
  }
  return {};
}

bool IsCsiParameter(char byte) {
  return byte >= 0x20 && byte <= 0x3f;
}
bool IsFinal(char byte) {
  return byte >= 0x40 && byte <= 0x7e;
}

}  // namespace

std::string FunctionKey(int number) {
  if (number >= 1 && number <= 10) return CodeKey(static_cast<char>(0x3b + number - 1));
  if (number == 11) return CodeKey(static_cast<char>(0x85));
  if (number == 12) return CodeKey(static_cast<char>(0x86));
  return {};
}

void KeyDecoder::Feed(char byte) {
  if (sequence_.empty()) {
    FeedPlain(byte);
    return;
  }
  if (sequence_.size() == 1) {  // just the Esc
    if (byte == '[' || byte == 'O') {
      sequence_ += byte;
      return;
    }
    // Esc and then another key (Esc pressed twice, or Alt with a key): two keys.
    Expire();
    Feed(byte);
    return;
  }
  const bool csi = sequence_[1] == '[';
  if (IsFinal(byte) && (csi || sequence_.size() == 2)) {
    sequence_ += byte;
    FinishSequence();
    return;
  }
  if (csi && IsCsiParameter(byte) && sequence_.size() < kLongestSequence) {
    sequence_ += byte;
    return;
  }
  // Not a sequence we can read: drop it and take the byte as it is.
  sequence_.clear();
  FeedPlain(byte);
}

void KeyDecoder::FeedPlain(char byte) {
  const auto code = static_cast<unsigned char>(byte);
  if (byte == '\x1b') {
    sequence_ = byte;
  } else if (byte == '\r' || byte == '\n') {
    keys_.push_back(kKeyEnter);
  } else if (byte == '\x7f' || byte == '\b') {
    keys_.push_back(kKeyBackspace);
  } else if (byte == '\t' || code >= 0x20) {
    keys_.emplace_back(1, byte);
  }
  // Other control characters (Ctrl-letters, NUL) are keys the programs never match.
}

void KeyDecoder::FinishSequence() {
  const char final = sequence_.back();
  std::string key;
  if (sequence_[1] == 'O') {
    key = LetterKey(final);
  } else if (final == '~') {
    key = TildeKey(LeadingNumber(sequence_, 2));
  } else if (final >= 'A' && final <= 'S') {
    key = LetterKey(final);
  }
  sequence_.clear();
  if (!key.empty()) keys_.push_back(key);
}

void KeyDecoder::Expire() {
  if (sequence_.empty()) return;
  const std::string held = sequence_;
  sequence_.clear();
  keys_.push_back(kKeyEscape);
  for (size_t i = 1; i < held.size(); ++i) FeedPlain(held[i]);
}

std::string KeyDecoder::TakeKey() {
  if (keys_.empty()) return {};
  std::string key = keys_.front();
  keys_.pop_front();
  return key;
}

}  // namespace grid
