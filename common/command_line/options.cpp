/*
 * Sets up and parses a CLI11 command line, and supplies validators and converters for option
 * values. A validator and its converter share one parser, ParseWhole or OneOfIndex, so accepted
 * text converts to the value that was checked. ParseCommandLine turns what CLI11 throws into an
 * exit status; an empty result tells the caller to go on.
 */
#include "common/command_line/options.hpp"

#include <sched.h>

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <iostream>

#include "common/command_line/batch.hpp"
#include "common/command_line/exit_status.hpp"
#include "common/platform/lifecycle.hpp"

#ifndef GRID_VERSION
#error "GRID_VERSION comes from the project version in CMake"
#endif

namespace grid {

namespace {

// Digits must fill the whole text: "1e3" stops at the "e" and is refused, as is 2^64, which
// overflows. Leading zeros pass, so "007" is 7.
std::optional<uint64_t> ParseWhole(const std::string& text) {
  uint64_t value = 0;
  const char* end = text.data() + text.size();
  if (text.empty() || text[0] < '0' || text[0] > '9') return std::nullopt;
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// Two names give "line or json", three "a, b or c"; with firstNumber 1 and numbered 4, " (or
// 1..4)" follows.
std::string AllNames(const NamedValues& values) {
  std::string list;
  for (int i = 0; i < values.count; ++i) {
    if (i > 0) list += i + 1 == values.count ? " or " : ", ";
    list += values.names[i];
  }
  if (values.numbered > 0)
    list += " (or " + std::to_string(values.firstNumber) + ".." +
            std::to_string(values.firstNumber + values.numbered - 1) + ")";
  return list;
}

// CLI11 words a missing value as "1 required TEXT missing"; say it plainly.
std::string Plain(const CLI::ParseError& error) {
  std::string text = error.what();
  const size_t colon = text.find(": ");
  if (colon != std::string::npos && text.size() > 8 && text.ends_with(" missing"))
    return text.substr(0, colon) + ": a value is missing";
  return text;
}

// --help and --version are what the user asked for: text that cannot be written (a full
// device) is a failure, not a success. A reader that has gone ends the program quietly
// by SIGPIPE, as it ends a batch.
int PrintAndEnd(const std::string& program, const std::string& text, const char* what) {
  // A parent may have left SIGPIPE ignored, which survives exec; the write would then fail with
  // EPIPE and print an error.
  std::signal(SIGPIPE, SIG_DFL);
  if (WriteToStandardOutput(text)) return 0;
  std::cerr << program << ": cannot write the " << what << ": " << std::strerror(errno) << '\n';
  return kExitRunTimeError;
}

}  // namespace

std::string VersionText(std::string_view program) {
  return std::string(program) + " (gridsuite) " + GRID_VERSION;
}

void SetUpCommandLine(CLI::App& app, std::string_view program, const std::string& examples) {
  app.name(std::string(program));
  app.set_version_flag("--version", VersionText(program), "Print the version and exit");
  app.footer(examples);
}

std::optional<int> ParseCommandLine(CLI::App& app, int argc, const char* const* argv) {
  try {
    // The help and version exceptions derive from CLI::ParseError, so their handlers must stand
    // before the general one.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return PrintAndEnd(app.get_name(), app.help(), "help");
  } catch (const CLI::CallForVersion& version) {
    return PrintAndEnd(app.get_name(), std::string(version.what()) + "\n", "version");
  } catch (const CLI::ParseError& error) {
    std::cerr << app.get_name() << ": " << Plain(error) << '\n'
              << "Try '" << app.get_name() << " --help' for more information.\n";
    return kExitUsage;
  }
  return std::nullopt;
}

CLI::Validator WholeNumber(uint64_t low, uint64_t high, std::string_view what) {
  const std::string range =
      "a whole number from " + std::to_string(low) + " to " + std::to_string(high);
  const std::string name(what);
  // CLI11 reads an empty result as acceptance and other text as the error. The lambda holds copies
  // because it runs after this call has returned.
  return CLI::Validator(
      [low, high, range, name](std::string& text) -> std::string {
        const std::optional<uint64_t> value = ParseWhole(text);
        if (!value || *value < low || *value > high)
          return "'" + text + "' is not " + name + ": give " + range;
        return {};
      },
      "");
}

uint64_t WholeNumberValue(const std::string& text) {
  return ParseWhole(text).value_or(0);
}

CLI::Validator OneOf(const NamedValues& values, std::string_view what) {
  const std::string name(what);
  // The copied struct still points at the caller's names, so that array must outlive the
  // validator.
  return CLI::Validator(
      [values, name](std::string& text) -> std::string {
        if (OneOfIndex(values, text) >= 0) return {};
        return "'" + text + "' is not " + name + ": give " + AllNames(values);
      },
      "");
}

// Names are compared exactly, before numbers. With firstNumber 1 and numbered 4, "3" gives 2, and
// "0" is refused before the unsigned subtraction could wrap.
int OneOfIndex(const NamedValues& values, const std::string& text) {
  for (int i = 0; i < values.count; ++i)
    if (text == values.names[i]) return i;
  if (values.numbered <= 0) return -1;
  const std::optional<uint64_t> number = ParseWhole(text);
  const auto first = static_cast<uint64_t>(values.firstNumber);
  if (!number || *number < first || *number - first >= static_cast<uint64_t>(values.numbered))
    return -1;
  return static_cast<int>(*number - first);
}

int AvailableProcessors() {
  // Counts the affinity mask, so a process pinned to two processors gets 2; a failed call gives 1.
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  const int count = CPU_COUNT(&set);
  return count > 0 ? count : 1;
}

}  // namespace grid
