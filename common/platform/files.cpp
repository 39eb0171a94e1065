#include "common/platform/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "common/run_time_error.hpp"

namespace grid {
namespace {

// How system failures map onto the numbered errors:
//   opening for reading, no such file (ENOENT)                 -> 53 file not found
//   a name that cannot name a file here: no such folder or a
//   folder that is a file (ENOENT when writing, ENOTDIR), a
//   folder given as the name (EISDIR), too long (ENAMETOOLONG),
//   a loop of links (ELOOP), bytes the system refuses (EINVAL,
//   EILSEQ), an empty name or one holding a zero byte, and for
//   reading anything but a regular file (a named pipe, a
//   device, a socket: ENXIO)                                   -> 64 bad file name
//   reading or writing when no file is open                    -> 52 bad file number
//   reading a file open for writing, or the other way round    -> 54 bad file mode
//   no room: ENOSPC, EDQUOT, EFBIG, or a write that stops short -> 61 disk full
//   reading past the last byte (or the end-of-data byte 26)    -> 62 input past end
//   everything else (EIO, EACCES, EROFS, EMFILE, ...)          -> 57 device error
enum class Mode { kClosed, kReading, kWriting };

constexpr int kEndOfData = -1;
constexpr int kEndMarker = 26;
// Reading stops here as if the data ended: a file that grows while it is read cannot keep
// a reader going for ever. A puzzle file is under a kilobyte.
constexpr size_t kMostBytesRead = size_t{64} << 20;

struct OpenFile {
  Mode mode = Mode::kClosed;
  int fd = -1;
  std::string name;       // as typed, for messages
  std::string target;     // the file a completed write replaces
  std::string temporary;  // where a write goes until it is complete
  bool signalsHeld = false;
  sigset_t savedSignals{};
  std::array<char, 4096> buffer{};
  size_t start = 0;  // reading: next unread byte of buffer
  size_t end = 0;    // reading: bytes in buffer; writing: bytes waiting to be written
  bool drained = false;
  size_t bytesLeft = 0;         // reading: how much more may be read
  bool fieldEndedLine = false;  // the last field read ended with its line's CR
};

OpenFile gFile;

std::string Reason(int error) {
  return std::strerror(error);
}

[[noreturn]] void Fail(ErrorNumber number, const std::string& what, const std::string& reason) {
  throw RunTimeError(number, what + " '" + gFile.name + "': " + reason);
}

[[noreturn]] void FailNamed(ErrorNumber number, const std::string& what, const std::string& name,
                            const std::string& reason) {
  throw RunTimeError(number, what + " '" + name + "': " + reason);
}

bool IsNameError(int error) {
  return error == ENOTDIR || error == EISDIR || error == ENAMETOOLONG || error == ELOOP ||
         error == EINVAL || error == EILSEQ;
}

bool IsSpaceError(int error) {
  return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

ErrorNumber OpenError(int error, bool reading) {
  if (error == ENOENT) return reading ? ErrorNumber::kFileNotFound : ErrorNumber::kBadFileName;
  if (error == ENXIO && reading) return ErrorNumber::kBadFileName;
  if (IsNameError(error)) return ErrorNumber::kBadFileName;
  if (IsSpaceError(error)) return ErrorNumber::kDiskFull;
  return ErrorNumber::kDeviceError;
}

ErrorNumber TransferError(int error) {
  if (IsSpaceError(error)) return ErrorNumber::kDiskFull;
  if (error == EISDIR) return ErrorNumber::kBadFileName;
  return ErrorNumber::kDeviceError;
}

void CheckName(const std::string& name, const char* what) {
  if (name.empty()) FailNamed(ErrorNumber::kBadFileName, what, name, "the name is empty");
  if (name.find('\0') != std::string::npos)
    FailNamed(ErrorNumber::kBadFileName, what, name, "the name holds a zero byte");
}

// While a temporary file exists the signals that end a program wait, so Ctrl-C or a
// hang-up in the middle of a save lets it finish (or clean up) first: no stray temporary.
void HoldEndingSignals() {
  sigset_t ending;
  sigemptyset(&ending);
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&ending, signal);
  if (::sigprocmask(SIG_BLOCK, &ending, &gFile.savedSignals) == 0) gFile.signalsHeld = true;
}

void ReleaseEndingSignals() {
  if (!gFile.signalsHeld) return;
  gFile.signalsHeld = false;
  ::sigprocmask(SIG_SETMASK, &gFile.savedSignals, nullptr);
}

void Reset() {
  ReleaseEndingSignals();
  gFile.mode = Mode::kClosed;
  gFile.fd = -1;
  gFile.name.clear();
  gFile.target.clear();
  gFile.temporary.clear();
  gFile.start = 0;
  gFile.end = 0;
  gFile.drained = false;
  gFile.bytesLeft = 0;
  gFile.fieldEndedLine = false;
}

// Drops the open file: a read is closed, a write is abandoned and its temporary removed.
void Abandon() {
  if (gFile.fd >= 0) ::close(gFile.fd);
  if (!gFile.temporary.empty()) ::unlink(gFile.temporary.c_str());
  Reset();
}

// Abandons the write and reports the failure.
[[noreturn]] void FailWrite(ErrorNumber number, const std::string& what, int error) {
  const std::string name = gFile.name;
  Abandon();
  FailNamed(number, what, name, Reason(error));
}

// ----- reading -----

void RequireReading() {
  if (gFile.mode == Mode::kClosed)
    throw RunTimeError(ErrorNumber::kBadFileNumber, "reading a field: no file is open");
  if (gFile.mode != Mode::kReading)
    Fail(ErrorNumber::kBadFileMode, "reading from", "it is open for writing");
}

int Peek() {
  if (gFile.start == gFile.end) {
    if (gFile.drained) return kEndOfData;
    ssize_t got = 0;
    const size_t want = std::min(gFile.buffer.size(), gFile.bytesLeft);
    do {
      got = want == 0 ? 0 : ::read(gFile.fd, gFile.buffer.data(), want);
    } while (got < 0 && errno == EINTR);
    if (got < 0) Fail(TransferError(errno), "cannot read", Reason(errno));
    gFile.start = 0;
    gFile.end = static_cast<size_t>(got);
    gFile.bytesLeft -= gFile.end;
    if (got == 0) {
      gFile.drained = true;
      return kEndOfData;
    }
  }
  return static_cast<unsigned char>(gFile.buffer[gFile.start]);
}

void Advance() {
  ++gFile.start;
}

// Skips the CR just read together with the LF after it.
void SkipLineFeedAfterCr() {
  if (Peek() == '\n') Advance();
}

template <typename Sink>
void ReadFieldInto(Sink& sink) {
  RequireReading();
  gFile.fieldEndedLine = false;
  while (Peek() == ' ') Advance();
  int ch = Peek();
  if (ch == kEndOfData || ch == kEndMarker)
    Fail(ErrorNumber::kInputPastEnd, "reading past the end of", "no more data");
  if (ch == '"') {
    Advance();
    // The end of the data ends an unclosed quote; nothing else does.
    while ((ch = Peek()) != kEndOfData && ch != kEndMarker) {
      Advance();
      if (ch == '"') break;
      sink.Add(static_cast<char>(ch));
    }
    while ((ch = Peek()) == ' ' || ch == '\t' || ch == '\n') Advance();
    if (ch == ',') {
      Advance();
    } else if (ch == '\r') {
      Advance();
      SkipLineFeedAfterCr();
      gFile.fieldEndedLine = true;
    }
    return;
  }
  while ((ch = Peek()) != kEndOfData && ch != kEndMarker) {
    Advance();
    if (ch == ',') return;
    if (ch == '\r') {
      SkipLineFeedAfterCr();
      gFile.fieldEndedLine = true;
      return;
    }
    if (ch == '\n' || ch == '\t') continue;
    sink.Add(static_cast<char>(ch));
  }
}

struct WholeField {
  std::string text;
  void Add(char ch) { text += ch; }
};

// Keeps the last `keep` characters in a ring, so a field of any length costs `keep` bytes.
struct FieldTail {
  explicit FieldTail(size_t keep) : ring(keep, '\0') {}
  void Add(char ch) {
    if (!ring.empty()) ring[count % ring.size()] = ch;
    ++count;
  }
  std::string Text() const {
    if (count <= ring.size()) return ring.substr(0, count);
    if (ring.empty()) return {};
    const size_t oldest = count % ring.size();
    return ring.substr(oldest) + ring.substr(0, oldest);
  }
  std::string ring;
  size_t count = 0;
};

// ----- writing -----

void RequireWriting() {
  if (gFile.mode == Mode::kClosed)
    throw RunTimeError(ErrorNumber::kBadFileNumber, "writing: no file is open");
  if (gFile.mode != Mode::kWriting)
    Fail(ErrorNumber::kBadFileMode, "writing to", "it is open for reading");
}

void WriteAll(const char* bytes, size_t count) {
  while (count > 0) {
    const ssize_t put = ::write(gFile.fd, bytes, count);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) FailWrite(TransferError(errno), "cannot write", errno);
    if (put == 0) FailWrite(ErrorNumber::kDiskFull, "cannot write", ENOSPC);
    bytes += put;
    count -= static_cast<size_t>(put);
  }
}

void Flush() {
  WriteAll(gFile.buffer.data(), gFile.end);
  gFile.end = 0;
}

// A name that is a link is written through: the file at the end of the chain of links
// gets the new content, and is created when the chain ends at a missing file. More links
// than this in a row are taken as a loop, which names no file.
constexpr int kMostLinks = 40;

bool FollowLinks(const std::string& name, std::string& target) {
  std::string path = name;
  for (int hops = 0; hops <= kMostLinks; ++hops) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
      target = path;
      return true;
    }
    std::array<char, 4096> text{};
    const ssize_t length = ::readlink(path.c_str(), text.data(), text.size());
    if (length <= 0 || static_cast<size_t>(length) >= text.size()) return false;
    const std::filesystem::path link(std::string(text.data(), static_cast<size_t>(length)));
    // A relative link is relative to the folder that holds it.
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    path = link.is_absolute() || folder.empty() ? link.string() : (folder / link).string();
  }
  return false;
}

