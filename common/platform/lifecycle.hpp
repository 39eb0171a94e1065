#pragma once

#include <functional>
#include <string>

#include "common/run_time_error.hpp"

namespace grid {

// Exit statuses besides a program's own ProgramEnd status (0 for a normal end).
inline constexpr int kExitRunTimeError = 1;
inline constexpr int kExitInputEnded = 2;
inline constexpr int kExitSetupFailed = 3;
inline constexpr int kExitInternalError = 70;

// Makes sure standard input, output and error are open, on /dev/null where one is closed,
// and ignores SIGPIPE: a console that is a broken pipe then fails as a write (CheckConsole).
// Called first thing in main: otherwise the next file opened (a save's temporary, say)
// would take a closed descriptor's number and receive what is meant for the console.
void PrepareStandardStreams();

// Ends the program: unwinds to RunProgram, which runs the end actions (files closed,
// display restored) and returns `exitStatus` for main to return.
[[noreturn]] void EndProgram(int exitStatus = 0);

// "overflow", "file not found", ... for the numbered errors.
const char* ErrorMeaning(ErrorNumber number);

// The one line a program writes on standard error when an error ended it, without the
// line end: "<name>: run-time error <n> (<meaning>): <detail>".
std::string ErrorLine(const char* programName, const RunTimeError& error);

// Runs a program's flow and maps how it ended to the exit status:
//  - EndProgram(status)  -> status;
//  - a RunTimeError      -> `handler(error)` runs (it shows what the program shows and
//                           calls EndProgram), then kExitRunTimeError with ErrorLine on
//                           standard error;
//  - InputEnded          -> kExitInputEnded with one line on standard error.
// In every case the end actions run (screen flushed, terminal restored, files closed)
// before anything is written to standard error.
//
//   int main() {
//     grid::TextSession session(25, 80);
//     return grid::RunProgram("gridmake", [&] { RunGridmake(session.screen(), ...); },
//                             [&](const grid::RunTimeError& e) { GridmakeHandler(e, ...); });
//   }
int RunProgram(const char* programName, const std::function<void()>& flow,
               const std::function<void(const RunTimeError&)>& handler);

// An action run once when the program ends (display restore, closing files), registered
// for the lifetime of this object. RunProgram runs the live ones, newest first; an
// action must tolerate running again later (from a destructor, say).
class EndAction {
 public:
  explicit EndAction(std::function<void()> action);
  ~EndAction();
  EndAction(const EndAction&) = delete;
  EndAction& operator=(const EndAction&) = delete;

 private:
  friend void RunEndActions();
  std::function<void()> action_;
  EndAction* previous_;
};

// Runs every registered end action, newest first. Safe to call more than once.
void RunEndActions();

}  // namespace grid
