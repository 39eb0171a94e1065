// A tiny program over the text platform, for the end-to-end tests: it shows every key it
// gets as its byte values, ends on "q", and raises a run-time error on "e".
#include <string>

#include "common/platform/lifecycle.hpp"
#include "common/platform/session.hpp"
#include "common/run_time_error.hpp"

int main() {
  grid::TextSession session(25, 80);
  grid::TextScreen& screen = session.screen();
  grid::Keyboard& keyboard = session.keyboard();
  return grid::RunProgram(
      "platform_demo",
      [&] {
        screen.ClearScreen();
        screen.PrintText("platform demo");
        screen.EndLine();
        screen.PrintText("press keys: q ends, e fails");
        screen.EndLine();
        for (;;) {
          const std::string key = keyboard.WaitKey();
          if (key == "q") {
            screen.PrintText("bye");
            screen.EndLine();
            grid::EndProgram();
          }
          if (key == "e")
            throw grid::RunTimeError(grid::ErrorNumber::kFileNotFound,
                                     "demo.txt: No such file or directory");
          screen.PrintText("key");
          for (char ch : key) screen.PrintNumber(static_cast<unsigned char>(ch));
          screen.EndLine();
        }
      },
      [&](const grid::RunTimeError& error) {
        screen.PrintText("handler got");
        screen.PrintNumber(error.code());
        screen.EndLine();
        grid::EndProgram();
      });
}
