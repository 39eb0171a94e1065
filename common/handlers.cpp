#include "common/handlers.hpp"

#include "common/platform/lifecycle.hpp"

namespace grid {
namespace {

// A program ended by its handler exits with the run-time error status.
[[noreturn]] void EndAfterError() {
  EndProgram(kExitRunTimeError);
}

// Only a lower-case "e" ends the wait; other keys are dropped.
void WaitForE(Keyboard& keyboard) {
  while (keyboard.WaitKey() != "e") {
  }
}

// Below the row of the typed name: the message, "press e to finish", a beep, the wait.
void ShowFileMessage(TextScreen& screen, Keyboard& keyboard, const std::string& message) {
  screen.EndLine();
  screen.PrintText(message);
  screen.EndLine();
  screen.PrintText(kPressEMessage);
  screen.EndLine();
  screen.Beep();
  WaitForE(keyboard);
}

}  // namespace

void GridpadHandler(ErrorNumber number, TextScreen& screen, Keyboard& keyboard,
                    const std::string& fileName) {
  if (number == ErrorNumber::kFileNotFound) {
    ShowFileMessage(screen, keyboard, std::string(kNotFoundMessage) + fileName);
  } else if (number == ErrorNumber::kBadFileName) {
    screen.PlaceCursor(1, 1);
    screen.PrintText(kBadNameMessage);
    screen.EndLine();
    screen.Beep();
    WaitForE(keyboard);
  }
  EndAfterError();
}

void GridrateHandler(ErrorNumber /*number*/) {
  EndAfterError();
}

void GridmakeHandler(ErrorNumber number, TextScreen& screen, const std::string& fileName) {
  if (number == ErrorNumber::kFileNotFound) {
    screen.PrintText(std::string(kNotFoundMessage) + fileName);
    screen.EndLine();
  }
  EndAfterError();
}

}  // namespace grid
