/*
 * Checks the file functions against real files in a temporary folder, with failures compared as
 * error numbers through ErrorOf. The calls share one current file: opening sets it, the field
 * reads or text writes use it, and CloseAllFiles or DiscardOpenFiles ends it. For an ordinary
 * file, new content stays apart from the old until the close puts it in place, so a discarded or
 * failed write leaves the old file as it was. The tests also look at what surrounds a save:
 * leftover temporaries, modes and owners, links, pipes and blocked signals.
 */
#include "common/platform/files.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "common/run_time_error.hpp"
#include "tests/support/temp_folder.hpp"

namespace grid {
namespace {

using testing::FileSizeLimit;
using testing::InTempFolder;
using testing::ReadBytes;
using testing::WriteBytes;

// Runs `action` and returns the number of the run-time error it raised (0 for none).
template <typename Action>
int ErrorOf(Action action, std::string* detail = nullptr) {
  try {
    action();
  } catch (const RunTimeError& error) {
    // Written only when an error is caught, so a caller that reuses one string keeps the earlier
    // text if the next action succeeds.
    if (detail != nullptr) *detail = error.what();
    return error.code();
  }
  return 0;
}

using FilesTest = InTempFolder;

struct FieldCase {
  const char* name;
  // A string and not a C string, because one case contains a zero byte and has to give its length.
  std::string bytes;
  std::vector<std::string> fields;  // then the data is used up: the next read is error 62
};

TEST_F(FilesTest, ReadFieldFollowsTheFieldRules) {
  // Literals with byte 26 are joined from two pieces where "cd" follows, since a hex escape would
  // otherwise take the c and d as further digits.
  const FieldCase cases[] = {
      {"a line of seven, then the next line", "abcdefg\r\nxy\r\n", {"abcdefg", "xy"}},
      {"an empty line", "\r\n", {""}},
      {"blanks only", "   \r\n", {""}},
      {"leading blanks skipped", "   abc\r\n", {"abc"}},
      {"trailing blanks kept", "abc   \r\n", {"abc   "}},
      {"comma ends a field", "ab,cd\r\n", {"ab", "cd"}},
      {"LF and tab dropped inside", "a\tb\nc ,d", {"abc ", "d"}},
      {"CR without LF", "a\rb", {"a", "b"}},
      {"quoted field keeps commas, CR and LF", "\"a,b\r\nc\" \t\n,next\r\n", {"a,b\r\nc", "next"}},
      {"quoted field then CR LF", "\"ab\"  \r\nz\r\n", {"ab", "z"}},
      {"quoted field then other text", "\"ab\"cd\r\n", {"ab", "cd"}},
      {"unclosed quote runs to the end", "\"abc", {"abc"}},
      {"byte 26 ends the data", std::string("ab\x1a") + "cd\r\n", {"ab"}},
      {"byte 26 ends a quoted field", std::string("\"ab\x1a"), {"ab"}},
      {"end of data without a line end", "abc", {"abc"}},
      {"nothing at all", "", {}},
      {"LF line ends make one field", "ab\ncd\nef\n", {"abcdef"}},
      {"the other bytes are kept",
       std::string("\x01\xff~\0z", 5),
       {std::string("\x01\xff~\0z", 5)}},
  };
  // Outside quotes a tab or LF vanishes and a blank is kept once the field has begun: "a\tb\nc ,d"
  // gives "abc " and "d". Inside quotes comma, CR and LF are data. After the closing quote,
  // blanks, tabs and LF are skipped together with one comma or line end, but other text there
  // starts a new field, so "\"ab\"cd" gives "ab" and "cd".
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes("fields.txt", c.bytes);
    OpenForReading("fields.txt");
    for (const std::string& expected : c.fields) EXPECT_EQ(ReadField(), expected);
    // This also proves that nothing behind byte 26 is read: the "cd" after it must not come back
    // as a field.
    EXPECT_EQ(ErrorOf([] { ReadField(); }), 62);
    CloseAllFiles();
  }
}

TEST_F(FilesTest, ReadFieldTailKeepsTheEndAndConsumesTheSameBytes) {
  // A field of 1,000,005 characters, of which the first read keeps just the last five.
  const std::string longLine = std::string(1'000'000, 'x') + "tail5";
  WriteBytes("long.txt", longLine + "\r\n\"quo\tted\",abc\r\nlast\r\n");
  OpenForReading("long.txt");
  EXPECT_EQ(ReadFieldTail(5), "tail5");
  // The tail is taken from the field's content, without the closing quote. The comma after it is
  // consumed too, so the next read starts at "abc".
  EXPECT_EQ(ReadFieldTail(3), "ted");
  EXPECT_EQ(ReadFieldTail(10), "abc");
  // A tail of length zero is empty but still uses up the field "last", which is why the next read
  // finds the end of the data.
  EXPECT_EQ(ReadFieldTail(0), "");
  EXPECT_EQ(ErrorOf([] { ReadFieldTail(4); }), 62);
}

TEST_F(FilesTest, OpenForReadingReportsMissingFilesAndBadNames) {
  // An ordinary file that is used below as if it were a folder, which makes the path itself
  // invalid.
  WriteBytes("plain", "x");
  std::filesystem::create_directory("folder.txt");
  std::string detail;
  // A missing file has a number of its own, 53; the other names here fail with 64. The text must
  // carry both the name and the system's reason.
  EXPECT_EQ(ErrorOf([] { OpenForReading("nofile.txt"); }, &detail), 53);
  EXPECT_NE(detail.find("nofile.txt"), std::string::npos) << detail;
  EXPECT_NE(detail.find("No such file"), std::string::npos) << detail;
  EXPECT_EQ(ErrorOf([] { OpenForReading("plain/x.txt"); }), 64);
  EXPECT_EQ(ErrorOf([] { OpenForReading("folder.txt"); }), 64);
  EXPECT_EQ(ErrorOf([] { OpenForReading(""); }), 64);
  // The explicit length keeps the zero byte in the name. Passed on as a C string, the name would
  // end there and mean the file "a".
  EXPECT_EQ(ErrorOf([] { OpenForReading(std::string("a\0b", 3)); }), 64);
  EXPECT_EQ(ErrorOf([] { OpenForReading(std::string(300, 'n')); }), 64);
}

// A named pipe nobody writes would block the open, a device never ends: neither is
// waited on. Should the open block after all, a second opener lets it go on, so the test
// fails rather than hangs.
TEST_F(FilesTest, OpenForReadingTakesOnlyRegularFiles) {
  ASSERT_EQ(::mkfifo("pipe.txt", 0600), 0);
  // The link leads to a device, so the check has to look at what the name reaches and not at the
  // link.
  std::filesystem::create_symlink("/dev/null", "device.txt");
  const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = folder_.File("socket.txt");
  // sun_path is a short fixed array. The strict comparison also leaves room for the terminating
  // zero, which copy does not write but the zeroed structure already holds.
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  socketPath.copy(address.sun_path, socketPath.size());
  // Binding the socket is what creates the socket file in the folder.
  ASSERT_EQ(::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  EXPECT_EQ(ErrorOf([] { OpenForReading("socket.txt"); }), 64);
  ::close(server);
  for (const char* name : {"pipe.txt", "device.txt"}) {
    SCOPED_TRACE(name);
    std::promise<void> opened;
    // The thread waits up to five seconds for the open to return. If it has not, opening the pipe
    // for both reading and writing supplies the missing writer and unblocks it.
    std::thread release([path = folder_.File("pipe.txt"), done = opened.get_future()] {
      if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready) return;
      const int fd = ::open(path.c_str(), O_RDWR);
      if (fd >= 0) ::close(fd);
    });
    std::string detail;
    const int number = ErrorOf([&] { OpenForReading(name); }, &detail);
    // Signalled before the join, so the thread leaves at once and does not sit out its five
    // seconds.
    opened.set_value();
    release.join();
    CloseAllFiles();
    EXPECT_EQ(number, 64);
    EXPECT_NE(detail.find("not a regular file"), std::string::npos) << detail;
  }
}

TEST_F(FilesTest, ReadingAndWritingNeedTheRightOpenFile) {
  // Error 52 means that no file is open, and 54 that the open file goes in the other direction.
  EXPECT_EQ(ErrorOf([] { ReadField(); }), 52);
  EXPECT_EQ(ErrorOf([] { WriteText("x"); }), 52);
  EXPECT_EQ(ErrorOf([] { WriteLineEnd(); }), 52);
  OpenForWriting("out.txt");
  EXPECT_EQ(ErrorOf([] { ReadField(); }), 54);
  // Closing without having written anything still creates an empty out.txt, which the next open
  // can then read.
  CloseAllFiles();
  OpenForReading("out.txt");
  EXPECT_EQ(ErrorOf([] { WriteText("x"); }), 54);
  CloseAllFiles();
  EXPECT_EQ(ErrorOf([] { ReadField(); }), 52);
}

TEST_F(FilesTest, WritingReplacesTheWholeFileOnlyAtTheClose) {
  WriteBytes("out.txt", std::string(5000, 'o'));
  OpenForWriting("out.txt");
  WriteText("ab\tc");
  WriteLineEnd();
  WriteText(std::string(10'000, 'z'));
  // Until the write is complete the old file is untouched.
  EXPECT_EQ(ReadBytes("out.txt"), std::string(5000, 'o'));
  CloseAllFiles();
  // The old content was 5000 bytes of "o" and none of it remains, so the file is replaced and not
  // appended to. A tab is written as it is, and a line end as CR LF.
  EXPECT_EQ(ReadBytes("out.txt"), "ab\tc\r\n" + std::string(10'000, 'z'));
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"out.txt"});
}

TEST_F(FilesTest, NewFileGetsTheUsualModeAndAnOldFileKeepsItsMode) {
  OpenForWriting("new.txt");
  CloseAllFiles();
  struct stat info {};
  ASSERT_EQ(::stat("new.txt", &info), 0);
  // The mask can be read only by setting it, so it is set to zero and put back at once. With a
  // mask of 022, for example, a new file gets 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
  ::chmod("new.txt", 0640);
  OpenForWriting("new.txt");
  CloseAllFiles();
  ASSERT_EQ(::stat("new.txt", &info), 0);
  // The second save must not give the file the mode of a new one: 0640 was set by hand and has to
  // survive the replacement.
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(FilesTest, WritingThroughALinkChangesTheFileItPointsAt) {
  WriteBytes("real.txt", "old");
  std::filesystem::create_symlink("real.txt", "link.txt");
  OpenForWriting("link.txt");
  WriteText("new");
  CloseAllFiles();
  // The link must still be a link; putting the new file in the place of the name itself would have
  // turned it into an ordinary file.
  EXPECT_TRUE(std::filesystem::is_symlink("link.txt"));
  EXPECT_EQ(ReadBytes("real.txt"), "new");
}

TEST_F(FilesTest, ReplacingAFileKeepsItsOwnerAndNeverItsSetIdBits) {
  struct Case {
    mode_t before;
    mode_t after;
  } const cases[] = {{0640, 0640}, {04777, 0777}, {02755, 0755}, {06750, 0750}, {01666, 0666}};
  // Only the superuser can hand the old file to somebody else to begin with.
  const bool root = ::geteuid() == 0;
  constexpr uid_t kNobody = 65534;
  // The read, write and execute bits survive, while the set-user-ID, set-group-ID and sticky bits
  // are dropped: 04777 becomes 0777 and 01666 becomes 0666.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    WriteBytes("theirs.txt", "old");
    if (root) {
      ASSERT_EQ(::chown("theirs.txt", kNobody, kNobody), 0);
    }
    // Set after the owner, because changing the owner can clear the set-ID bits that this case
    // needs at the start.
    ASSERT_EQ(::chmod("theirs.txt", c.before), 0);
    OpenForWriting("theirs.txt");
    WriteText("new");
    CloseAllFiles();
    struct stat info {};
    ASSERT_EQ(::stat("theirs.txt", &info), 0);
    // The wider mask takes in the three special bits, which 0777 would hide.
    EXPECT_EQ(info.st_mode & 07777, c.after);
    if (root) {
      EXPECT_EQ(info.st_uid, kNobody);
      EXPECT_EQ(info.st_gid, kNobody);
    }
    EXPECT_EQ(ReadBytes("theirs.txt"), "new");
  }
}

TEST_F(FilesTest, LinksAreWrittenThroughToTheirEndAndALoopIsABadName) {
  namespace fs = std::filesystem;
  fs::create_directory("sub");
  WriteBytes("sub/real.txt", "old");
  fs::create_symlink("real.txt", "sub/near.txt");     // relative to the link's folder
  fs::create_symlink("sub/near.txt", "chain.txt");    // a link to a link
  fs::create_symlink("missing.txt", "dangling.txt");  // to a file not yet there
  fs::create_symlink("loop2.txt", "loop1.txt");
  fs::create_symlink("loop1.txt", "loop2.txt");
  struct Case {
    const char* name;
    const char* reached;
  } const cases[] = {{"chain.txt", "sub/real.txt"},
                     {"sub/near.txt", "sub/real.txt"},
                     {"dangling.txt", "missing.txt"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenForWriting(c.name);
    // Each link writes its own name, so the second write to sub/real.txt cannot be mistaken for
    // the first.
    WriteText(c.name);
    CloseAllFiles();
    EXPECT_TRUE(fs::is_symlink(c.name));
    EXPECT_EQ(ReadBytes(c.reached), c.name);
  }
  EXPECT_EQ(ErrorOf([] { OpenForWriting("loop1.txt"); }), 64);
  EXPECT_TRUE(fs::is_symlink("loop1.txt"));
  // missing.txt now exists because writing through the dangling link created its target. The
  // refused loop added nothing.
  EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"chain.txt", "dangling.txt", "loop1.txt",
                                                       "loop2.txt", "missing.txt", "sub"}));
}

TEST_F(FilesTest, DiscardedWriteLeavesTheOldFileAndNoTemporary) {
  WriteBytes("out.txt", "old content");
  OpenForWriting("out.txt");
  WriteText("new");
  DiscardOpenFiles();
  EXPECT_EQ(ReadBytes("out.txt"), "old content");
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"out.txt"});
  // There is no old file this time, so a discard must leave no trace of the name at all.
  OpenForWriting("fresh.txt");
  DiscardOpenFiles();
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"out.txt"});
}

