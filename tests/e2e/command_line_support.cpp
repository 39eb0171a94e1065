/*
 * Turns program output into values a test can compare: batch records split into fields, and the
 * first text grid of a transcript read back as cells.
 */
#include "tests/e2e/command_line_support.hpp"

#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <sstream>

namespace grid::e2e {

std::vector<std::string> Fields(const std::string& line, char separator) {
  std::vector<std::string> fields;
  std::string field;
  for (char ch : line) {
    if (ch == separator) {
      fields.push_back(field);
      field.clear();
    } else {
      field += ch;
    }
  }
  // No separator follows the last field, so "a,b," split at commas gives "a", "b" and "", and an
  // empty line one empty field.
  fields.push_back(field);
  return fields;
}

ShownPuzzle ReadShownPuzzle(const std::string& transcript) {
  const std::vector<std::string> lines = Lines(transcript);
  ShownPuzzle shown;
  size_t at = 0;
  while (at < lines.size() && lines[at] != "-------------") ++at;
  // Without a full 13-line grid, all three strings stay empty.
  if (at + 13 > lines.size()) return shown;
  for (size_t i = at; i < at + 13; ++i) {
    if (lines[i].rfind('-', 0) == 0) continue;
    for (char ch : lines[i])
      if (ch != '|') shown.cells += ch == ' ' ? '.' : ch;
  }
  at += 13;
  while (at < lines.size() && lines[at].empty()) ++at;
  if (at < lines.size()) shown.ratingLine = lines[at];
  if (at + 1 < lines.size()) shown.nextLine = lines[at + 1];
  return shown;
}

TempFolder::TempFolder() {
  char pattern[] = "/tmp/grid_command_line_XXXXXX";
  // mkdtemp writes the name into pattern; if it fails, path_ stays empty and the destructor
  // removes nothing.
  if (mkdtemp(pattern) != nullptr) path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

}  // namespace grid::e2e
