#pragma once

#include "common/platform/output_stream.hpp"

namespace grid {

// The console written as plain text for output that is not a terminal: printed characters
// and line ends in order, "\n" for every line end the screen makes (EndLine, the fit rule,
// a wrap), and a line end wherever ClearScreen or PlaceCursor moves away from a line that
// has text on it. Beeps write nothing.
class TranscriptOutput : public FlushingOutput {
 public:
  TranscriptOutput(int rows, int fd) : rows_(rows), out_(fd) {}

  void OnClear() override;
  void OnCursorPlaced(int row, int column) override;
  void OnChar(int row, int column, char ch, int colour) override;
  void OnWideChar(int row, int column, std::string_view bytes, int colour) override;
  void OnLineEnd() override;

  // Flushing in the flow raises the console's failure; the last flush, while ending, not.
  void Flush() override {
    out_.Flush();
    CheckConsole();
  }
  void Finish() override { out_.Flush(); }

 private:
  void EndTranscriptLine();

  int rows_;
  FdWriter out_;
  bool lineHasText_ = false;
  int row_ = 1;  // where the screen's cursor stands
  int column_ = 1;
};

}  // namespace grid
