#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/platform/keyboard.hpp"
#include "common/platform/text_screen.hpp"

namespace grid {

// The longest line ReadLine accepts, in characters; further characters are ignored.
inline constexpr int kLineLimit = 255;

// How typed bytes make characters: one byte each, or UTF-8 sequences, when the locale
// (LC_ALL, LC_CTYPE or LANG, the first that is set) names UTF-8. gridpad's window only
// ever sends single ASCII characters, so it is the same for it either way.
enum class LineEncoding { kBytes, kUtf8 };

// The encoding ReadLine and CharacterCount use: the locale's, unless set.
LineEncoding CurrentLineEncoding();
void SetLineEncoding(LineEncoding encoding);

// Characters in a text ReadLine gave, by the current encoding.
std::size_t CharacterCount(std::string_view text);

// Prints "? " and lets the user type a line, echoed at the cursor, one cell per
// character: Backspace and the left arrow delete the last character, Esc the whole line,
// Enter ends. No line end is printed after Enter. Returns LineAnswer of the typed line.
std::string ReadLine(TextScreen& screen, Keyboard& keyboard);

// The answer a typed line gives: leading blanks and tabs skipped; after a leading double
// quote the text up to the closing quote (or the end); otherwise the text up to the first
// comma (or the end), trailing blanks kept.
std::string LineAnswer(std::string_view line);

}  // namespace grid
