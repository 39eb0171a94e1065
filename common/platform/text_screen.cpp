/*
 * Keeps a grid of characters, colours and multi-byte cells in three parallel row-by-row arrays,
 * with a cursor counted from 1. Printing goes through Put or PutWide, which store a cell and
 * advance the cursor, and NextRow handles each line end and scroll. When an output is set,
 * operations report to it after the model has changed, so it can follow along without reading the
 * grid. Every path leaves the cursor inside the screen, which the unchecked index in Put and
 * PutWide relies on.
 */
#include "common/platform/text_screen.hpp"

#include <algorithm>

#include "common/platform/numbers.hpp"
#include "common/run_time_error.hpp"

namespace grid {

TextScreen::TextScreen(int rows, int columns)
    : rows_(rows),
      columns_(columns),
      chars_(static_cast<size_t>(rows * columns), ' '),
      wide_(static_cast<size_t>(rows * columns)),
      colours_(static_cast<size_t>(rows * columns), 15) {}

char TextScreen::At(int row, int column) const {
  CheckIndex(row - 1, rows_);
  CheckIndex(column - 1, columns_);
  return chars_[static_cast<size_t>((row - 1) * columns_ + column - 1)];
}

std::string TextScreen::CellText(int row, int column) const {
  const char first = At(row, column);
  // At has already checked both indices, so this one needs no check.
  const std::string& wide = wide_[static_cast<size_t>((row - 1) * columns_ + column - 1)];
  return wide.empty() ? std::string(1, first) : wide;
}

int TextScreen::ColourAt(int row, int column) const {
  CheckIndex(row - 1, rows_);
  CheckIndex(column - 1, columns_);
  return colours_[static_cast<size_t>((row - 1) * columns_ + column - 1)];
}

std::string TextScreen::Row(int row) const {
  CheckIndex(row - 1, rows_);
  const auto start = chars_.begin() + (row - 1) * columns_;
  return std::string(start, start + columns_);
}

std::string TextScreen::RowTrimmed(int row) const {
  std::string text = Row(row);
  // On a blank row the search gives npos, and npos + 1 wraps to 0, so the whole text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

void TextScreen::ClearScreen() {
  std::fill(chars_.begin(), chars_.end(), ' ');
  // Blank cells take the current text colour, not the initial 15.
  std::fill(colours_.begin(), colours_.end(), colour_);
  if (anyWide_) {
    for (std::string& wide : wide_) wide.clear();
    anyWide_ = false;
  }
  row_ = 1;
  column_ = 1;
  if (output_ != nullptr) output_->OnClear();
}

void TextScreen::PlaceCursor(int row, int column) {
  if (row < 1 || row > rows_ || column < 1 || column > columns_)
    throw RunTimeError(ErrorNumber::kIllegalArgument, "cursor outside the screen");
  row_ = row;
  column_ = column;
  if (output_ != nullptr) output_->OnCursorPlaced(row, column);
}

// A text that fits on one screen line but not in the rest of this one starts a new row;
// a longer text, or one that reaches the right edge, wraps at the edge.
void TextScreen::PrintText(std::string_view text) {
  const int length = static_cast<int>(text.size());
  // With 80 columns and the cursor at column 51, 30 cells are left: 30 characters stay, 31 move to
  // a new row. An empty text never moves.
  if (length <= columns_ && length > columns_ - column_ + 1) NextRow();
  for (char ch : text) Put(ch);
}

// Like a text of one character, it always fits where the cursor stands.
void TextScreen::PrintWideChar(std::string_view bytes) {
  PutWide(bytes);
}

void TextScreen::EndLine() {
  NextRow();
}

void TextScreen::PrintNumber(int value) {
  // The blank is part of the same text, so the fit rule moves number and blank together.
  PrintText(NumberToText(value) + " ");
}

void TextScreen::SetTextColour(int colour) {
  colour_ = colour;
  if (output_ != nullptr) output_->OnColour(colour);
}

void TextScreen::Beep() {
  ++beeps_;
  if (output_ != nullptr) output_->OnBeep();
}

void TextScreen::Put(char ch) {
  const size_t at = static_cast<size_t>((row_ - 1) * columns_ + column_ - 1);
  chars_[at] = ch;
  // Bytes left here would make CellText return the old wide character instead of ch.
  wide_[at].clear();
  colours_[at] = colour_;
  if (output_ != nullptr) output_->OnChar(row_, column_, ch, colour_);
  if (column_ == columns_) {
    NextRow();
  } else {
    ++column_;
  }
}

void TextScreen::PutWide(std::string_view bytes) {
  const size_t at = static_cast<size_t>((row_ - 1) * columns_ + column_ - 1);
  // The bytes must not be empty, as front() needs a first one.
  chars_[at] = bytes.front();
  wide_[at] = bytes;
  // Stays set until ClearScreen, even if the cell is overwritten or scrolls away.
  anyWide_ = true;
  colours_[at] = colour_;
  if (output_ != nullptr) output_->OnWideChar(row_, column_, bytes, colour_);
  if (column_ == columns_) {
    NextRow();
  } else {
    ++column_;
  }
}

// On the bottom row the screen scrolls up by one row instead of moving down.
void TextScreen::NextRow() {
  column_ = 1;
  if (row_ < rows_) {
    ++row_;
    if (output_ != nullptr) output_->OnLineEnd();
    return;
  }
  std::copy(chars_.begin() + columns_, chars_.end(), chars_.begin());
  std::move(wide_.begin() + columns_, wide_.end(), wide_.begin());
  // Moved-from strings have unspecified contents, so the bottom row must be emptied explicitly.
  for (auto wide = wide_.end() - columns_; wide != wide_.end(); ++wide) wide->clear();
  std::copy(colours_.begin() + columns_, colours_.end(), colours_.begin());
  std::fill(chars_.end() - columns_, chars_.end(), ' ');
  std::fill(colours_.end() - columns_, colours_.end(), colour_);
  if (output_ != nullptr) {
    // The line end is reported before the scroll, and on the bottom row both are sent.
    output_->OnLineEnd();
    output_->OnScroll();
  }
}

}  // namespace grid
