#pragma once

namespace grid {

// A command line the program cannot use (an unknown option, a missing or malformed
// value): the usage status of sysexits, apart from the statuses of a run.
inline constexpr int kExitUsage = 64;

// Input the program read but could not use (a bad puzzle record), and input it could not
// open or read at all: sysexits' data error and no-input statuses.
inline constexpr int kExitDataError = 65;
inline constexpr int kExitNoInput = 66;

// A batch stopped by a signal ends with 128 + the signal's number, as a shell reports a
// program the signal ended (130 for Ctrl-C).
inline constexpr int kExitSignalBase = 128;

}  // namespace grid
