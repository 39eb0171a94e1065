#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/model.hpp"
#include "common/platform/keyboard.hpp"
#include "common/platform/text_screen.hpp"

namespace grid {

inline constexpr std::string_view kSaveQuestion = "do you want to save this?";
inline constexpr std::string_view kFileNamePrompt = "enter filename (max 8 characters):";
inline constexpr std::string_view kFileNameSuffix = ".txt";
inline constexpr std::string_view kLoadQuestion = "load a puzzle from a file?";
// The most characters a typed file name may have, ".txt" included.
inline constexpr int kFileNameLimit = 8;

// Prints the question, ends the line, and waits for "y" or "n" (nothing else counts,
// not even "Y"). Nothing is echoed.
std::string AskYesNo(TextScreen& screen, Keyboard& keyboard, std::string_view question);

// Asks until the typed answer has at most 8 characters and is a plain file name; appends
// ".txt" unless the answer already ends with exactly ".txt".
std::string AskFileName(TextScreen& screen, Keyboard& keyboard);

// Whether a typed answer, once ".txt" is added, names a file in the current folder and
// nothing else: it holds no "/" and no control character other than the tab.
bool IsPlainFileName(std::string_view answer);

// The file name that a typed answer gives (the ".txt" rule).
std::string CompleteFileName(const std::string& answer);

// How the save shows on the console: gridpad prints nothing, gridrate and gridmake one
// empty line per grid line written.
enum class SaveEcho { kSilent, kEmptyLinePerRow };

// The last step of every program: asks whether to save, and on "y" asks for the name
// (kept in `fileName`, which the program's handler shows) and writes the puzzle file.
// Never returns: the program ends.
[[noreturn]] void SaveDialog(TextScreen& screen, Keyboard& keyboard, std::string& fileName,
                             const Grid& grid, SaveEcho echo,
                             std::optional<int> rating = std::nullopt);

// gridpad's start-up question. On "y" asks for the name (kept in `fileName`) and reads the
// puzzle into `grid`; returns whether a file was loaded.
bool LoadDialog(TextScreen& screen, Keyboard& keyboard, std::string& fileName, Grid& grid);

}  // namespace grid
