#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace grid {

// "gridmake (gridsuite) 0.1.0": the program and the suite's version.
std::string VersionText(std::string_view program);

// A CLI11 application with the suite's conventions: --help and --version, and the
// examples below the option list.
void SetUpCommandLine(CLI::App& app, std::string_view program, const std::string& examples);

// Parses the command line. Returns the status to end with when nothing is to start:
// 0 after --help (usage on standard output) or --version, 1 after one line on standard
// error when standard output cannot take them; kExitUsage after one line on standard
// error that names the option and what is wrong, and a hint to --help.
std::optional<int> ParseCommandLine(CLI::App& app, int argc, const char* const* argv);

// A whole decimal number from `low` to `high`, digits only ("-3", "1e3", "0x10" and
// numbers out of range are refused with a message that says so).
CLI::Validator WholeNumber(uint64_t low, uint64_t high, std::string_view what);
// The value of a text WholeNumber has accepted.
uint64_t WholeNumberValue(const std::string& text);

// One of `names` (the index), or a number that stands for one of the first `numbered`
// names: firstNumber for names[0], firstNumber + 1 for names[1], ...
struct NamedValues {
  const std::string_view* names;
  int count;
  int firstNumber;
  int numbered;  // 0: numbers are not accepted
};
CLI::Validator OneOf(const NamedValues& values, std::string_view what);
// The index of a text OneOf has accepted.
int OneOfIndex(const NamedValues& values, const std::string& text);

// The processors this process may run on (at least 1).
int AvailableProcessors();

}  // namespace grid
