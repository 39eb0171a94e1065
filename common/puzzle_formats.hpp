#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/model.hpp"

namespace grid {

// Puzzles as they come from elsewhere, one record per puzzle, the kind told per record:
//  - a line of 81 cells: "1"-"9" a given, "0" "." "-" "_" "*" "x" an empty cell; what
//    follows the 81st cell after a blank or a tab is a comment;
//  - nine lines of nine cells, with "|" and "+" ignored, blanks between cells ignored
//    (or, between bars, standing for empty cells, as the suite's text grid has them),
//    and lines of "-", "=", "+" and "|" between the boxes skipped;
//  - the suite's own puzzle file, its cells read where the writer puts them.
// Lines starting with "#" and blank lines between records are skipped; CR LF and LF line
// ends are both read.

// The longest line kept. Longer lines are read through in pieces and dropped, so memory
// stays fixed whatever the input: a puzzle line keeps its 81 cells and loses only the
// end of its comment, anything else that long is a bad record.
inline constexpr std::size_t kLongestLine = 4096;

// What a record must satisfy beyond its shape. gridpad shows a repeated digit as a
// contradiction, so it takes any well-formed grid; the rater refuses one.
enum class DigitCheck { kShapeOnly, kEachDigitOnce };

struct PuzzleRecord {
  Grid grid;
  long long line = 0;   // where the record starts, or where its fault is (from 1)
  std::string problem;  // empty for a good puzzle
  bool good() const { return problem.empty(); }
};

class PuzzleReader {
 public:
  // Reads `in` (not owned, not closed) from where it stands, through its file
  // descriptor: nothing may have been read from it through the stream before. With
  // `stopRequested`, the input ends early, as if at its end, once that says so; it is
  // asked before every read and while a read would wait for the input to come.
  explicit PuzzleReader(std::FILE* in, DigitCheck check = DigitCheck::kEachDigitOnce,
                        std::function<bool()> stopRequested = {});

  // The next record, good or bad; nothing at the end of the input. A line too long to
  // be a record is reported as soon as its first kLongestLine bytes are in, before the
  // rest of it is read.
  std::optional<PuzzleRecord> Next();

  // Bytes taken from the input so far.
  std::uint64_t bytesRead() const { return bytes_; }
  // Whether the input ended by a read error rather than at its end.
  bool failed() const { return failed_; }
  // The system's error number of that read error.
  int error() const { return error_; }
  // Whether a whole line already taken from the file waits in the reader: when not, the
  // next record may have to wait for the input to come.
  bool HasBufferedInput() const;

 private:
  struct Line {
    std::string text;
    long long number = 0;
    bool overlong = false;
  };
  bool ReadLine(Line& line);
  bool NextLine(Line& line);
  void PushBack(Line line) { pending_ = std::move(line); }
  bool Fill();
  bool AwaitInput() const;
  PuzzleRecord ReadTextGrid(Line first);
  PuzzleRecord ReadFileRecord(const Line& first);

  int fd_;
  DigitCheck check_;
  std::function<bool()> stopRequested_;
  char buffer_[65536];
  std::size_t start_ = 0;
  std::size_t end_ = 0;
  bool atEnd_ = false;
  bool failed_ = false;
  int error_ = 0;
  bool skipping_ = false;  // the rest of an overlong line is still to be dropped
  long long lineNumber_ = 0;
  std::uint64_t bytes_ = 0;
  std::optional<Line> pending_;
  bool afterGrid_ = false;  // a closing line of bars right after a text grid is its own
};

// "FILE:LINE: what is wrong", the line a bad record gets on standard error.
std::string BadRecordLine(std::string_view fileName, const PuzzleRecord& record);

// The value of a cell character: 1..9 for a given, 0 for an empty cell, -1 for no cell.
int CellValue(char ch);

// The first fault of a grid whose digits must each stand once in their row, column and
// box ("digit 5 twice in row 3"), or an empty text.
std::string RepeatedDigit(const Grid& grid);

}  // namespace grid
