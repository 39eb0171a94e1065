// Any bytes as a puzzle file: the field reader must give exactly the fields the field
// rules describe (checked against a plain model over the whole input, across the
// reader's buffer boundaries), the tail reader the last characters of the same fields,
// and the puzzle reader a grid of 0..9 taken at the fixed distances, or error 62 when the
// file has fewer than thirteen fields. Nothing else may come out of any of them.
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

// The field rules, written out over the whole input at once.
class FieldModel {
 public:
  explicit FieldModel(std::string_view bytes) : bytes_(bytes) {}

  std::optional<std::string> Next() {
    while (More() && bytes_[at_] == ' ') ++at_;
    if (!More()) return std::nullopt;
    std::string field;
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
      }
      return field;
    }
    while (More()) {
      const char ch = bytes_[at_];
      if (ch == ',') {
        ++at_;
        break;
      }
      if (ch == '\r') {
        EndLine();
        break;
      }
      ++at_;
      if (ch != '\n' && ch != '\t') field += ch;
    }
    return field;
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

void CheckPuzzle(const std::vector<std::string>& fields) {
  Grid grid;
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c) grid.cell[r][c] = static_cast<int16_t>(-1);
  try {
    ReadPuzzleFile(ScratchFile(), grid);
  } catch (const RunTimeError& error) {
    FUZZ_CHECK(error.number() == ErrorNumber::kInputPastEnd, "a reader error other than 62");
    FUZZ_CHECK(fields.size() < 13, "error 62 with thirteen fields");
    return;
  }
  FUZZ_CHECK(fields.size() >= 13, "a puzzle read from fewer than thirteen fields");
  for (int r = 0; r < 9; ++r) {
    const std::string& line = fields[static_cast<size_t>(4 + r)];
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
  std::vector<std::string> fields;
  while (std::optional<std::string> field = model.Next()) fields.push_back(*field);
  WriteScratchFile(data, size);
  CheckFields(fields);
  CheckPuzzle(fields);
}

}  // namespace
}  // namespace grid::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  grid::fuzz::FuzzOne(data, size);
  return 0;
}
