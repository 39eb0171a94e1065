/*
 * Checks how a typed line becomes an answer, first the field rules of LineAnswer alone and then
 * ReadLine, which prompts with "? ", echoes and edits the keys, and returns the first field of the
 * line. Most ReadLine tests compare the answer with the echo, because the screen shows the whole
 * line while the answer may be shorter. The encoding decides what one character is for the limit,
 * the echo and a deletion.
 */
#include "common/platform/line_input.hpp"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/scripted_keyboard.hpp"

namespace grid {
namespace {

TEST(LineAnswerTest, TakesTheFirstFieldOfTheLine) {
  struct Case {
    const char* line;
    const char* answer;
  } const cases[] = {
      {" \"a,b\",c", "a,b"},
      {"x, y", "x"},
      {"  abc", "abc"},
      {"\t abc  ", "abc  "},
      {"\"abc", "abc"},
      {"\"\"", ""},
      {"", ""},
      {"ab,cd", "ab"},
      {"a\"b,c", "a\"b"},
      {",abc", ""},
      {"  \"q\" rest", "q"},
  };
  // Blanks and tabs before the field are skipped, blanks after unquoted text are kept. A quote
  // opens a quoted field only as the first character of the field, so in "a\"b,c" it is plain
  // text. Whatever follows the closing quote is ignored.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(LineAnswer(c.line), c.answer);
  }
}

struct Typed {
  std::string result;
  std::string row1;
  int cursorRow;
  int cursorColumn;
};

// Starts from a new screen, so the prompt fills columns 1 and 2 and the cursor ends at column 3
// plus the number of characters echoed.
Typed TypeLine(ScriptedKeyboard& keyboard, int columns = 80) {
  TextScreen screen(25, columns);
  Typed typed;
  typed.result = ReadLine(screen, keyboard);
  typed.row1 = screen.RowTrimmed(1);
  typed.cursorRow = screen.cursorRow();
  typed.cursorColumn = screen.cursorColumn();
  return typed;
}

TEST(ReadLineTest, EchoesEditsAndStopsAfterTheTypedText) {
  // Some keys are written as two adjacent literals because a hex escape would swallow a following
  // "b" or "c" as another digit.
  struct Case {
    const char* name;
    std::string keys;
    const char* result;
    const char* row1;
    int cursorColumn;
  } const cases[] = {
      {"plain", "abc\r", "abc", "? abc", 6},
      {"quoted with a comma", " \"a,b\",c\r", "a,b", "?  \"a,b\",c", 11},
      {"comma and blank", "x, y\r", "x", "? x, y", 7},
      {"backspace", "abx\bc\r", "abc", "? abc", 6},
      {"delete key",
       "abx\x7f"
       "c\r",
       "abc", "? abc", 6},
      {"backspace on an empty line", "\b\ba\r", "a", "? a", 4},
      {"escape clears the line", "xyz\x1bok\r", "ok", "? ok", 5},
      {"escape then nothing", "xyz\x1b\r", "", "?", 3},
      {"control characters ignored",
       "a\x01\x02"
       "b\r",
       "ab", "? ab", 5},
      {"tab counts as a leading blank", "\tab\r", "ab", "?  ab", 6},
      {"empty line", "\r", "", "?", 3},
  };
  // For " \"a,b\",c" the echo has 8 characters, so the cursor ends at column 11 although the
  // answer is just "a,b". A tab is echoed as one blank, and deleting on an empty line leaves the
  // prompt alone.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedKeyboard keyboard(c.keys);
    const Typed typed = TypeLine(keyboard);
    EXPECT_EQ(typed.result, c.result);
    EXPECT_EQ(typed.row1, c.row1);
    // No line end after Enter: the cursor stays right after the echoed text.
    EXPECT_EQ(typed.cursorRow, 1);
    EXPECT_EQ(typed.cursorColumn, c.cursorColumn);
  }
}

TEST(ReadLineTest, LeftArrowDeletesAndOtherKeysWithoutACharacterAreIgnored) {
  ScriptedKeyboard keyboard;
  keyboard.Type("abx");
  // The left arrow removes the "x" as a backspace would; the two arrows after it do nothing.
  keyboard.Press(kKeyLeft);
  keyboard.Press(kKeyUp);
  keyboard.Press(kKeyRight);
  keyboard.Type("c\r");
  const Typed typed = TypeLine(keyboard);
  EXPECT_EQ(typed.result, "abc");
  EXPECT_EQ(typed.row1, "? abc");
}

