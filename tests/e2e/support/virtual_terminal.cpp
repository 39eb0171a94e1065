/*
 * Turns a program's raw output bytes into the grid of characters a terminal would show. Feed takes
 * the bytes one at a time: an escape sequence gathers in sequence_, which lasts between calls, so
 * output may be cut anywhere; a finished CSI goes to Control and text goes to Put. Both Put and a
 * newline scroll through LineFeed. lastPut_ points into cells_, so it must not outlast a change to
 * the rows.
 */
#include "tests/e2e/support/virtual_terminal.hpp"

#include <algorithm>
#include <cstdlib>

namespace grid::e2e {

namespace {

std::vector<std::string> Blank(int columns) {
  return std::vector<std::string>(static_cast<size_t>(columns), " ");
}

}  // namespace

VirtualTerminal::VirtualTerminal(int rows, int columns)
    : rows_(rows), columns_(columns), cells_(static_cast<size_t>(rows), Blank(columns)) {}

std::string VirtualTerminal::RowTrimmed(int row) const {
  std::string text;
  for (const std::string& cell : cells_.at(static_cast<size_t>(row - 1))) text += cell;
  // For a blank row the search gives npos, and npos + 1 is 0, so all is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

void VirtualTerminal::LineFeed() {
  if (row_ + 1 < rows_) {
    ++row_;
    return;
  }
  std::string gone;
  for (const std::string& cell : cells_.front()) gone += cell;
  scrolled_.push_back(gone);
  cells_.erase(cells_.begin());
  cells_.push_back(Blank(columns_));
  lastPut_ = nullptr;
}

void VirtualTerminal::Put(char ch) {
  // In UTF-8, C3 A9 is one character: C3 takes a cell, then A9 & C0 is 80 and joins it.
  if ((static_cast<unsigned char>(ch) & 0xC0) == 0x80 && lastPut_ != nullptr) {
    *lastPut_ += ch;
    return;
  }
  if (pendingWrap_) {
    column_ = 0;
    LineFeed();
    pendingWrap_ = false;
  }
  lastPut_ = &cells_[static_cast<size_t>(row_)][static_cast<size_t>(column_)];
  *lastPut_ = std::string(1, ch);
  // The wrap waits for the next character, so a full row followed by CR LF moves down one row, not
  // two.
  if (column_ + 1 < columns_) {
    ++column_;
  } else {
    pendingWrap_ = true;
  }
}

void VirtualTerminal::Control(char final, const std::string& parameters) {
  std::vector<int> numbers;
  // "12;5" gives 12 and 5, so H sets row_ 11 and column_ 4. An empty text still gives one 0, which
  // number() replaces by the fallback.
  for (size_t at = 0; at <= parameters.size();) {
    const size_t end = std::min(parameters.find(';', at), parameters.size());
    numbers.push_back(std::atoi(parameters.substr(at, end - at).c_str()));
    at = end + 1;
  }
  const auto number = [&](size_t i, int fallback) {
    return i < numbers.size() && numbers[i] > 0 ? numbers[i] : fallback;
  };
  pendingWrap_ = false;
  lastPut_ = nullptr;
  if (final == 'H' || final == 'f') {
    row_ = std::clamp(number(0, 1), 1, rows_) - 1;
    column_ = std::clamp(number(1, 1), 1, columns_) - 1;
  } else if (final == 'J') {
    const int mode = numbers.empty() ? 0 : numbers[0];
    for (int r = 0; r < rows_; ++r) {
      std::vector<std::string>& line = cells_[static_cast<size_t>(r)];
      if (mode == 2 || (mode == 0 && r > row_) || (mode == 1 && r < row_)) line = Blank(columns_);
      if (mode != 2 && r == row_) {
        for (int c = 0; c < columns_; ++c)
          if ((mode == 0 && c >= column_) || (mode == 1 && c <= column_))
            line[static_cast<size_t>(c)].assign(1, ' ');
      }
    }
  } else if (final == 'K') {
    std::vector<std::string>& line = cells_[static_cast<size_t>(row_)];
    for (int c = column_; c < columns_; ++c) line[static_cast<size_t>(c)].assign(1, ' ');
  }
}

void VirtualTerminal::Feed(std::string_view bytes) {
  for (char ch : bytes) {
    if (!sequence_.empty()) {
      sequence_ += ch;
      // '[' itself lies in the range of final bytes, so a CSI can end only from its third byte on.
      if (sequence_.size() == 2 && ch != '[') {
        sequence_.clear();  // a two-byte escape: nothing we show
      } else if (sequence_.size() > 2 && ch >= 0x40 && ch <= 0x7e) {
        Control(ch, sequence_.substr(2, sequence_.size() - 3));
        sequence_.clear();
      }
      continue;
    }
    if (ch == '\x1b' || ch == '\r' || ch == '\n' || ch == '\b') lastPut_ = nullptr;
    switch (ch) {
      case '\x1b':
        sequence_ = ch;
        break;
      case '\r':
        column_ = 0;
        pendingWrap_ = false;
        break;
      case '\n':
        LineFeed();
        pendingWrap_ = false;
        break;
      case '\b':
        if (column_ > 0) --column_;
        pendingWrap_ = false;
        break;
      case '\a':
        ++bells_;
        break;
      default:
        // Without the cast, UTF-8 bytes would be negative where char is signed and be dropped with
        // the control bytes.
        if (static_cast<unsigned char>(ch) >= 0x20) Put(ch);
    }
  }
}

}  // namespace grid::e2e
