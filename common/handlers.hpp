#pragma once

#include <string>
#include <string_view>

#include "common/platform/keyboard.hpp"
#include "common/platform/text_screen.hpp"
#include "common/run_time_error.hpp"

namespace grid {

inline constexpr std::string_view kNotFoundMessage = "I can't find a file called ";
inline constexpr std::string_view kPressEMessage = "press e to finish";
inline constexpr std::string_view kBadNameMessage = "bad filename. press e to finish     ";

// Each program's run-time error handler. `fileName` is the program's file-name variable.
// None of them returns: every path ends the program (ProgramEnd with a non-zero status).

// 53: the missing file's name and "press e to finish", a beep, a wait for "e".
// 64: "bad filename. press e to finish" at the top left, a beep, a wait for "e".
// Anything else ends at once: 62 among them, a file that is no puzzle file (it ends
// early or its grid lines are out of shape), named only in the line on standard error.
[[noreturn]] void GridpadHandler(ErrorNumber number, TextScreen& screen, Keyboard& keyboard,
                                 const std::string& fileName);

// Ends at once, without a message.
[[noreturn]] void GridrateHandler(ErrorNumber number);

// 53: the missing file's name, then the end; anything else ends at once. No wait.
[[noreturn]] void GridmakeHandler(ErrorNumber number, TextScreen& screen,
                                  const std::string& fileName);

}  // namespace grid