TEST(ReadLineTest, AcceptsAtMost255Characters) {
  ScriptedKeyboard keyboard(std::string(300, 'k') + "\r");
  const Typed typed = TypeLine(keyboard);
  // The 45 keys beyond the limit are dropped, but Enter is still accepted on the full line.
  EXPECT_EQ(typed.result, std::string(255, 'k'));
}

TEST(ReadLineTest, BackspaceFollowsTheEchoBackAcrossAWrappedRow) {
  // "? " and 38 characters fill the 40-column row; the echo wrapped to row 2.
  ScriptedKeyboard keyboard(std::string(38, 'w') + "\b\r");
  TextScreen screen(25, 40);
  EXPECT_EQ(ReadLine(screen, keyboard), std::string(37, 'w'));
  // The deleted character is blanked in the last cell of row 1, and the cursor returns to that
  // cell from row 2.
  EXPECT_EQ(screen.Row(1), "? " + std::string(37, 'w') + " ");
  EXPECT_EQ(screen.cursorRow(), 1);
  EXPECT_EQ(screen.cursorColumn(), 40);
}

TEST(ReadLineTest, KeysRunningOutEndTheInput) {
  ScriptedKeyboard keyboard("abc");
  TextScreen screen(25, 80);
  EXPECT_THROW(ReadLine(screen, keyboard), InputEnded);
}

// The encoding the line input uses for one test, whatever the locale says.
class EncodingForTest {
 public:
  explicit EncodingForTest(LineEncoding encoding) : saved_(CurrentLineEncoding()) {
    SetLineEncoding(encoding);
  }
  // Runs on every way out of the scope, so a failed assertion cannot leave the encoding changed
  // for later tests.
  ~EncodingForTest() { SetLineEncoding(saved_); }

 private:
  LineEncoding saved_;
};

TEST(ReadLineTest, InUtf8ACharacterIsOneCellAndOneDeletion) {
  const std::string e = "\xc3\xa9";         // é, two bytes
  const std::string euro = "\xe2\x82\xac";  // €, three bytes
  struct Case {
    const char* name;
    LineEncoding encoding;
    std::string keys;
    std::string result;
    int cursorColumn;
  } const cases[] = {
      {"two-byte characters", LineEncoding::kUtf8, e + "t" + e + "\r", e + "t" + e, 6},
      {"a three-byte character", LineEncoding::kUtf8, "a" + euro + "\r", "a" + euro, 5},
      {"backspace deletes the whole character", LineEncoding::kUtf8,
       "a" + e + "\x7f" + euro + "\bx\r", "ax", 5},
      {"escape clears them all", LineEncoding::kUtf8, e + euro + "\x1bok\r", "ok", 5},
      {"bytes that start no character are dropped", LineEncoding::kUtf8,
       "a\x80\xff" + std::string("\xc3") + "b\r", "ab", 5},
      {"a cut character gives way to the next key", LineEncoding::kUtf8, "\xe2\x82\r", "", 3},
      {"one byte a character otherwise", LineEncoding::kBytes, e + "\x7f\r", "\xc3", 4},
  };
  // A deletion takes back a whole character: the backspace case ends as "ax" with the cursor at 3
  // + 2 = 5. With one byte a character, the same two-byte letter loses just its second byte. An
  // unfinished character is dropped, and the key that cut it short still counts, be it "b" or
  // Enter.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EncodingForTest encoding(c.encoding);
    ScriptedKeyboard keyboard(c.keys);
    TextScreen screen(25, 80);
    EXPECT_EQ(ReadLine(screen, keyboard), c.result);
    EXPECT_EQ(screen.cursorColumn(), c.cursorColumn);
    EXPECT_TRUE(keyboard.empty());
  }
  EncodingForTest utf8(LineEncoding::kUtf8);
  ScriptedKeyboard keyboard(e + "x\r");
  TextScreen screen(25, 80);
  ReadLine(screen, keyboard);
  // One cell holds both bytes of the character, so the "x" follows in the very next column.
  EXPECT_EQ(screen.CellText(1, 3), e);
  EXPECT_EQ(screen.CellText(1, 4), "x");
}

TEST(ReadLineTest, InUtf8TheLimitCountsCharacters) {
  EncodingForTest utf8(LineEncoding::kUtf8);
  std::string keys;
  for (int i = 0; i < 300; ++i) keys += "\xc3\xa9";
  ScriptedKeyboard keyboard(keys + "\r");
  TextScreen screen(25, 80);
  const std::string answer = ReadLine(screen, keyboard);
  // 255 characters of two bytes each make 510 bytes, so the limit does not cut a character in
  // half.
  EXPECT_EQ(answer.size(), 510u);
  EXPECT_EQ(CharacterCount(answer), 255u);
}

}  // namespace
}  // namespace grid
