#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "common/model.hpp"

namespace grid {

// One puzzle of a batch: its record and what --save writes of it.
struct BatchRecord {
  std::string text;  // one line, without its line end
  Grid grid;
  std::optional<int> rating;  // the puzzle file's rating trailer, when it has one
};

struct BatchSettings {
  std::string program;  // for messages
  uint64_t count = 1;
  uint64_t firstSeed = 0;  // puzzle i is made from firstSeed + i (modulo 2^64)
  int jobs = 1;
  std::optional<std::string> saveFolder;
};

// Writes all of `bytes` to standard output, past interruptions; false with errno set when
// it cannot. Records leave through here, never through a buffered stream, so a stop
// between two writes never leaves half a line.
bool WriteToStandardOutput(const std::string& bytes);

// Makes the batch's puzzles with `make(seed)` on `jobs` threads and writes their records
// to standard output in order, each as one whole line, as they complete; with a save
// folder each puzzle is saved there too (never over a file). A progress bar goes to a
// terminal on standard error. Returns the exit status: 0 when done; 128 + the signal for
// Ctrl-C, SIGTERM or SIGHUP (the records written are whole lines); 1 after a message when
// a record or file cannot be written; kExitUsage when the folder cannot hold the batch.
// A reader that closes standard output ends the process by SIGPIPE at once.
int RunBatch(const BatchSettings& settings, const std::function<BatchRecord(uint64_t seed)>& make);

}  // namespace grid
