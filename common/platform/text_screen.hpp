#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace grid {

// Receives every change a Console makes, so a backend (terminal, transcript, graphics
// screen) can show it. The Console's TextScreen stays the one model of what is shown.
class ConsoleOutput {
 public:
  virtual ~ConsoleOutput() = default;
  virtual void OnClear() {}
  virtual void OnCursorPlaced(int /*row*/, int /*column*/) {}
  // One character written at (row, column), counted from 1.
  virtual void OnChar(int /*row*/, int /*column*/, char /*ch*/, int /*colour*/) {}
  // A character of several bytes (UTF-8) written into one cell. A backend that can show
  // only single bytes gets the first one, which is not ASCII.
  virtual void OnWideChar(int row, int column, std::string_view bytes, int colour) {
    OnChar(row, column, bytes.front(), colour);
  }
  // The cursor went to the start of the next row (EndLine, the fit rule, or a wrap).
  virtual void OnLineEnd() {}
  // The screen moved up one row; the bottom row is blank.
  virtual void OnScroll() {}
  virtual void OnColour(int /*colour*/) {}
  virtual void OnBeep() {}
};

// The character grid of a console: rows x columns, a cursor counted from 1, and the
// text colour. Pure model; tests read it back.
class TextScreen {
 public:
  TextScreen(int rows, int columns);

  int rows() const { return rows_; }
  int columns() const { return columns_; }
  int cursorRow() const { return row_; }
  int cursorColumn() const { return column_; }
  int colour() const { return colour_; }
  char At(int row, int column) const;               // counted from 1; a wide character's first byte
  std::string CellText(int row, int column) const;  // the whole character of the cell
  int ColourAt(int row, int column) const;          // counted from 1
  std::string Row(int row) const;                   // the whole row, trailing blanks kept
  std::string RowTrimmed(int row) const;            // without trailing blanks
  int beeps() const { return beeps_; }

  void SetOutput(ConsoleOutput* output) { output_ = output; }

  // The console operations.
  void ClearScreen();
  void PlaceCursor(int row, int column);  // outside the screen: error 5
  void PrintText(std::string_view text);
  // One character of several bytes (UTF-8) in one cell, by the fit rule of a text of one.
  void PrintWideChar(std::string_view bytes);
  void EndLine();
  void PrintNumber(int value);
  void SetTextColour(int colour);
  void Beep();

 private:
  void Put(char ch);
  void PutWide(std::string_view bytes);
  void NextRow();

  int rows_;
  int columns_;
  int row_ = 1;
  int column_ = 1;
  int colour_ = 15;
  int beeps_ = 0;
  std::vector<char> chars_;
  std::vector<std::string> wide_;  // a wide character's bytes, empty for the other cells
  // Some cell of wide_ may hold bytes. Most screens never show a wide character, and
  // emptying 2,000 strings on every clear cost an easy puzzle about 3 % of its time.
  bool anyWide_ = false;
  std::vector<int> colours_;
  ConsoleOutput* output_ = nullptr;
};

}  // namespace grid