TEST_F(FilesTest, FailedWriteIsDiskFullAndKeepsTheOldFile) {
  WriteBytes("out.txt", "old content");
  std::string detail;
  int number = 0;
  {
    // The limit is held for this block only, so the later checks run without it. Opening still
    // works under it because nothing has been written yet.
    FileSizeLimit limit(100);
    OpenForWriting("out.txt");
    // The write and the close share one action, since buffered data may meet the limit in either
    // of them.
    number = ErrorOf(
        [] {
          WriteText(std::string(20'000, 'n'));
          CloseAllFiles();
        },
        &detail);
  }
  EXPECT_EQ(number, 61);
  EXPECT_NE(detail.find("out.txt"), std::string::npos) << detail;
  EXPECT_NE(detail.find("File too large"), std::string::npos) << detail;
  EXPECT_EQ(ReadBytes("out.txt"), "old content");
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"out.txt"});
  // The failed file is closed: nothing is left to write to.
  EXPECT_EQ(ErrorOf([] { WriteText("x"); }), 52);
}

TEST_F(FilesTest, OpenForWritingRefusesNamesThatCannotBeAFile) {
  WriteBytes("plain", "x");
  std::filesystem::create_directory("folder.txt");
  std::string detail;
  EXPECT_EQ(ErrorOf([] { OpenForWriting("plain/x.txt"); }, &detail), 64);
  EXPECT_NE(detail.find("plain/x.txt"), std::string::npos) << detail;
  EXPECT_NE(detail.find("Not a directory"), std::string::npos) << detail;
  // A missing folder is a bad name here, and is not reported as a missing file.
  EXPECT_EQ(ErrorOf([] { OpenForWriting("missing/x.txt"); }), 64);
  EXPECT_EQ(ErrorOf([] { OpenForWriting("folder.txt"); }), 64);
  EXPECT_EQ(ErrorOf([] { OpenForWriting(""); }), 64);
  EXPECT_EQ(ErrorOf([] { OpenForWriting(std::string("a\0b", 3)); }), 64);
  EXPECT_EQ(ErrorOf([] { OpenForWriting(std::string(300, 'n')); }), 64);
  // The refused opens must not leave a temporary behind.
  EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"folder.txt", "plain"}));
}

