#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace grid {

// Sequential text files. At most one file is open at a time, either for reading or for
// writing; names are used as typed, relative to the current directory. Every failure is a
// RunTimeError whose detail names the file and the reason.

// Opens `name` for reading, without waiting. A missing file is error 53; a name the system
// refuses, a folder, and anything else that is not a regular file (a named pipe, a
// device) 64. Reading stops after 64 MiB, as if the data ended there.
void OpenForReading(const std::string& name);

// Opens `name` for writing. What is written goes to a temporary file beside it, which
// replaces `name` only when CloseAllFiles has written, flushed and closed every byte: a
// failed save never leaves a damaged or partial file. The new file keeps the old one's
// owner and group (where the process may set them) and permission bits, without set-id
// bits; hard links to the old file keep the old content. A name that is a link writes the
// file at the end of its chain of links, creating it if missing; a loop is 64, as is a
// name the system refuses.
void OpenForWriting(const std::string& name);

// The next comma- or line-delimited field of the file open for reading. Leading blanks
// are skipped. No more data (or the byte 26) is error 62. A field that starts with a
// double quote runs to the next double quote, commas, CR and LF included; then blanks,
// tabs and LFs are skipped up to and including one comma, or one CR and its LF. Any
// other field runs to the next comma or CR, which is consumed (a CR with the LF after
// it), or to the byte 26 or the end of data, which are not; LF and tab inside it are
// dropped, trailing blanks kept. No length limit.
std::string ReadField();

// The same field, consuming the same bytes, but keeping only its last `keep` characters,
// so that a reader that needs only the end of a line stays within fixed memory whatever
// the file holds.
std::string ReadFieldTail(std::size_t keep);

// Whether the last field read ended with a CR (a whole line), rather than a comma or the
// end of the data.
bool LastFieldEndedLine();

// Writes the bytes unchanged, with no wrapping and no length limit.
void WriteText(std::string_view text);

// Writes CR LF.
void WriteLineEnd();

// Closes every open file. A file open for writing is completed here: its bytes are
// flushed and it replaces the named file. Nothing is appended.
void CloseAllFiles();

// Whether a file is open for writing: from OpenForWriting until the close or discard.
// The console shows nothing meanwhile (see FdWriter), so a stalled or broken console can
// neither hold up a save while the ending signals wait nor end the program in its middle.
bool SaveInProgress();

// Closes every open file without completing a write: the named file keeps its old
// content (or stays absent) and the temporary file is removed. For error paths.
void DiscardOpenFiles();

}  // namespace grid