// The new file takes the old one's place: its owner and group where the process may set
// them (the group alone otherwise) and its permission bits, never its set-user-id or
// set-group-id bits, which would make a file anyone may have written run as its owner. A
// new file gets the usual mode.
void TakeOverOwnerAndMode(int fd, const std::string& target) {
  struct stat old {};
  if (::stat(target.c_str(), &old) != 0) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, static_cast<mode_t>(0666 & ~mask));
    return;
  }
  if (::fchown(fd, old.st_uid, old.st_gid) != 0 &&
      ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
    // Neither may be set: the file stays the saver's, with the old permission bits.
  }
  ::fchmod(fd, old.st_mode & 0777);
}

void CommitWrite() {
  Flush();
  if (::fsync(gFile.fd) != 0 && errno != EINVAL)
    FailWrite(TransferError(errno), "cannot save", errno);
  const int fd = gFile.fd;
  gFile.fd = -1;
  if (::close(fd) != 0) FailWrite(TransferError(errno), "cannot save", errno);
  if (!gFile.temporary.empty() && ::rename(gFile.temporary.c_str(), gFile.target.c_str()) != 0)
    FailWrite(OpenError(errno, false), "cannot save", errno);
  gFile.temporary.clear();
  Reset();
}

// A name that is not a regular file (a pipe, a device) is written to as it is: replacing
// it by a renamed regular file would destroy it. A pipe nobody reads is refused at once
// rather than waited on.
void OpenInPlace(const std::string& name, const std::string& target) {
  int fd = -1;
  do {
    fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) FailNamed(OpenError(errno, false), "cannot create", name, Reason(errno));
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  gFile.mode = Mode::kWriting;
  gFile.fd = fd;
  gFile.name = name;
  gFile.target = target;
  gFile.temporary.clear();
}

}  // namespace

