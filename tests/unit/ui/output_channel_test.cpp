/*
 * Checks what chains of print, tab, lineEnd and formFeed calls leave on four targets: a string,
 * the screen, a file and a printer. The column rules run on the string, where the whole output can
 * be compared at once. The screen tests read back rows, an attribute and the cursor instead. The
 * device tests close the channel before they read the bytes from disk, and they take the result of
 * close as the word on whether the output arrived.
 */
#include "ui/output_channel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <unistd.h>

#include "platform/fake_clock.h"
#include "platform/files.h"
#include "platform/scripted_terminal.h"
#include "support/ui_fixture.h"
#include "support/temp_office.h"

namespace ui {
namespace {

namespace fs = std::filesystem;

// The column rules, on the text target: what a run of calls prints.
TEST(OutputChannel, ColumnRules) {
  // The calls are stored as a function so that each row gets a fresh channel of its own width.
  struct Case {
    const char* name;
    int width;
    std::function<void(OutputChannel&)> calls;
    std::string expected;
    // Columns count from 1, and this is where the next character would go. It can be one past the
    // width: at width 10, tab(50) then "A" fills column 10 and leaves 11, with no line break
    // written yet.
    int columnAfter;
  };
  // A full line breaks only when something more is put after it, so ten characters at width 10
  // followed by lineEnd give one "\n", not two. For tab(8) and "ABCDE" at width 10, seven blanks
  // are written, "ABC" takes columns 8 to 10, and "DE" starts the next line and leaves column 3.
  const Case cases[] = {
      {"text from column 1", 80, [](OutputChannel& o) { o.print("ABC"); }, "ABC", 4},
      {"tab ahead pads with blanks", 80, [](OutputChannel& o) { o.print("AB").tab(6).print("X"); }, "AB   X", 7},
      {"tab to the column it is at writes nothing", 80, [](OutputChannel& o) { o.print("ABCDE").tab(6).print("X"); },
       "ABCDEX", 7},
      {"tab to a passed column goes to that column of the next line", 80,
       [](OutputChannel& o) { o.print("ABCDEFG").tab(3).print("X"); }, "ABCDEFG\n  X", 4},
      {"tab to column 1 after text starts a new line", 80, [](OutputChannel& o) { o.print("A").tab(1).print("B"); },
       "A\nB", 2},
      {"tab 0 and negative count as column 1", 80, [](OutputChannel& o) { o.tab(0).print("A").tab(-5).print("B"); },
       "A\nB", 2},
      {"tab past the width counts as the last column", 10, [](OutputChannel& o) { o.tab(50).print("A"); },
       "         A", 11},
      {"a text longer than the line continues on the next", 10,
       [](OutputChannel& o) { o.print("0123456789ABCDE"); }, "0123456789\nABCDE", 6},
      {"a text that does not fit the rest of the line breaks at the width", 10,
       [](OutputChannel& o) { o.tab(8).print("ABCDE"); }, "       ABC\nDE", 3},
      {"a line filled exactly and ended is one line", 10, [](OutputChannel& o) { o.print("0123456789").lineEnd(); },
       "0123456789\n", 1},
      {"a filled line then a tab goes to the next line", 10, [](OutputChannel& o) { o.print("0123456789").tab(4).print("X"); },
       "0123456789\n   X", 5},
      {"two hundred characters at 132 take two lines", 132,
       [](OutputChannel& o) { o.print(std::string(200, 'x')).lineEnd(); },
       std::string(132, 'x') + "\n" + std::string(68, 'x') + "\n", 1},
      {"line ends repeat", 80, [](OutputChannel& o) { o.print("A").lineEnd(3).print("B"); }, "A\n\n\nB", 2},
      {"a form feed after an unfinished line ends it first", 80, [](OutputChannel& o) { o.print("A").formFeed().print("B"); },
       "A\n\fB", 2},
      {"a form feed after a line end adds none", 80, [](OutputChannel& o) { o.print("A").lineEnd().formFeed(); },
       "A\n\f", 1},
      {"tab after a form feed counts from column 1", 80, [](OutputChannel& o) { o.print("ABC").formFeed().tab(3).print("X"); },
       "ABC\n\f  X", 4},
      {"graphics pass as CP437 bytes", 80, [](OutputChannel& o) { o.tab(3).print(std::string(3, '\xC4')); },
       "  \xC4\xC4\xC4", 6},
  };
  for (const Case& c : cases) {
    // The channel writes into this string, so it is declared first and outlives the channel.
    std::string out;
    OutputChannel channel = OutputChannel::toText(out, c.width);
    c.calls(channel);
    // Read before close, so it shows the column the calls themselves left.
    EXPECT_EQ(channel.column(), c.columnAfter) << c.name;
    EXPECT_TRUE(channel.close()) << c.name;
    EXPECT_EQ(out, c.expected) << c.name;
  }
}

// Zero and positive numbers have a blank where a negative one has its minus sign, and a blank
// follows the digits in both cases.
TEST(OutputChannel, PrintedNumbers) {
  EXPECT_EQ(printedNumber(0), " 0 ");
  EXPECT_EQ(printedNumber(42), " 42 ");
  EXPECT_EQ(printedNumber(-7), "-7 ");
}

// Closing adds no line end of its own: the unfinished line "A" stays as it is. A second close is
// allowed and still reports success.
TEST(OutputChannel, WritesAfterCloseAreDropped) {
  std::string out;
  OutputChannel channel = OutputChannel::toText(out);
  channel.print("A");
  EXPECT_TRUE(channel.close());
  channel.print("B").lineEnd().formFeed();
  EXPECT_FALSE(channel.isOpen());
  EXPECT_TRUE(channel.close());
  EXPECT_EQ(out, "A");
}

// An empty fixture that gives the screen tests their own group name; tk and the helpers that read
// the screen come from the base.
class ScreenChannel : public rixtest::UiFixture {};

TEST_F(ScreenChannel, WritesAtTheCursorInNormalColoursAndFollowsIt) {
  tk.NormalColours = {14, 1};
  // The start column 2 does not shift the tab: tab(14) means screen column 14, so 13 blanks stand
  // before "SMITH". The line end goes to column 1 of row 7, and "X" there leaves the cursor at
  // column 2.
  tk.SetCursor(6, 2);
  OutputChannel out = OutputChannel::toScreen(tk);
  out.tab(14).print("SMITH").lineEnd().print("X");
  EXPECT_EQ(rowText(6), "             SMITH");
  EXPECT_EQ(attr(6, 14), MakeAttribute(14, 1));
  EXPECT_EQ(rowText(7), "X");
  EXPECT_EQ(tk.cursor().row, 7);
  EXPECT_EQ(tk.cursor().column, 2);
}

TEST_F(ScreenChannel, ScrollsTheAreaAndKeepsTheRowsOutsideIt) {
  tk.PutText("STATUS", 25, 1, 0x4E);
  tk.PutText("TITLE", 1, 1, 0x1F);
  tk.SetCursor(3, 1);
  // The area is rows 2 to 4 and writing starts in its second row. "one" and "two" fill rows 3 and
  // 4, then the next two line ends each scroll by a row, so "one" is pushed out and "four" lands
  // on row 4.
  OutputChannel out = OutputChannel::toScreen(tk, {2, 4});
  out.print("one").lineEnd().print("two").lineEnd().print("three").lineEnd().print("four");
  EXPECT_EQ(rowText(1), "TITLE");
  EXPECT_EQ(rowText(2), "two");
  EXPECT_EQ(rowText(3), "three");
  EXPECT_EQ(rowText(4), "four");
  EXPECT_EQ(rowText(25), "STATUS");
  EXPECT_EQ(tk.cursor().row, 4);
}

TEST_F(ScreenChannel, AFullRowContinuesOnTheNextAndAFormFeedClearsTheArea) {
  // Six columns are left from 75 to 80, so "ABCDEF" fits there and "GH" goes on at the start of
  // row 11.
  tk.SetCursor(10, 75);
  OutputChannel out = OutputChannel::toScreen(tk);
  out.print("ABCDEFGH");
  EXPECT_EQ(text(10, 75, 6), "ABCDEF");
  EXPECT_EQ(rowText(11), "GH");
  // No area was given here, so the form feed clears rows 10 and 11 too, and writing starts again
  // at row 1.
  out.formFeed().print("top");
  EXPECT_EQ(rowText(1), "top");
  EXPECT_EQ(rowText(10), "");
  EXPECT_EQ(rowText(11), "");
}

// Printer and file get UTF-8 with the box characters mapped, LF line ends
// and form feeds.
TEST(OutputChannelDevices, FileAndPrinterGetUtf8) {
  const rixtest::TempOffice office;
  const fs::path& dir = office.dir;
  // The bytes C4, C9, CD and BB turn into U+2500, U+2554, U+2550 and U+2557. The "\n" before "\f"
  // comes from the form feed, which ends the unfinished line "name" first.
  const std::string expected = "  \u2500\u2500 \u2554\u2550\u2557\nname\n\f";
  // Both devices get the same calls, so one expected text serves for both.
  const auto write = [](OutputChannel& o) {
    o.tab(3).print("\xC4\xC4 \xC9\xCD\xBB").lineEnd().print("name").formFeed();
  };

  OutputChannel file = OutputChannel::toFile(dir / "LIST.TXT");
  write(file);
  ASSERT_TRUE(file.close());

  // The variable names a plain file here, which lets the test read what the printer received; a
  // value starting with "|" is a command instead.
  platform::Environment env({{"RIX_LPT1", (dir / "LPT1.PRN").string()}, {"PATH", "/usr/bin:/bin"}});
  platform::Printer printer(env, dir);
  OutputChannel lpt = OutputChannel::toPrinter(printer);
  ASSERT_FALSE(lpt.failed());
  write(lpt);
  ASSERT_TRUE(lpt.close());

  for (const char* name : {"LIST.TXT", "LPT1.PRN"}) {
    const platform::ReadResult got = platform::readWholeFile(dir / name);
    ASSERT_TRUE(got.ok()) << name;
    EXPECT_EQ(got.bytes, expected) << name;
  }
  // A file is replaced, not appended to.
  OutputChannel again = OutputChannel::toFile(dir / "LIST.TXT");
  again.print("x");
  ASSERT_TRUE(again.close());
  EXPECT_EQ(platform::readWholeFile(dir / "LIST.TXT").bytes, "x");
}

TEST(OutputChannelDevices, FailuresAreReported) {
  const rixtest::TempOffice office;
  const fs::path& dir = office.dir;
  // A folder where the file should go: the file cannot be written.
  fs::create_directories(dir / "LIST.TXT");
  // Nothing is asserted about opening or printing: the failure has to show at close, and failed()
  // and error() must still tell of it afterwards.
  OutputChannel file = OutputChannel::toFile(dir / "LIST.TXT");
  file.print("x");
  EXPECT_FALSE(file.close());
  EXPECT_TRUE(file.failed());
  EXPECT_NE(file.error(), 0);

  // A command that fails: the job did not arrive.
  platform::Environment env({{"RIX_LPT1", "|false"}, {"PATH", "/usr/bin:/bin"}});
  // The command false reads nothing and exits with a non-zero status, so the result is checked at
  // close, after the job has been handed over.
  platform::Printer printer(env, dir);
  OutputChannel lpt = OutputChannel::toPrinter(printer);
  lpt.print("x").formFeed();
  EXPECT_FALSE(lpt.close());
  EXPECT_TRUE(lpt.failed());
}

}  // namespace
}  // namespace ui
