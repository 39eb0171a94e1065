#include "common/puzzle_file.hpp"

#include <array>
#include <string>
#include <string_view>

#include "common/platform/files.hpp"
#include "common/platform/numbers.hpp"
#include "common/run_time_error.hpp"

namespace grid {
namespace {

constexpr std::string_view kHeaderLines[] = {
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fmodern\\fprq1\\fcharset0 Courier New;}}",
    "{\\colortbl ;\\red0\\green0\\blue0;}",
    "\\viewkind4\\uc1\\pard\\cf1\\lang2057\\b\\f0\\fs40",
};
// Nine underlined blanks, one above each digit column. The blank after "\ul" only ends
// the control word; the second one is shown.
constexpr std::string_view kBorderStart = " ";
constexpr std::string_view kBorderGroup = "\\ul  \\ulnone  ";
constexpr std::string_view kBorderEnd = "\\ul  \\ulnone\\par";
constexpr std::string_view kLineEndPiece = "|   \\par";
constexpr std::string_view kRatingLine = "rating: ";
constexpr std::string_view kRatingPoint = "*";
constexpr std::string_view kClosingLine = "}";

// The reader looks for cell c at this distance from the end of a grid line (1 = the last
// character); the writer's fixed piece lengths guarantee it.
constexpr int kPlainStep = 2;
constexpr int kPlainOffset = 9;
constexpr int kUnderlinedStep = 14;
constexpr int kUnderlinedOffset = 17;
// The farthest distance any cell is read from.
constexpr int kLongestDistance = kUnderlinedStep * 8 + kUnderlinedOffset;
static_assert(kLongestDistance == 129);
// The longest grid line (rows 2, 5 and 8): the reader keeps only this much of a line,
// enough to check the whole shape of any row.
constexpr size_t kLongestGridLine = 134;

// Rows 2, 5 and 8 are underlined: they draw the bottom edge of each band of boxes.
bool IsUnderlinedRow(int r) {
  return r % 3 == 2;
}

// The last character of the value's number text, a blank in place of the digit 0.
char CellText(int value) {
  const std::string text = NumberToText(value);
  const char last = text.back();
  return last == '0' ? ' ' : last;
}

std::string TopBorderLine() {
  std::string line(kBorderStart);
  for (int i = 0; i < 8; ++i) line += kBorderGroup;
  line += kBorderEnd;
  return line;
}

std::string GridLine(const Grid& grid, int r) {
  std::string line;
  for (int c = 0; c < 9; ++c) {
    if (c % 3 == 0) line += '|';
    const char t = CellText(grid(r, c));
    const bool boxEnd = c % 3 == 2;
    if (IsUnderlinedRow(r)) {
      line += "\\ul ";
      line += t;
      line += boxEnd ? "\\ulnone " : "\\ulnone  ";
    } else {
      line += t;
      if (!boxEnd) line += ' ';
    }
  }
  line += kLineEndPiece;
  return line;
}

void WriteLine(std::string_view text) {
  WriteText(text);
  WriteLineEnd();
}

// The first character of the last n characters of the line (of the whole line when it is
// shorter), as a cell value: anything but a digit is an empty cell.
int16_t CellAt(const std::string& line, int n) {
  return DigitValue(FirstChars(LastChars(line, n), 1));
}

void WriteContent(const Grid& grid, std::optional<int> rating, TextScreen* console) {
  for (std::string_view header : kHeaderLines) WriteLine(header);
  WriteLine(TopBorderLine());
  for (int r = 0; r < 9; ++r) {
    WriteLine(GridLine(grid, r));
    if (console != nullptr) console->EndLine();
  }
  WriteLineEnd();
  if (rating.has_value()) {
    WriteLine(kRatingLine);
    for (int i = 1; i <= *rating; ++i) WriteLine(kRatingPoint);
  }
  WriteLine(kClosingLine);
}

int Distance(int r, int c) {
  return IsUnderlinedRow(r) ? (8 - c) * kUnderlinedStep + kUnderlinedOffset
                            : (8 - c) * kPlainStep + kPlainOffset;
}

// The nine grid lines as read: the end of each field, and whether it was a whole line.
struct GridLines {
  std::array<std::string, 9> rows;
  std::array<bool, 9> wholeLine{};
};

[[noreturn]] void FailNotPuzzle(const std::string& name, const std::string& why) {
  throw RunTimeError(ErrorNumber::kInputPastEnd,
                     std::string(kNotPuzzleFile) + " '" + name + "': " + why);
}

// The field of line `number` (counted from 1), its last `keep` characters; a file that
// ends before it is no puzzle file.
std::string ReadLineTail(const std::string& name, int number, size_t keep) {
  try {
    return ReadFieldTail(keep);
  } catch (const RunTimeError& error) {
    if (error.number() != ErrorNumber::kInputPastEnd) throw;
    FailNotPuzzle(name, "it ends before line " + std::to_string(number));
  }
}

GridLines ReadGridLines(const std::string& name) {
  // The three header lines and the top border are not looked at.
  for (int i = 0; i < 4; ++i) ReadLineTail(name, i + 1, 0);
  GridLines lines;
  for (size_t r = 0; r < 9; ++r) {
    lines.rows[r] = ReadLineTail(name, static_cast<int>(r) + 5, kLongestGridLine);
    lines.wholeLine[r] = LastFieldEndedLine();
  }
  return lines;
}

// Whether the line ends in the shape of row r as the writer makes it: nine cells, each a
// digit or a blank, with the bars, blanks and underline words between them in place.
// Whatever comes before that is not looked at, as the cells are read from the end.
bool HasRowShape(const std::string& line, int r) {
  const std::string shape = GridLine(Grid{}, r);
  if (line.size() < shape.size()) return false;
  const size_t start = line.size() - shape.size();
  std::array<bool, kLongestGridLine> isCell{};
  for (int c = 0; c < 9; ++c) isCell[shape.size() - static_cast<size_t>(Distance(r, c))] = true;
  for (size_t i = 0; i < shape.size(); ++i) {
    const char ch = line[start + i];
    if (isCell[i] ? ch != ' ' && (ch < '0' || ch > '9') : ch != shape[i]) return false;
  }
  return true;
}

// A file cut short, a line split by a comma, a line shortened or lengthened, a file that
// is no puzzle at all: each would load as a wrong grid without a word.
void CheckGridLines(const GridLines& lines, const std::string& name) {
  for (int r = 0; r < 9; ++r) {
    const auto row = static_cast<size_t>(r);
    if (lines.wholeLine[row] && HasRowShape(lines.rows[row], r)) continue;
    FailNotPuzzle(name,
                  "line " + std::to_string(5 + r) + " is not grid row " + std::to_string(r + 1));
  }
}

void FillGrid(const GridLines& lines, Grid& grid) {
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c)
      grid(r, c) = CellAt(lines.rows[static_cast<size_t>(r)], Distance(r, c));
}

}  // namespace

void WritePuzzleFile(const std::string& name, const Grid& grid, std::optional<int> rating,
                     TextScreen* console) {
  try {
    OpenForWriting(name);
    WriteContent(grid, rating, console);
    CloseAllFiles();
  } catch (...) {
    // Whatever stopped the save, the old file stays as it was.
    DiscardOpenFiles();
    throw;
  }
}

void ReadPuzzleFile(const std::string& name, Grid& grid) {
  try {
    OpenForReading(name);
    const GridLines lines = ReadGridLines(name);
    CloseAllFiles();
    CheckGridLines(lines, name);
    FillGrid(lines, grid);
  } catch (...) {
    DiscardOpenFiles();
    throw;
  }
}

}  // namespace grid
