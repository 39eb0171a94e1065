#include "common/dialogs.hpp"

#include "common/platform/lifecycle.hpp"
#include "common/platform/line_input.hpp"
#include "common/puzzle_file.hpp"
#include "common/puzzle_lookup.hpp"

namespace grid {

std::string AskYesNo(TextScreen& screen, Keyboard& keyboard, std::string_view question) {
  screen.PrintText(question);
  screen.EndLine();
  // Only the lower-case letters count; every other key is dropped without a sign.
  for (;;) {
    std::string key = keyboard.WaitKey();
    if (key == "y" || key == "n") return key;
  }
}

std::string AskFileName(TextScreen& screen, Keyboard& keyboard) {
  std::string answer;
  // A refused answer leaves the cursor right after it, so the prompt is printed again from
  // there; the screen's fit rule decides whether it stays on that row.
  do {
    screen.PrintText(kFileNamePrompt);
    screen.EndLine();
    answer = ReadLine(screen, keyboard);
  } while (CharacterCount(answer) > static_cast<size_t>(kFileNameLimit) ||
           !IsPlainFileName(answer));
  return CompleteFileName(answer);
}

// No answer, or dots alone, still gets ".txt" and so names a file here (".txt", "..txt");
// the tab is the one control character a typed line keeps, and a file name may hold it.
bool IsPlainFileName(std::string_view answer) {
  for (const char ch : answer) {
    const auto code = static_cast<unsigned char>(ch);
    if (ch == '/' || (code < 32 && ch != '\t') || code == 127) return false;
  }
  return true;
}

std::string CompleteFileName(const std::string& answer) {
  // Byte for byte: ".TXT" is not the suffix, and a shorter answer never matches.
  if (answer.ends_with(kFileNameSuffix)) return answer;
  return answer + std::string(kFileNameSuffix);
}

void SaveDialog(TextScreen& screen, Keyboard& keyboard, std::string& fileName, const Grid& grid,
                SaveEcho echo, std::optional<int> rating) {
  if (AskYesNo(screen, keyboard, kSaveQuestion) == "y") {
    fileName = AskFileName(screen, keyboard);
    WritePuzzleFile(fileName, grid, rating, echo == SaveEcho::kEmptyLinePerRow ? &screen : nullptr);
  }
  EndProgram(0);
}

bool LoadDialog(TextScreen& screen, Keyboard& keyboard, std::string& fileName, Grid& grid) {
  if (AskYesNo(screen, keyboard, kLoadQuestion) == "n") return false;
  fileName = AskFileName(screen, keyboard);
  // Puzzles from elsewhere first; the suite's own files, and whatever else no other
  // format takes, are read as they always were.
  if (!ReadPuzzleInOtherFormat(fileName, grid)) ReadPuzzleFile(fileName, grid);
  return true;
}

}  // namespace grid
