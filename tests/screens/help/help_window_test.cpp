// The help window F1 opens over any screen: its layout, paging, closing,
// and the error box for every way the help files can fail.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "help/help_index_writer.h"
#include "help/help_viewer.h"
#include "platform/fake_clock.h"
#include "platform/scripted_terminal.h"
#include "ui/toolkit.h"
#include "unit/help/help_office.h"

namespace {

namespace keys = platform::keys;
using platform::Page;

// Keeps the page as presented at every key read, so a test sees each
// state of the window, not only the screen left behind.
class RecordingTerminal : public platform::ScriptedTerminal {
 public:
  using ScriptedTerminal::ScriptedTerminal;
  std::optional<platform::Key> readKey(std::optional<platform::Ticks> deadline) override {
    pages.push_back(lastPresented());
    return ScriptedTerminal::readKey(deadline);
  }
  std::vector<Page> pages;
};

std::string rowOf(const Page& page, int row, int column = 1, int length = 80) {
  std::string out;
  for (int c = column; c < column + length; ++c) out.push_back(static_cast<char>(page[platform::cellIndex(row, c)].ch));
  return out;
}
std::string trimmed(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

std::string topicOfLines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

class HelpWindow : public ::testing::Test {
 protected:
  HelpWindow() {
    tk.InitScreenAndKeys();
    for (int r = 1; r <= 25; ++r) tk.PutText(std::string(80, static_cast<char>('a' + r - 1)), r, 1, 0x1F);
    tk.SetCursor(7, 9);
    tk.ShowCursor(true);
  }
  void show() { help::ShowHelp(tk, office.dir); }
  // The first line shown on the window's first row, in each recorded page.
  std::vector<std::string> topLines() const {
    std::vector<std::string> tops;
    for (const Page& p : term.pages) tops.push_back(trimmed(rowOf(p, 5, 5, 70)));
    return tops;
  }

  helptest::HelpOffice office;
  platform::FakeClock clock;
  RecordingTerminal term{clock};
  ui::Toolkit tk{term, clock};
};

TEST_F(HelpWindow, LayoutAndRestore) {
  office.installHelp(".context MENU4-1\r\n" + std::string(80, 'x') + "\r\n\r\nafter the blank\r\n.context NEXT\r\nnot this\r\n");
  const Page before = tk.page();
  tk.HelpTopic = "MENU4-1";
  tk.HelpSubject = "CONFIGURATION";
  term.press(keys::Esc);
  show();

  ASSERT_EQ(term.pages.size(), 1u);
  const Page& p = term.pages[0];
  EXPECT_EQ(rowOf(p, 4, 3, 76),
            "\xD5[HELP for CONFIGURATION - <Esc> to continue]" + std::string(30, '\xCD') + "\xB8");
  EXPECT_EQ(rowOf(p, 25, 3, 76), "\xD4" + std::string(74, '\xCD') + "\xBE");
  EXPECT_EQ(rowOf(p, 12, 3, 76), "\xB3" + std::string(74, ' ') + "\xB3");
  EXPECT_EQ(rowOf(p, 5, 4, 74), " " + std::string(70, 'x') + "   ");
  EXPECT_EQ(trimmed(rowOf(p, 6, 4, 74)), "");
  EXPECT_EQ(trimmed(rowOf(p, 7, 4, 74)), " after the blank");
  EXPECT_EQ(trimmed(rowOf(p, 8, 4, 74)), "");
  // Cells outside the saved area are untouched.
  EXPECT_EQ(rowOf(p, 3, 1, 80), std::string(80, 'c'));
  EXPECT_EQ(rowOf(p, 12, 1, 2) + rowOf(p, 12, 79, 2), "llll");
  // Colours: frame yellow on red, title white on red, inside black on grey.
  EXPECT_EQ(p[platform::cellIndex(4, 3)].attr, 0x4E);
  EXPECT_EQ(p[platform::cellIndex(4, 5)].attr, 0x4F);
  EXPECT_EQ(p[platform::cellIndex(4, 30)].attr, 0x4F);
  EXPECT_EQ(p[platform::cellIndex(4, 60)].attr, 0x4E);
  EXPECT_EQ(p[platform::cellIndex(25, 78)].attr, 0x4E);
  for (int r = 5; r <= 24; ++r)
    for (int c = 4; c <= 77; ++c) ASSERT_EQ(p[platform::cellIndex(r, c)].attr, 0x70) << r << "," << c;

  EXPECT_EQ(tk.page(), before);
  EXPECT_EQ(tk.cursor().row, 7);
  EXPECT_EQ(tk.cursor().column, 9);
  EXPECT_TRUE(tk.cursor().visible);
  EXPECT_TRUE(tk.LastKey.empty());
  EXPECT_TRUE(term.sounds().empty());
}

TEST_F(HelpWindow, MonochromeColours) {
  office.installHelp(".context A\r\ntext\r\n");
  tk.SetDisplayType('M');
  tk.HelpTopic = "A";
  show();
  const Page& p = term.pages.at(0);
  EXPECT_EQ(p[platform::cellIndex(4, 3)].attr, 0x0F);
  EXPECT_EQ(p[platform::cellIndex(12, 20)].attr, 0x70);
}

TEST_F(HelpWindow, GrowsFromTheCentre) {
  office.installHelp(".context A\r\ntext\r\n");
  tk.HelpTopic = "A";
  show();
  // The box took steps of 300 retrace periods each; the window then waited.
  EXPECT_GT(clock.now(), 0);
  EXPECT_GT(term.presentCount(), 5);
}

TEST_F(HelpWindow, PagingATopicOf25Lines) {
  office.installHelp(".context LONG\r\n" + topicOfLines(25) + ".context OTHER\r\nx\r\n");
  tk.HelpTopic = "long";  // small letters find the capital key
  term.press({keys::PgDn, keys::PgDn, keys::CtrlHome, keys::Up, keys::F1, keys::CtrlEnd, keys::Down, keys::Esc});
  show();
  EXPECT_EQ(topLines(), (std::vector<std::string>{"line 1", "line 6", "line 6", "line 1", "line 1", "line 1",
                                                  "line 6", "line 6"}));
  // The last page ends with line 25 on row 24.
  EXPECT_EQ(trimmed(rowOf(term.pages[1], 24, 5, 70)), "line 25");
  EXPECT_TRUE(term.sounds().empty());
  EXPECT_EQ(term.keysLeft(), 0u);
}

TEST_F(HelpWindow, ShortTopicLeavesRowsBlank) {
  office.installHelp(".context S\r\n" + topicOfLines(3));
  tk.HelpTopic = "S";
  term.press({keys::PgDn, keys::Esc});
  show();
  for (const Page& p : term.pages) {
    EXPECT_EQ(trimmed(rowOf(p, 7, 5, 70)), "line 3");
    for (int r = 8; r <= 24; ++r) EXPECT_EQ(trimmed(rowOf(p, r, 4, 74)), "") << r;
  }
}

// Every failure is an error box of 3 seconds over the unchanged screen.
TEST_F(HelpWindow, ErrorBoxes) {
  const std::string good = ".context A\r\ntext\r\n.context EMPTY\r\n.context B\r\nb\r\n";
  const std::string index = help::buildHelpIndex({{"A", 1}, {"EMPTY", 19}, {"B", 34}});
  std::string loop = index;  // the root's first child is the root itself
  loop.replace(16 + 4, 4, std::string("\x10\0\0\0", 4));
  std::string tooMany = index;
  tooMany.replace(16 + 8, 2, std::string("\x29\0", 2));
  std::string outside = index;
  outside.replace(4, 4, std::string("\x00\x10\0\0", 4));
  struct Case {
    const char* what;
    const char* text;   // RIX.HLP, or nullptr for none
    std::string btr;    // RIX.BTR; "-" for none
    std::string topic;
    std::string box;
  };
  const std::vector<Case> cases = {
      {"no text file", nullptr, index, "A", "HELP error -No Help text file"},
      {"no text file, no topic", nullptr, "-", "", "HELP error -No Help text file"},
      {"no index file", good.c_str(), "-", "A", "HELP error -No Help index file"},
      {"empty topic", good.c_str(), index, "", "HELP error -No search key"},
      {"key not found", good.c_str(), index, "menu9-9", "HELP error -Search key:menu9-9 not found"},
      {"topic with no lines", good.c_str(), index, "EMPTY", "HELP error - 6"},
      {"value past the end of the text", ".context A\r\n", index, "B", "HELP error - 6"},
      {"empty index", good.c_str(), "", "A", "HELP error - 5"},
      {"truncated header", good.c_str(), index.substr(0, 10), "A", "HELP error - 5"},
      {"truncated node", good.c_str(), index.substr(0, 100), "A", "HELP error - 4"},
      {"count over 2N", good.c_str(), tooMany, "A", "HELP error - 4"},
      {"root outside the file", good.c_str(), outside, "A", "HELP error - 4"},
      {"loop between nodes", good.c_str(), loop, "0", "HELP error -Search key:0 not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(office.path("RIX.HLP"));
    std::filesystem::remove(office.path("RIX.BTR"));
    if (c.text) office.write("RIX.HLP", c.text);
    if (c.btr != "-") office.write("RIX.BTR", c.btr);
    term.pages.clear();
    term.clearSounds();
    const Page before = tk.page();
    const platform::Ticks start = clock.now();
    tk.HelpTopic = c.topic;
    tk.LastKey = keys::Enter;
    show();

    ASSERT_EQ(term.pages.size(), 1u);
    const int column = 39 - static_cast<int>(c.box.size() + 2) / 2;
    EXPECT_EQ(rowOf(term.pages[0], 13, column + 2, static_cast<int>(c.box.size())), c.box);
    EXPECT_EQ(term.bellCount(), 1);
    EXPECT_EQ(clock.now() - start, 3 * 18);
    EXPECT_EQ(tk.page(), before);
    EXPECT_TRUE(tk.LastKey.empty());
  }
}

// A FIFO (or any other non-file) under a help file's name is refused at
// once: the error box shows and F1 does not wait on the pipe.
TEST_F(HelpWindow, AFifoUnderAHelpFileNameIsAnErrorNotAHang) {
  office.installHelp(".context A\r\ntext\r\n");
  struct Case {
    const char* fifo;
    std::string box;
  };
  for (const Case& c : {Case{"RIX.BTR", "HELP error - 5"}, Case{"RIX.HLP", "HELP error - 7"}}) {
    SCOPED_TRACE(c.fifo);
    office.installHelp(".context A\r\ntext\r\n");
    std::filesystem::remove(office.path(c.fifo));
    ASSERT_EQ(::mkfifo(office.path(c.fifo).c_str(), 0600), 0);
    term.pages.clear();
    tk.HelpTopic = "A";
    show();
    ASSERT_EQ(term.pages.size(), 1u);
    const int column = 39 - static_cast<int>(c.box.size() + 2) / 2;
    EXPECT_EQ(rowOf(term.pages[0], 13, column + 2, static_cast<int>(c.box.size())), c.box);
    std::filesystem::remove(office.path(c.fifo));
  }
}

TEST_F(HelpWindow, KeyClosesTheErrorBoxEarly) {
  tk.HelpTopic = "A";
  term.press(platform::charKey('x'));
  show();
  EXPECT_EQ(clock.now(), 0);
  EXPECT_TRUE(tk.LastKey.empty());
}

// F1 through the key reader opens the window; the reader then goes on
// waiting and returns the next key.
TEST_F(HelpWindow, HookOnF1) {
  office.installHelp(".context STARTUP\r\nWelcome\r\n");
  tk.helpHook = help::makeHelpHook(tk, office.dir);
  term.press({keys::F1, keys::Esc, platform::charKey('y')});
  EXPECT_EQ(tk.ReadKey(), platform::charKey('y'));
  EXPECT_EQ(trimmed(rowOf(term.pages.at(1), 5, 5, 70)), "Welcome");
  EXPECT_EQ(rowOf(tk.page(), 5, 1, 80), std::string(80, 'e'));
}

}  // namespace