void OpenForReading(const std::string& name) {
  CloseAllFiles();
  CheckName(name, "cannot open");
  // Without waiting: a named pipe nobody writes would block the open for ever.
  int fd = -1;
  do {
    fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) FailNamed(OpenError(errno, true), "cannot open", name, Reason(errno));
  // Only a regular file ends: a pipe may never send its end, a device such as /dev/zero
  // never runs out. The rest is refused as a name that names no file to read.
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    const bool folder = S_ISDIR(info.st_mode);
    ::close(fd);
    FailNamed(ErrorNumber::kBadFileName, "cannot open", name,
              folder ? Reason(EISDIR) : "not a regular file");
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  gFile.mode = Mode::kReading;
  gFile.fd = fd;
  gFile.name = name;
  gFile.bytesLeft = kMostBytesRead;
}

void OpenForWriting(const std::string& name) {
  CloseAllFiles();
  CheckName(name, "cannot create");
  // A file size limit must make a write fail, not end the program with a partial file.
  std::signal(SIGXFSZ, SIG_IGN);
  // A pipe, a socket or a device is written in place under the name as given: the system
  // follows links that no text of a path can, such as /dev/stdout on a pipe
  // (/proc/self/fd/1 -> pipe:[...]).
  struct stat info {};
  if (::stat(name.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
    OpenInPlace(name, name);
    return;
  }
  std::string target;
  if (!FollowLinks(name, target))
    FailNamed(ErrorNumber::kBadFileName, "cannot create", name, Reason(ELOOP));
  if (::stat(target.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
    FailNamed(ErrorNumber::kBadFileName, "cannot create", name, Reason(EISDIR));
  // Replacing by rename would get past a file that may not be written; refuse as an open would.
  if (::access(target.c_str(), F_OK) == 0 && ::access(target.c_str(), W_OK) != 0)
    FailNamed(OpenError(errno, false), "cannot create", name, Reason(errno));
  if (::stat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    OpenInPlace(name, target);
    return;
  }
  const std::filesystem::path path(target);
  const std::string folder = path.parent_path().empty() ? "." : path.parent_path().string();
  std::string temporary = folder + "/." + path.filename().string() + ".XXXXXX";
  HoldEndingSignals();
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    ReleaseEndingSignals();
    FailNamed(OpenError(error, false), "cannot create", name, Reason(error));
  }
  TakeOverOwnerAndMode(fd, target);
  gFile.mode = Mode::kWriting;
  gFile.fd = fd;
  gFile.name = name;
  gFile.target = target;
  gFile.temporary = temporary;
}

std::string ReadField() {
  WholeField field;
  ReadFieldInto(field);
  return field.text;
}

std::string ReadFieldTail(size_t keep) {
  FieldTail field(keep);
  ReadFieldInto(field);
  return field.Text();
}

bool LastFieldEndedLine() {
  return gFile.mode == Mode::kReading && gFile.fieldEndedLine;
}

void WriteText(std::string_view text) {
  RequireWriting();
  while (!text.empty()) {
    if (gFile.end == gFile.buffer.size()) Flush();
    const size_t room = gFile.buffer.size() - gFile.end;
    const size_t part = text.size() < room ? text.size() : room;
    std::memcpy(gFile.buffer.data() + gFile.end, text.data(), part);
    gFile.end += part;
    text.remove_prefix(part);
  }
}

void WriteLineEnd() {
  WriteText("\r\n");
}

void CloseAllFiles() {
  if (gFile.mode == Mode::kWriting) {
    CommitWrite();
    return;
  }
  Abandon();
}

void DiscardOpenFiles() {
  Abandon();
}

bool SaveInProgress() {
  return gFile.mode == Mode::kWriting;
}

}  // namespace grid
