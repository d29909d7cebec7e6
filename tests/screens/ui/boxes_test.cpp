// Message, error and list boxes: geometry, colours, waits and restoring.
#include <string>
#include <vector>

#include "support/ui_fixture.h"
#include "ui/boxes.h"

namespace {

using platform::charKey;
namespace keys = platform::keys;

// Draws message, error and list boxes on a scripted terminal and reads back the characters and
// attributes they leave. Most tests pass wait -1 with save off, which returns at once and leaves
// the box on the page for inspection. The waiting tests instead queue keys first and compare the
// whole page before and after. Two views matter throughout: text and attrRuns read the toolkit's
// page, while presentedRowText reads what last reached the terminal.
class BoxesScreen : public rixtest::UiFixture {};

std::string repeat(int n, char c) { return std::string(static_cast<std::size_t>(n), c); }
const std::string V = "\xBA";

TEST_F(BoxesScreen, MessageBoxLeftStandingReturnsAtOnce) {
  // The pattern gives row r the r-th letter and the attribute 10h + r, so row 10 reads j and row
  // 11 carries 1B. Whatever a box leaves alone stays recognisable by row.
  fillPattern();
  term.press(charKey('x'));
  ui::MessageBox(tk, "Saving..", {.wait = -1, .save = false});
  EXPECT_EQ(term.keysLeft(), 1u);
  EXPECT_EQ(clock.now(), 0);
  // Frame rows 11-15, columns 34-45; text on the middle row after a blank.
  EXPECT_EQ(text(10, 34, 12), repeat(12, 'j'));
  EXPECT_EQ(text(11, 34, 12), "\xC9" + repeat(10, '\xCD') + "\xBB");
  EXPECT_EQ(text(12, 34, 12), V + repeat(10, ' ') + V);
  EXPECT_EQ(text(13, 33, 13), "m" + V + " Saving.. " + V);
  EXPECT_EQ(text(14, 34, 12), V + repeat(10, ' ') + V);
  EXPECT_EQ(text(15, 34, 12), "\xC8" + repeat(10, '\xCD') + "\xBC");
  EXPECT_EQ(attrRuns(13, 34, 12), "70*12");
  // Dark grey shadow left and below, characters kept.
  EXPECT_EQ(attrRuns(11, 32, 2), "1B*2");
  for (int r = 12; r <= 15; ++r) EXPECT_EQ(attrRuns(r, 31, 3), "1" + std::string(1, "0123456789ABCDEF"[r]) + "*1 08*2");
  // The bottom shadow is as wide as the frame but starts two columns further left, at 32-43.
  // Column 31 and columns 44-45 therefore keep the pattern's 20.
  EXPECT_EQ(attrRuns(16, 31, 15), "20*1 08*12 20*2");
  EXPECT_EQ(text(16, 31, 15), repeat(15, 'p'));
}

TEST_F(BoxesScreen, BoxLeftStandingReachesTheTerminalBeforeTheWorkStarts) {
  // The work that follows may end before anything else presents the page.
  ui::MessageBox(tk, "Working...", {.row = 17, .column = 61, .wait = -1, .save = false});
  // The box text sits two rows below the frame's top, so row 17 puts it on 19. Comparing to the
  // end of the row works because presentedRowText drops trailing blanks.
  EXPECT_EQ(presentedRowText(19).substr(60), V + " Working... " + V);
  ui::ListBox(tk, {"", "one", "two"}, {.row = 3, .column = 5, .wait = -1, .save = false});
  EXPECT_EQ(presentedRowText(4).substr(4, 7), V + " one " + V);
}

TEST_F(BoxesScreen, BoxesAskedPastColumn80MoveLeftToFitWhole) {
  struct Case {
    const char* what;
    int column;        // asked for
    int width;         // of the text
    int frameLeft;     // where the frame's left edge lands
  };
  // The frame takes four columns more than the text. 19 characters asked for at 59 would end on
  // column 81, so the frame starts at 58 and ends on 80; 30 characters need 34 columns and start
  // at 47. Column 0 asks for centring.
  const Case cases[] = {
      {"fits as asked", 59, 15, 59},
      {"right edge exactly on column 80", 59, 18, 59},
      {"one past: one to the left", 59, 19, 58},
      {"far past", 70, 30, 47},
      {"centred stays centred", 0, 20, 28},
  };
  for (const Case& c : cases) {
    // These boxes are never taken away, so without clearing, the frame of an earlier case could
    // satisfy or spoil a later check.
    tk.ClearScreen();
    const std::string line(static_cast<std::size_t>(c.width), 'x');
    ui::MessageBox(tk, line, {.row = 10, .column = c.column, .wait = -1, .save = false});
    const int frameRight = c.frameLeft + c.width + 3;
    EXPECT_EQ(text(10, c.frameLeft, 1), "\xC9") << c.what;
    EXPECT_EQ(text(10, frameRight, 1), "\xBB") << c.what;
    EXPECT_EQ(text(12, c.frameLeft, c.width + 4), V + " " + line + " " + V) << c.what;
    EXPECT_LE(frameRight, 80) << c.what;
  }
}

TEST_F(BoxesScreen, MessageBoxAtAGivenPlace) {
  ui::MessageBox(tk, "Hi", {.row = 3, .column = 5, .wait = -1, .save = false});
  EXPECT_EQ(text(3, 5, 6), "\xC9" + repeat(4, '\xCD') + "\xBB");
  EXPECT_EQ(text(5, 5, 6), V + " Hi " + V);
  EXPECT_EQ(text(7, 5, 6), "\xC8" + repeat(4, '\xCD') + "\xBC");
}

TEST_F(BoxesScreen, MessageBoxWaitingForAKeyRestoresEverything) {
  fillPattern();
  const platform::Page before = tk.page();
  term.press(charKey('x'));
  // With default options the box waits for a key, then puts the page back. The restored page has
  // not been presented on return, which is why the terminal can still be asked for the box and its
  // prompt.
  ui::MessageBox(tk, "Done");
  EXPECT_EQ(term.keysLeft(), 0u);
  EXPECT_EQ(tk.LastKey, charKey('x'));
  // What the user saw while it waited:
  EXPECT_EQ(presentedRowText(25), repeat(25, ' ') + "Press any key to continue...");
  EXPECT_EQ(presentedRowText(13).substr(35, 8), V + " Done " + V);
  EXPECT_EQ(tk.page(), before);
}

TEST_F(BoxesScreen, MessageBoxTimedWait) {
  struct Case {
    const char* name;
    std::vector<platform::Key> script;  // after a pause of 5 ticks
    platform::Key lastKey;
    platform::Ticks elapsed;
  };
  // A wait of 4 seconds is 72 ticks, 18 to the second. Any scripted key ends it early, at tick 5,
  // but only Esc is reported in LastKey; the other key leaves None.
  const Case cases[] = {
      {"times out", {}, keys::None, 72},
      {"Esc", {keys::Esc}, keys::Esc, 5},
      {"another key", {charKey('y')}, keys::None, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh rig starts each case with the clock at 0 and no keys left over.
    rixtest::UiRig rig;
    rig.fillPattern();
    const platform::Page before = rig.tk.page();
    if (!c.script.empty()) rig.term.pause(5);
    for (platform::Key k : c.script) rig.term.press(k);
    ui::MessageBox(rig.tk, "Duplicate key", {.wait = 4});
    EXPECT_EQ(rig.tk.LastKey, c.lastKey);
    EXPECT_EQ(rig.clock.now(), c.elapsed);
    EXPECT_EQ(rig.tk.page(), before);
    EXPECT_EQ(rig.presentedRowText(25), std::string(80, 'y'));  // no prompt on a timed wait
  }
}

TEST_F(BoxesScreen, ErrorBoxRingsAndUsesErrorColoursThenDefaultsAgain) {
  for (char display : {'C', 'M'}) {
    SCOPED_TRACE(std::string("display ") + display);
    rixtest::UiRig rig;
    rig.tk.SetDisplayType(display);
    ui::ErrorBox(rig.tk, "Appts full", {.wait = -1, .save = false});
    EXPECT_EQ(rig.term.bellCount(), 1);
    EXPECT_EQ(rig.attrRuns(13, 33, 14), display == 'C' ? "57*14" : "70*14");
    EXPECT_EQ(rig.tk.BoxColours.foreground, 0);
    EXPECT_EQ(rig.tk.BoxColours.background, 7);
    // Drawn over the same cells, a plain message box shows that the error colours lasted for one
    // box only, and the bell count stays at 1.
    ui::MessageBox(rig.tk, "Appts full", {.wait = -1, .save = false});
    EXPECT_EQ(rig.attrRuns(13, 33, 14), "70*14");
    EXPECT_EQ(rig.term.bellCount(), 1);
  }
}

TEST_F(BoxesScreen, ListBoxGeometry) {
  fillPattern();
  // The first item is the title, set into the top frame line. The empty items at the end add no
  // rows, so two lines remain.
  ui::ListBox(tk, {"Title", "one", "three", "", ""}, {.wait = -1, .save = false});
  // Inside 7 wide (longest item + 2), 2 high: frame rows 11-14, columns 36-44.
  EXPECT_EQ(text(11, 36, 9), "\xC9\xCDTitle\xCD\xBB");
  EXPECT_EQ(text(12, 36, 9), V + " one   " + V);
  EXPECT_EQ(text(13, 36, 9), V + " three " + V);
  EXPECT_EQ(text(14, 36, 9), "\xC8" + repeat(7, '\xCD') + "\xBC");
  EXPECT_EQ(text(15, 36, 9), repeat(9, 'o'));
  EXPECT_EQ(attrRuns(11, 36, 9), "70*9");
  EXPECT_EQ(attrRuns(15, 34, 9), "08*9");
}

TEST_F(BoxesScreen, ListBoxWidenedByALineAndWithoutTitle) {
  // An empty title leaves the top line unbroken. The 13 characters of the longest line plus 2
  // blanks make 15 inside.
  ui::ListBox(tk, {"", "a longer line", "b"}, {.row = 4, .column = 10, .wait = -1, .save = false});
  EXPECT_EQ(text(4, 10, 17), "\xC9" + repeat(15, '\xCD') + "\xBB");
  EXPECT_EQ(text(5, 10, 17), V + " a longer line " + V);
  EXPECT_EQ(text(6, 10, 17), V + " b             " + V);
  EXPECT_EQ(text(7, 10, 17), "\xC8" + repeat(15, '\xCD') + "\xBC");
}

TEST_F(BoxesScreen, ListBoxTitleLongerThanItsLines) {
  // Here the title sets the width: its 22 characters plus 2 make 24, and the shorter line is
  // padded to that.
  ui::ListBox(tk, {" ERROR 2 has occurred ", "FILE NOT FOUND"}, {.wait = -1, .save = false});
  // Inside 24 wide, one line: frame rows 12-14, columns 27-52.
  EXPECT_EQ(text(12, 27, 26), "\xC9\xCD ERROR 2 has occurred \xCD\xBB");
  EXPECT_EQ(text(13, 27, 26), V + " FILE NOT FOUND         " + V);
}

}  // namespace
