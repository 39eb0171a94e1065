#include "common/platform/transcript.hpp"

namespace grid {

void TranscriptOutput::EndTranscriptLine() {
  if (!lineHasText_) return;
  out_.Write("\n");
  lineHasText_ = false;
}

void TranscriptOutput::OnClear() {
  EndTranscriptLine();
  row_ = 1;
  column_ = 1;
}

// A move to where the cursor already stands leaves the line as it is.
void TranscriptOutput::OnCursorPlaced(int row, int column) {
  if (row != row_ || column != column_) EndTranscriptLine();
  row_ = row;
  column_ = column;
}

void TranscriptOutput::OnChar(int row, int column, char ch, int colour) {
  OnWideChar(row, column, std::string_view(&ch, 1), colour);
}

// The character's bytes as they are: whatever reads the transcript shows it whole.
void TranscriptOutput::OnWideChar(int row, int column, std::string_view bytes, int /*colour*/) {
  out_.Write(bytes);
  lineHasText_ = true;
  row_ = row;
  column_ = column + 1;
  if (out_.Due()) out_.Flush();
  CheckConsole();
}

// Every line end the screen makes is one in the transcript, empty lines included.
void TranscriptOutput::OnLineEnd() {
  out_.Write("\n");
  lineHasText_ = false;
  if (row_ < rows_) ++row_;
  column_ = 1;
  out_.FlushAtLineEnd();
  CheckConsole();
}

}  // namespace grid
