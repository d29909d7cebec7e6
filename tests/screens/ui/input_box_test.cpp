// The input box: geometry of prompt, ruler and field, and its key rules.
#include <string>
#include <vector>

#include "support/ui_fixture.h"
#include "ui/input_box.h"

namespace {

using platform::charKey;
using platform::Key;
namespace keys = platform::keys;

class InputBoxScreen : public rixtest::UiFixture {};

std::string repeat(int n, char c) { return std::string(static_cast<std::size_t>(n), c); }
// The double vertical line of code page 437, which forms both sides of the box.
const std::string V = "\xBA";

// Row 0 and column 0 ask for a centred box. The field of 10 plus a blank on either side makes the
// inside 12 wide.
TEST_F(InputBoxScreen, PromptRulerAndField) {
  term.type("Bob");
  term.press(keys::Enter);
  const std::string result = ui::InputBox(tk, "Name?", 0, 0, 3, 10, "", repeat(10, ' '), false);
  EXPECT_EQ(result, "Bob       ");
  EXPECT_EQ(tk.LastKey, keys::Enter);
  // Inside 12 wide, 3 high: frame rows 11-15, columns 33-46.
  EXPECT_EQ(text(11, 33, 14), "\xC9\xCD\xCD\xCDName?\xCD\xCD\xCD\xCD\xBB");
  EXPECT_EQ(text(13, 33, 14), V + " Bob        " + V);
  // The ruler shows the shortest answer accepted: three double cells for the minimum of 3, then
  // seven single ones up to the length of 10.
  EXPECT_EQ(text(14, 33, 14), V + " " + repeat(3, '\xCD') + repeat(7, '\xC4') + " " + V);
  EXPECT_EQ(text(15, 33, 14), "\xC8" + repeat(12, '\xCD') + "\xBC");
  EXPECT_EQ(attrRuns(11, 33, 14), "70*14");
  EXPECT_EQ(attrRuns(14, 33, 14), "70*14");
  // The shadow lies one row below the frame and starts two columns to its left, at 31.
  EXPECT_EQ(attrRuns(16, 31, 14), "08*14");
}

// The prompt of 20 characters plus 2 makes the inside 22 wide, more than the field of 8 needs. The
// spare 22 - 8 = 14 columns are split, seven on each side of the field.
TEST_F(InputBoxScreen, LongPromptWidensTheBoxAndCentresTheField) {
  term.type("ab.txt");
  term.press(keys::F10);
  const std::string result =
      ui::InputBox(tk, "Enter the file name:", 0, 0, 3, 8, "", repeat(8, ' '), false);
  EXPECT_EQ(result, "ab.txt  ");
  EXPECT_EQ(tk.LastKey, keys::F10);
  // Inside 22 wide: frame columns 28-51; field and ruler from column 36.
  EXPECT_EQ(text(11, 28, 24), "\xC9\xCD" "Enter the file name:\xCD\xBB");
  EXPECT_EQ(text(13, 28, 24), V + repeat(7, ' ') + "ab.txt  " + repeat(7, ' ') + V);
  EXPECT_EQ(text(14, 28, 24), V + repeat(7, ' ') + repeat(3, '\xCD') + repeat(5, '\xC4') + repeat(7, ' ') + V);
}

// Row 2 and column 4 are the top left corner of the frame itself. With a minimum of 0 the ruler
// has no double cells.
TEST_F(InputBoxScreen, AtAGivenPlace) {
  term.press(keys::Esc);
  ui::InputBox(tk, "Code", 2, 4, 0, 4, "", "ABCD", false);
  EXPECT_EQ(text(2, 4, 8), "\xC9\xCD" "Code\xCD\xBB");
  EXPECT_EQ(text(4, 4, 8), V + " ABCD " + V);
  EXPECT_EQ(text(5, 4, 8), V + " " + repeat(4, '\xC4') + " " + V);
}

// The field of 20 makes a frame 24 wide, which from column 59 would end at 82. The box is moved
// left to column 57 and ends at 80. The prompt leaves 22 - 13 = 9 cells of line, four before it
// and five after.
TEST_F(InputBoxScreen, AskedAtColumn59ItStaysWholeInside80Columns) {
  // The find-client box of a booking with no client chosen.
  term.press(keys::Esc);
  ui::InputBox(tk, " Client Name ", 10, 59, 0, 20, "", "", false);
  EXPECT_EQ(text(10, 57, 24), "\xC9" + repeat(4, '\xCD') + " Client Name " + repeat(5, '\xCD') + "\xBB");
  EXPECT_EQ(text(12, 57, 24), V + " " + repeat(20, ' ') + " " + V);
  EXPECT_EQ(text(13, 57, 24), V + " " + repeat(20, '\xC4') + " " + V);
  EXPECT_EQ(text(14, 57, 24), "\xC8" + repeat(22, '\xCD') + "\xBC");
}

// `old` is the text the field opens with, and `tones` counts the keys that were refused.
struct KeyCase {
  const char* name;
  std::string old;
  std::vector<Key> script;
  std::string result;
  Key lastKey;
  int tones;  // 1000 Hz, 2 ticks
};

// The minimum is 3 throughout. "Bo" and Enter sound one tone and leave the field open; the next
// "b" makes three characters, and Enter is accepted. Among the navigation keys "=" is refused as
// well, which makes four tones. Old text counts towards the minimum, so "Smith" passes without any
// typing.
TEST_F(InputBoxScreen, KeyRules) {
  const std::string blank = repeat(10, ' ');
  const KeyCase cases[] = {
      {"blank untouched field is not accepted", blank, {keys::Enter, keys::Up, keys::Esc}, blank, keys::Esc, 2},
      {"too short, then long enough",
       blank,
       {charKey('B'), charKey('o'), keys::Enter, charKey('b'), keys::Enter},
       "Bob       ",
       keys::Enter,
       1},
      {"navigation keys only sound a tone",
       blank,
       {keys::PgDn, keys::Tab, keys::F2, charKey('='), charKey('A'), charKey('b'), charKey('c'), keys::Enter},
       "Abc       ",
       keys::Enter,
       4},
      {"Esc gives back the old text", "Smith     ", {charKey('X'), keys::Esc}, "Smith     ", keys::Esc, 0},
      {"old text long enough is accepted", "Smith     ", {keys::Enter}, "Smith     ", keys::Enter, 0},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new rig for each case starts with no tones counted and no keys left over.
    rixtest::UiRig rig;
    for (Key k : c.script) rig.term.press(k);
    EXPECT_EQ(ui::InputBox(rig.tk, "Name?", 0, 0, 3, 10, "", c.old, false), c.result);
    EXPECT_EQ(rig.tk.LastKey, c.lastKey);
    EXPECT_EQ(rig.term.toneCount(1000, 2), c.tones);
    EXPECT_EQ(rig.term.keysLeft(), 0u);
  }
}

TEST_F(InputBoxScreen, SaveFlagRestoresTheScreen) {
  fillPattern();
  const platform::Page before = tk.page();
  term.type("abc");
  term.press(keys::Enter);
  EXPECT_EQ(ui::InputBox(tk, "File name?", 0, 0, 3, 25, "", repeat(25, ' '), true), "abc" + repeat(22, ' '));
  // The box is already gone from the page here, so its look can be checked only on the page last
  // presented, the one the user saw before Enter was read.
  EXPECT_EQ(tk.page(), before);
  // While typing the box was up, the field on its middle row.
  EXPECT_EQ(presentedRowText(13).substr(25, 5), V + " abc");
}

}  // namespace