TEST_F(FilesTest, SavingOverAPipeWritesIntoItAndKeepsIt) {
  ASSERT_EQ(::mkfifo("pipe.txt", 0600), 0);
  // Nobody reads: refused at once, the pipe left as it was.
  EXPECT_EQ(ErrorOf([] { OpenForWriting("pipe.txt"); }), 57);
  // Opening without blocking lets the reader exist before there is a writer. With a reader present
  // the same save is accepted.
  const int reader = ::open("pipe.txt", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  OpenForWriting("pipe.txt");
  WriteText("through");
  CloseAllFiles();
  char got[16] = {};
  // The 7 bytes of "through" arrive without a line end. They wait in the pipe after the writer
  // closes because the reader is still open.
  EXPECT_EQ(::read(reader, got, sizeof got), 7);
  EXPECT_STREQ(got, "through");
  ::close(reader);
  struct stat info {};
  ASSERT_EQ(::lstat("pipe.txt", &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"pipe.txt"});
}

// Signals that end the program wait while a temporary exists, so an interrupted save
// still completes or cleans up; afterwards they are delivered as before.
TEST_F(FilesTest, EndingSignalsWaitOnlyWhileASaveIsOpen) {
  // With no new set given, sigprocmask changes nothing and just reports the current mask.
  const auto blocked = [](int signal) {
    sigset_t now;
    ::sigprocmask(SIG_BLOCK, nullptr, &now);
    return sigismember(&now, signal) == 1;
  };
  // If the signal were already blocked from outside, the checks below would prove nothing, so the
  // test stops here.
  ASSERT_FALSE(blocked(SIGTERM));
  OpenForWriting("out.txt");
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) EXPECT_TRUE(blocked(signal)) << signal;
  WriteText("x");
  CloseAllFiles();
  EXPECT_FALSE(blocked(SIGTERM));
  // A save can end by a close, a discard or a failure, and each of them has to lift the block
  // again.
  OpenForWriting("out.txt");
  DiscardOpenFiles();
  EXPECT_FALSE(blocked(SIGINT));
  {
    FileSizeLimit limit(1);
    OpenForWriting("out.txt");
    EXPECT_EQ(ErrorOf([] {
                WriteText(std::string(10'000, 'n'));
                CloseAllFiles();
              }),
              61);
  }
  EXPECT_FALSE(blocked(SIGHUP));
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"out.txt"});
}

TEST_F(FilesTest, OpeningAnotherFileClosesTheFirst) {
  OpenForWriting("a.txt");
  WriteText("first");
  // Opening b.txt completes a.txt as a close would, so "first" is kept and not discarded.
  OpenForWriting("b.txt");
  WriteText("second");
  CloseAllFiles();
  EXPECT_EQ(ReadBytes("a.txt"), "first");
  EXPECT_EQ(ReadBytes("b.txt"), "second");
}

}  // namespace
}  // namespace grid
