#include "common/puzzle_formats.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace grid {
namespace {

// "1 row", "3 rows": a count in the problem texts.
std::string Counted(std::size_t n, const char* noun) {
  return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}

enum class LineKind { kSkip, kFileStart, kPuzzleLine, kSeparator, kGridRow, kBad };

struct LineShape {
  LineKind kind = LineKind::kBad;
  int cells[81]{};  // 81 for a puzzle line, 9 for a grid row
  std::string problem;
  bool barred = false;  // a bad line with a bar: taken for a faulty row of a text grid
};

constexpr std::string_view kFileStart = "{\\rtf";
constexpr std::string_view kFileEnd = "}";
// Lines the writer puts between the grid and the closing line: the empty line and
// gridmake's rating trailer.
constexpr std::string_view kTrailerLines[] = {"", "rating: ", "*"};
constexpr int kMostTrailerLines = 7;
// A run of this many cells or more is taken for a puzzle line of the wrong length rather
// than for a grid row.
constexpr std::size_t kShortestPuzzleLine = 10;

bool IsBlank(char ch) {
  return ch == ' ' || ch == '\t';
}

std::string_view TrimStart(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

std::string_view TrimEnd(std::string_view text) {
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string Shown(char ch) {
  const auto byte = static_cast<unsigned char>(ch);
  if (byte >= 0x21 && byte < 0x7f) return std::string("'") + ch + "'";
  static constexpr char kHex[] = "0123456789abcdef";
  return std::string("byte 0x") + kHex[byte >> 4] + kHex[byte & 15];
}

std::string NotACell(char ch, std::size_t column) {
  return Shown(ch) + " at column " + std::to_string(column) + " is not a cell";
}

bool IsSeparator(std::string_view text) {
  bool dash = false;
  for (char ch : text) {
    if (ch == '-' || ch == '=') {
      dash = true;
    } else if (ch != '+' && ch != '|' && !IsBlank(ch)) {
      return false;
    }
  }
  return dash;
}

// The leading run of cells of the line.
std::size_t CellRun(std::string_view text) {
  std::size_t n = 0;
  while (n < text.size() && CellValue(text[n]) >= 0) ++n;
  return n;
}

// A grid row: nine cells, with bars and plus signs dropped, and either blanks between
// the cells or, between an opening and a closing bar, blanks as empty cells.
bool ReadGridRow(std::string_view text, std::size_t indent, LineShape& shape) {
  int filled = 0;
  int shown = 0;  // cells and blanks between the bars
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (ch == '|' || ch == '+') continue;
    if (IsBlank(ch)) {
      ++shown;
      continue;
    }
    const int value = CellValue(ch);
    if (value < 0) {
      shape.problem = NotACell(ch, indent + i + 1);
      return false;
    }
    if (filled < 9) shape.cells[filled] = value;
    ++filled;
    ++shown;
  }
  if (filled == 9) return true;
  const bool barred = text.size() >= 2 && text.front() == '|' && text.back() == '|';
  if (barred && shown == 9 && text.find('\t') == std::string_view::npos) {
    int k = 0;
    for (char ch : text) {
      if (ch == '|' || ch == '+') continue;
      shape.cells[k++] = IsBlank(ch) ? 0 : CellValue(ch);
    }
    return true;
  }
  shape.problem = "a grid row has " + Counted(static_cast<std::size_t>(filled), "cell") + ", not 9";
  return false;
}

LineShape Classify(std::string_view line, bool overlong) {
  LineShape shape;
  if (line.starts_with(kFileStart)) {
    shape.kind = LineKind::kFileStart;
    return shape;
  }
  const std::string_view text = TrimStart(line);
  const std::size_t indent = line.size() - text.size();
  if (text.empty() || text.front() == '#') {
    // A comment that ran over the limit is still a comment.
    shape.kind = LineKind::kSkip;
    return shape;
  }
  const std::size_t run = CellRun(text);
  // A line cut off right after 81 cells may go on with more of them.
  if (run == 81 && (text.size() == 81 ? !overlong : IsBlank(text[81]))) {
    shape.kind = LineKind::kPuzzleLine;
    for (int i = 0; i < 81; ++i) shape.cells[i] = CellValue(text[static_cast<std::size_t>(i)]);
    return shape;
  }
  if (overlong) {
    shape.problem = run > 81
                        ? "the puzzle line has more than 81 cells"
                        : "the line is longer than " + std::to_string(kLongestLine) + " characters";
    return shape;
  }
  const std::string_view body = TrimEnd(text);
  // Before the run of cells: a line of hyphens is a run of empty cells too.
  if (IsSeparator(body)) {
    shape.kind = LineKind::kSeparator;
    return shape;
  }
  if (run >= kShortestPuzzleLine) {
    if (run <= 81 && run < body.size() && !IsBlank(body[run])) {
      shape.problem = NotACell(body[run], indent + run + 1);
    } else {
      shape.problem = "the puzzle line has " + std::to_string(run) + " cells, not 81";
    }
    return shape;
  }
  if (ReadGridRow(body, indent, shape)) {
    shape.kind = LineKind::kGridRow;
  } else {
    shape.barred = body.find('|') != std::string_view::npos;
  }
  return shape;
}

// Where the writer puts cell c of row r, counted from the end of the line (1 = its last
// character), and how long each kind of grid line is.
constexpr int kPlainStep = 2;
constexpr int kPlainOffset = 9;
constexpr int kUnderlinedStep = 14;
constexpr int kUnderlinedOffset = 17;
constexpr std::size_t kPlainLength = 26;
constexpr std::size_t kUnderlinedLength = 134;
constexpr std::string_view kGridLineEnd = "|   \\par";

bool ReadFileGridLine(std::string_view line, int r, Grid& grid) {
  const bool underlined = r % 3 == 2;
  if (line.size() != (underlined ? kUnderlinedLength : kPlainLength)) return false;
  if (!line.ends_with(kGridLineEnd) || line.front() != '|') return false;
  const int step = underlined ? kUnderlinedStep : kPlainStep;
  const int offset = underlined ? kUnderlinedOffset : kPlainOffset;
  for (int c = 0; c < 9; ++c) {
    const std::size_t at = line.size() - static_cast<std::size_t>((8 - c) * step + offset);
    const char ch = line[at];
    if (ch == ' ') {
      grid(r, c) = 0;
    } else if (ch >= '1' && ch <= '9') {
      grid(r, c) = static_cast<int16_t>(ch - '0');
    } else {
      return false;
    }
  }
  return true;
}

bool IsTrailerLine(std::string_view line) {
  for (std::string_view allowed : kTrailerLines) {
    if (line == allowed) return true;
  }
  return false;
}

PuzzleRecord Bad(long long line, std::string problem) {
  PuzzleRecord record;
  record.line = line;
  record.problem = std::move(problem);
  return record;
}

}  // namespace

int CellValue(char ch) {
  if (ch >= '1' && ch <= '9') return ch - '0';
  switch (ch) {
    case '0':
    case '.':
    case '-':
    case '_':
    case '*':
    case 'x':
      return 0;
    default:
      return -1;
  }
}

std::string RepeatedDigit(const Grid& grid) {
  static constexpr const char* kUnits[] = {"row", "column", "box"};
  for (int kind = 0; kind < 3; ++kind) {
    for (int u = 0; u < 9; ++u) {
      Mask seen = 0;
      for (int k = 0; k < 9; ++k) {
        const Cell cell = kind == 0 ? Cell{u, k} : kind == 1 ? Cell{k, u} : BoxCell(u, k);
        const int d = grid.cell[cell.row][cell.column];
        if (d == 0) continue;
        if ((seen & DigitBit(d)) != 0) {
          return "digit " + std::to_string(d) + " twice in " + kUnits[kind] + " " +
                 std::to_string(u + 1);
        }
        seen = static_cast<Mask>(seen | DigitBit(d));
      }
    }
  }
  return {};
}

std::string BadRecordLine(std::string_view fileName, const PuzzleRecord& record) {
  return std::string(fileName) + ":" + std::to_string(record.line) + ": " + record.problem;
}

PuzzleReader::PuzzleReader(std::FILE* in, DigitCheck check, std::function<bool()> stopRequested)
    : fd_(fileno(in)), check_(check), stopRequested_(std::move(stopRequested)) {}

// A stop signal does not break off a read that waits (it is restarted), so the read is
// made only once the input is there, and the stop is asked for meanwhile.
bool PuzzleReader::AwaitInput() const {
  constexpr int kAskEveryMs = 100;
  for (;;) {
    if (stopRequested_()) return false;
    pollfd polled{fd_, POLLIN, 0};
    const int ready = ::poll(&polled, 1, kAskEveryMs);
    // Input, its end or a fault: the read tells which.
    if (ready > 0 || (ready < 0 && errno != EINTR)) return true;
  }
}

bool PuzzleReader::Fill() {
  if (atEnd_) return false;
  start_ = 0;
  end_ = 0;
  if (stopRequested_ && !AwaitInput()) {
    atEnd_ = true;
    return false;
  }
  // One read takes what is there, so records from a pipe or a terminal come out as
  // their lines come in, not once a whole buffer has gathered.
  ssize_t n = 0;
  do {
    n = ::read(fd_, buffer_, sizeof buffer_);
  } while (n < 0 && errno == EINTR);
  if (n <= 0) {
    atEnd_ = true;
    failed_ = n < 0;
    if (failed_) error_ = errno;
    return false;
  }
  end_ = static_cast<std::size_t>(n);
  bytes_ += end_;
  return true;
}

bool PuzzleReader::HasBufferedInput() const {
  // Only part of a line waits for the rest of it as the empty buffer would.
  return pending_.has_value() || std::memchr(buffer_ + start_, '\n', end_ - start_) != nullptr;
}

bool PuzzleReader::ReadLine(Line& line) {
  // The rest of an overlong line is dropped first, piece by piece.
  while (skipping_) {
    if (start_ == end_ && !Fill()) {
      skipping_ = false;
      return false;
    }
    const void* found = std::memchr(buffer_ + start_, '\n', end_ - start_);
    if (found == nullptr) {
      start_ = end_;
      continue;
    }
    start_ = static_cast<std::size_t>(static_cast<const char*>(found) - buffer_) + 1;
    skipping_ = false;
  }
  line.text.clear();
  line.overlong = false;
  bool any = false;
  for (;;) {
    if (start_ == end_ && !Fill()) break;
    any = true;
    const char* from = buffer_ + start_;
    const auto* found = static_cast<const char*>(std::memchr(from, '\n', end_ - start_));
    const std::size_t piece =
        found == nullptr ? end_ - start_ : static_cast<std::size_t>(found - from);
    const std::size_t room = kLongestLine - line.text.size();
    if (piece > room) {
      line.text.append(from, room);
      start_ += room;
      line.overlong = true;
      skipping_ = true;
      break;
    }
    line.text.append(from, piece);
    start_ += piece;
    if (found != nullptr) {
      ++start_;
      break;
    }
  }
  if (!any) return false;
  if (!line.overlong && !line.text.empty() && line.text.back() == '\r') line.text.pop_back();
  line.number = ++lineNumber_;
  return true;
}

bool PuzzleReader::NextLine(Line& line) {
  if (pending_) {
    line = std::move(*pending_);
    pending_.reset();
    return true;
  }
  return ReadLine(line);
}

std::optional<PuzzleRecord> PuzzleReader::Next() {
  Line line;
  for (;;) {
    if (!NextLine(line)) return std::nullopt;
    const LineShape shape = Classify(line.text, line.overlong);
    const bool afterGrid = afterGrid_;
    afterGrid_ = false;
    PuzzleRecord record;
    switch (shape.kind) {
      case LineKind::kSkip:
        continue;
      case LineKind::kSeparator:
        if (afterGrid) continue;
        record = ReadTextGrid(std::move(line));
        break;
      case LineKind::kGridRow:
        record = ReadTextGrid(std::move(line));
        break;
      case LineKind::kFileStart:
        record = ReadFileRecord(line);
        break;
      case LineKind::kPuzzleLine:
        record.line = line.number;
        for (int i = 0; i < 81; ++i)
          record.grid.cell[i / 9][i % 9] = static_cast<int16_t>(shape.cells[i]);
        break;
      case LineKind::kBad:
        if (!shape.barred) return Bad(line.number, shape.problem);
        record = ReadTextGrid(std::move(line));
        break;
    }
    if (record.good() && check_ == DigitCheck::kEachDigitOnce)
      record.problem = RepeatedDigit(record.grid);
    return record;
  }
}

// Nine rows, the separators between them skipped. A row that is no row still takes its
// place, so one faulty row gives one bad record, not two; a blank line, the end of the
// input or the start of another kind of record ends the grid early.
PuzzleRecord PuzzleReader::ReadTextGrid(Line first) {
  PuzzleRecord record;
  record.line = first.number;
  int rows = 0;
  Line line = std::move(first);
  for (;;) {
    const LineShape shape = Classify(line.text, line.overlong);
    const std::string_view text = TrimStart(line.text);
    if (shape.kind == LineKind::kSkip && text.empty()) break;
    if (shape.kind == LineKind::kFileStart || shape.kind == LineKind::kPuzzleLine) {
      PushBack(std::move(line));
      break;
    }
    if (shape.kind == LineKind::kGridRow || shape.kind == LineKind::kBad) {
      if (shape.kind == LineKind::kBad && record.good()) {
        record.line = line.number;
        record.problem = shape.problem;
      }
      if (shape.kind == LineKind::kGridRow) {
        for (int c = 0; c < 9; ++c)
          record.grid.cell[rows][c] = static_cast<int16_t>(shape.cells[c]);
      }
      if (++rows == 9) {
        afterGrid_ = true;
        return record;
      }
    }
    if (!NextLine(line)) break;
  }
  if (record.good())
    record.problem = "the grid has " + Counted(static_cast<std::size_t>(rows), "row") + ", not 9";
  return record;
}

// The lines after the first are taken as the writer writes them: two more header lines
// and the top border (not looked at), the nine grid lines, then the empty line and any
// rating trailer up to the closing "}".
PuzzleRecord PuzzleReader::ReadFileRecord(const Line& first) {
  PuzzleRecord record;
  record.line = first.number;
  Line line;
  for (int i = 0; i < 3; ++i) {
    if (!NextLine(line)) return Bad(first.number, "the puzzle file ends in its header");
  }
  for (int r = 0; r < 9; ++r) {
    // A file cut short may be followed by a blank line or by another record.
    const bool more = NextLine(line);
    const LineKind kind = more ? Classify(line.text, line.overlong).kind : LineKind::kSkip;
    if (!more || line.text.empty() || kind == LineKind::kFileStart ||
        kind == LineKind::kPuzzleLine) {
      if (more && !line.text.empty()) PushBack(std::move(line));
      return record.good() ? Bad(first.number, "the puzzle file ends after " + std::to_string(r) +
                                                   " of its 9 grid lines")
                           : record;
    }
    if (record.good() && (line.overlong || !ReadFileGridLine(line.text, r, record.grid))) {
      record = Bad(line.number, "grid line " + std::to_string(r + 1) +
                                    " of the puzzle file is not as the suite writes it");
    }
  }
  for (int i = 0; i <= kMostTrailerLines; ++i) {
    if (!NextLine(line)) break;
    if (line.text == kFileEnd) return record;
    if (!IsTrailerLine(line.text)) {
      PushBack(std::move(line));
      break;
    }
  }
  return record.good() ? Bad(first.number, "the puzzle file has no closing \"}\" line") : record;
}

}  // namespace grid
