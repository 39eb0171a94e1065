#pragma once

#include <string>
#include <string_view>

#include "common/platform/keyboard.hpp"
#include "common/platform/text_screen.hpp"

namespace grid {

// The longest line ReadLine accepts; further characters are ignored.
inline constexpr int kLineLimit = 255;

// Prints "? " and lets the user type a line, echoed at the cursor: Backspace and the
// left arrow delete the last character, Esc the whole line, Enter ends. No line end is
// printed after Enter. Returns LineAnswer of the typed line.
std::string ReadLine(TextScreen& screen, Keyboard& keyboard);

// The answer a typed line gives: leading blanks and tabs skipped; after a leading double
// quote the text up to the closing quote (or the end); otherwise the text up to the first
// comma (or the end), trailing blanks kept.
std::string LineAnswer(std::string_view line);

}  // namespace grid
