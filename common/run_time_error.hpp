#pragma once

#include <stdexcept>
#include <string>

namespace grid {

// The numbered run-time errors every platform operation reports through.
// They unwind to each program's main, which runs that program's handler.
enum class ErrorNumber : int {
  kIllegalArgument = 5,
  kOverflow = 6,
  kIndexOutOfRange = 9,
  kBadFileNumber = 52,
  kFileNotFound = 53,
  kBadFileMode = 54,
  kDeviceError = 57,
  kDiskFull = 61,
  kInputPastEnd = 62,
  kBadFileName = 64,
};

class RunTimeError : public std::runtime_error {
 public:
  explicit RunTimeError(ErrorNumber number, const std::string& detail = {})
      : std::runtime_error(detail), number_(number) {}
  ErrorNumber number() const { return number_; }
  int code() const { return static_cast<int>(number_); }

 private:
  ErrorNumber number_;
};

// Thrown by EndProgram: unwinds to main, which closes files and restores the display.
struct ProgramEnd {
  int exitStatus = 0;
};

// Narrows a 16-bit quantity computed in int; out of range is error 6.
inline short CheckedInt16(int value) {
  if (value < -32768 || value > 32767) throw RunTimeError(ErrorNumber::kOverflow, "overflow");
  return static_cast<short>(value);
}

// Guards an index that does not come from one of the fixed 0..8 loops.
inline void CheckIndex(int index, int limit) {
  if (static_cast<unsigned>(index) >= static_cast<unsigned>(limit))
    throw RunTimeError(ErrorNumber::kIndexOutOfRange, "index out of range");
}

}  // namespace grid
