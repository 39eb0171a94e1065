// Any bytes as a puzzle file: the field reader must give exactly the fields the field
// rules describe (checked against a plain model over the whole input, across the
// reader's buffer boundaries), the tail reader the last characters of the same fields,
// and the puzzle reader a grid of 0..9 taken at the fixed distances, or error 62 when the
// file has fewer than thirteen fields or a grid line that is not a whole line ending in
// its row's shape. Nothing else may come out of any of them.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/model.hpp"
#include "common/platform/files.hpp"
#include "common/puzzle_file.hpp"
#include "common/run_time_error.hpp"
#include "tests/fuzz/fuzz_check.hpp"
#include "tests/fuzz/scratch_file.hpp"

namespace grid::fuzz {
namespace {

constexpr char kEndMarker = 26;
constexpr size_t kTail = 129;  // the farthest a cell is read from the end of its line

// The shapes a grid line must end in, '#' for a cell (a digit or a blank).
constexpr std::string_view kPlainShape = "|# # #|# # #|# # #|   \\par";
constexpr std::string_view kUnderlinedShape =
    "|\\ul #\\ulnone  \\ul #\\ulnone  \\ul #\\ulnone "
    "|\\ul #\\ulnone  \\ul #\\ulnone  \\ul #\\ulnone "
    "|\\ul #\\ulnone  \\ul #\\ulnone  \\ul #\\ulnone |   \\par";

struct Field {
  std::string text;
  bool wholeLine = false;  // ended by a CR
};

bool EndsInShape(const std::string& line, std::string_view shape) {
  if (line.size() < shape.size()) return false;
  const std::string_view end = std::string_view(line).substr(line.size() - shape.size());
  for (size_t i = 0; i < shape.size(); ++i) {
    const bool cell = shape[i] == '#';
    if (cell ? end[i] != ' ' && (end[i] < '0' || end[i] > '9') : end[i] != shape[i]) return false;
  }
  return true;
}

// The field rules, written out over the whole input at once.
class FieldModel {
 public:
  explicit FieldModel(std::string_view bytes) : bytes_(bytes) {}

  std::optional<Field> NextField() {
    while (More() && bytes_[at_] == ' ') ++at_;
    if (!More()) return std::nullopt;
    Field result;
    std::string& field = result.text;
    if (bytes_[at_] == '"') {
      ++at_;
      while (More()) {
        const char ch = bytes_[at_++];
        if (ch == '"') break;
        field += ch;
      }
      while (More() && (bytes_[at_] == ' ' || bytes_[at_] == '\t' || bytes_[at_] == '\n')) ++at_;
      if (More() && bytes_[at_] == ',') {
        ++at_;
      } else if (More() && bytes_[at_] == '\r') {
        EndLine();
        result.wholeLine = true;
      }
      return result;
    }
    while (More()) {
      const char ch = bytes_[at_];
      if (ch == ',') {
        ++at_;
        break;
      }
      if (ch == '\r') {
        EndLine();
        result.wholeLine = true;
        break;
      }
      ++at_;
      if (ch != '\n' && ch != '\t') field += ch;
    }
    return result;
  }

 private:
  // The data goes on while there is a byte and it is not the end marker.
  bool More() const { return at_ < bytes_.size() && bytes_[at_] != kEndMarker; }
  void EndLine() {
    ++at_;
    if (at_ < bytes_.size() && bytes_[at_] == '\n') ++at_;
  }

  std::string_view bytes_;
  size_t at_ = 0;
};

std::string LastChars(const std::string& text, size_t n) {
  return n >= text.size() ? text : text.substr(text.size() - n);
}

int16_t ModelCell(const std::string& line, size_t distance) {
  const std::string tail = LastChars(line, distance);
  if (tail.empty() || tail[0] < '0' || tail[0] > '9') return 0;
  return static_cast<int16_t>(tail[0] - '0');
}

void CheckFields(const std::vector<std::string>& expected) {
  OpenForReading(ScratchFile());
  for (const std::string& field : expected) FUZZ_CHECK(ReadField() == field, "ReadField differs");
  try {
    ReadField();
    FUZZ_CHECK(false, "a field past the last one");
  } catch (const RunTimeError& error) {
    FUZZ_CHECK(error.number() == ErrorNumber::kInputPastEnd, "not error 62 at the end");
  }
  CloseAllFiles();

  OpenForReading(ScratchFile());
  for (const std::string& field : expected)
    FUZZ_CHECK(ReadFieldTail(kTail) == LastChars(field, kTail), "ReadFieldTail differs");
  CloseAllFiles();
}

void CheckPuzzle(const std::vector<Field>& fields) {
  bool inShape = fields.size() >= 13;
  for (size_t r = 0; inShape && r < 9; ++r) {
    const Field& line = fields[4 + r];
    inShape = line.wholeLine && EndsInShape(line.text, r % 3 == 2 ? kUnderlinedShape : kPlainShape);
  }
  Grid grid;
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c) grid.cell[r][c] = static_cast<int16_t>(-1);
  try {
    ReadPuzzleFile(ScratchFile(), grid);
  } catch (const RunTimeError& error) {
    FUZZ_CHECK(error.number() == ErrorNumber::kInputPastEnd, "a reader error other than 62");
    FUZZ_CHECK(!inShape, "error 62 for nine grid lines in shape");
    return;
  }
  FUZZ_CHECK(inShape, "a puzzle read from grid lines out of shape");
  for (int r = 0; r < 9; ++r) {
    const std::string& line = fields[static_cast<size_t>(4 + r)].text;
    const bool underlined = r % 3 == 2;
    for (int c = 0; c < 9; ++c) {
      const size_t distance = static_cast<size_t>(underlined ? 14 * (8 - c) + 17 : 2 * (8 - c) + 9);
      const int16_t value = grid.cell[r][c];
      FUZZ_CHECK(value >= 0 && value <= 9, "a cell outside 0..9");
      FUZZ_CHECK(value == ModelCell(line, distance), "a cell read from the wrong place");
    }
  }
}

void FuzzOne(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  FieldModel model(bytes);
  std::vector<Field> fields;
  while (std::optional<Field> field = model.NextField()) fields.push_back(*field);
  std::vector<std::string> texts;
  for (const Field& field : fields) texts.push_back(field.text);
  WriteScratchFile(data, size);
  CheckFields(texts);
  CheckPuzzle(fields);
}

}  // namespace
}  // namespace grid::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  grid::fuzz::FuzzOne(data, size);
  return 0;
}
