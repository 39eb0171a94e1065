#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace grid::e2e {

// Just enough of a VT100 to read back what a program left on a terminal: printable bytes,
// CR, LF (scrolling at the bottom), BS, BEL, cursor placement (CSI row;col H), erasing
// (CSI J, CSI K); other sequences are skipped. The screen is a rows x columns grid; the
// bytes of a UTF-8 character share one cell.
class VirtualTerminal {
 public:
  VirtualTerminal(int rows, int columns);
  void Feed(std::string_view bytes);

  std::string RowTrimmed(int row) const;  // counted from 1
  int cursorRow() const { return row_ + 1; }
  int cursorColumn() const { return column_ + 1; }
  int bells() const { return bells_; }
  int scrolledOff() const { return static_cast<int>(scrolled_.size()); }

 private:
  void Put(char ch);
  void LineFeed();
  void Control(char final, const std::string& parameters);

  int rows_;
  int columns_;
  int row_ = 0;
  int column_ = 0;
  bool pendingWrap_ = false;
  int bells_ = 0;
  std::vector<std::vector<std::string>> cells_;  // one text per cell
  std::string* lastPut_ = nullptr;               // the cell a continuation byte belongs to
  std::vector<std::string> scrolled_;
  std::string sequence_;
};

}  // namespace grid::e2e
