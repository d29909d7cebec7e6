// Pop-up menus and the yes/no question: keys, letters, wrap, drop-downs,
// help topics, geometry and colours.
#include <string>
#include <vector>

#include "support/ui_fixture.h"
#include "ui/popup_menu.h"

namespace {

using platform::charKey;
using platform::Key;
namespace keys = platform::keys;

class PopupScreen : public rixtest::UiFixture {
 protected:
  // Loads the page last presented into a second rig, so that its attributes can be read with the
  // usual helper while the test's own page stays as it is.
  std::string presentedAttrRuns(int row, int column, int length) const {
    rixtest::UiRig copy;
    copy.tk.RestoreScreen(term.lastPresented());
    return copy.attrRuns(row, column, length);
  }
};

std::string repeat(int n, char c) { return std::string(static_cast<std::size_t>(n), c); }
const std::string V = "\xBA";
// Item 0 is the title, here empty for none; the choices therefore count from 1, and Delete is 3.
const std::vector<std::string> AddChangeDelete{"", "Add", "Change", "Delete"};

// `script` holds the keys in order, `choice` is 0 when the menu was left with Esc, and `lastKey`
// is what the caller finds afterwards.
struct KeyCase {
  const char* name;
  std::vector<std::string> items;
  std::vector<Key> script;
  int choice;
  Key lastKey;
  int tones;  // 1000 Hz, 2 ticks
};

// A letter chooses at once, and the menu then reports Enter and not the letter. With two items on
// the same letter the search starts at the top each time, so "p" gives Print even while Purge is
// highlighted; Purge can be reached only with the arrows.
TEST_F(PopupScreen, KeysChooseLettersAndWrap) {
  const std::vector<std::string> printPurge{"", "Print", "Purge"};
  const KeyCase cases[] = {
      {"letter", AddChangeDelete, {charKey('d')}, 3, keys::Enter, 0},
      {"capital letter", AddChangeDelete, {charKey('C')}, 2, keys::Enter, 0},
      {"Enter on the first", AddChangeDelete, {keys::Enter}, 1, keys::Enter, 0},
      {"no such letter", AddChangeDelete, {charKey('x'), keys::Enter}, 1, keys::Enter, 1},
      {"other extended key", AddChangeDelete, {keys::F2, keys::Home, keys::Enter}, 1, keys::Enter, 2},
      {"Up from the first wraps", AddChangeDelete, {keys::Up, keys::Enter}, 3, keys::Enter, 0},
      {"Down from the last wraps", AddChangeDelete, {keys::Down, keys::Down, keys::Down, keys::Enter}, 1,
       keys::Enter, 0},
      {"Down", AddChangeDelete, {keys::Down, keys::Enter}, 2, keys::Enter, 0},
      {"Esc", AddChangeDelete, {keys::Down, keys::Esc}, 0, keys::Esc, 0},
      {"Left and Right ignored", AddChangeDelete, {keys::Left, keys::Right, keys::Down, keys::Enter}, 2,
       keys::Enter, 0},
      {"tie: first in order wins", printPurge, {charKey('p')}, 1, keys::Enter, 0},
      {"tie even from the second", printPurge, {keys::Down, charKey('P')}, 1, keys::Enter, 0},
      {"tie: arrows reach the second", printPurge, {keys::Down, keys::Enter}, 2, keys::Enter, 0},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    rixtest::UiRig rig;
    for (Key k : c.script) rig.term.press(k);
    const ui::MenuResult result = ui::PopupMenu(rig.tk, 0, 0, c.items);
    EXPECT_EQ(rig.tk.MenuChoice, c.choice);
    EXPECT_EQ(rig.tk.LastKey, c.lastKey);
    // The choice and the key come back twice, in the returned result and in the toolkit's fields,
    // and the two must agree.
    EXPECT_EQ(result.choice, c.choice);
    EXPECT_EQ(result.key, c.lastKey);
    EXPECT_EQ(rig.term.toneCount(1000, 2), c.tones);
    // The total equals the tones counted above, so no other sound was made.
    EXPECT_EQ(rig.term.sounds().size(), static_cast<std::size_t>(c.tones));
    EXPECT_EQ(rig.term.keysLeft(), 0u);
  }
}

// "Delete", the widest item, has 6 characters; a blank on either side makes the inside 8 wide. The
// menu leaves its choice highlighted on the page when it returns, here Change on row 13.
TEST_F(PopupScreen, LayoutAndHighlight) {
  term.press({keys::Down, keys::Enter});
  ui::PopupMenu(tk, 0, 0, AddChangeDelete);
  // Inside 8 wide, 3 high: frame rows 11-15, columns 35-44; items at column 37.
  EXPECT_EQ(text(11, 35, 10), "\xC9" + repeat(8, '\xCD') + "\xBB");
  EXPECT_EQ(text(12, 35, 10), V + " Add    " + V);
  EXPECT_EQ(text(13, 35, 10), V + " Change " + V);
  EXPECT_EQ(text(14, 35, 10), V + " Delete " + V);
  EXPECT_EQ(text(15, 35, 10), "\xC8" + repeat(8, '\xCD') + "\xBC");
  EXPECT_EQ(rowText(25), repeat(15, ' ') + "Use \x18 or \x19 then ENTER or first letter to choose");
  EXPECT_EQ(attrRuns(25), "4E*80");
  // Only the item text is coloured; the chosen one white on black.
  EXPECT_EQ(attrRuns(12, 35, 10), "70*10");
  EXPECT_EQ(attrRuns(13, 35, 10), "70*2 0F*6 70*2");
  EXPECT_EQ(attrRuns(14, 35, 10), "70*10");
  // The shadow row starts two columns left of the frame, at 33.
  EXPECT_EQ(attrRuns(16, 33, 10), "08*10");
}

// This looks at the page shown while the menu waited for Enter, not at the one it left behind. Two
// Downs from Add must already have moved the highlight to Delete on row 14.
TEST_F(PopupScreen, HighlightFollowsTheArrowsWhileWaiting) {
  term.press({keys::Down, keys::Down, keys::Enter});
  ui::PopupMenu(tk, 0, 0, AddChangeDelete);
  // The page as presented before Enter was read.
  EXPECT_EQ(presentedAttrRuns(12, 37, 6), "70*6");
  EXPECT_EQ(presentedAttrRuns(13, 37, 6), "70*6");
  EXPECT_EQ(presentedAttrRuns(14, 37, 6), "0F*6");
}

// Down has highlighted Change when "d" chooses Delete. Change has to be drawn plain again, or two
// rows would stay highlighted.
TEST_F(PopupScreen, LetterRedrawsThePreviousChoiceUnhighlighted) {
  term.press({keys::Down, charKey('d')});
  ui::PopupMenu(tk, 0, 0, AddChangeDelete);
  EXPECT_EQ(attrRuns(13, 37, 6), "70*6");
  EXPECT_EQ(attrRuns(14, 37, 6), "0F*6");
}

// The title of 15 characters plus 2 makes the inside 17 wide, where "Blue" alone would need 6. The
// items stay at the left, padded to the new width.
TEST_F(PopupScreen, TitleWidensTheBoxAndIsCentredOnTheTopRow) {
  term.press(keys::Esc);
  ui::PopupMenu(tk, 0, 0, {"Choose a colour", "Red", "Blue"});
  // Inside 17 wide, 2 high: frame rows 11-14, columns 31-49.
  EXPECT_EQ(text(11, 31, 19), "\xC9\xCD" "Choose a colour\xCD\xBB");
  EXPECT_EQ(text(12, 31, 19), V + " Red             " + V);
  EXPECT_EQ(text(14, 31, 19), "\xC8" + repeat(17, '\xCD') + "\xBC");
  EXPECT_EQ(attrRuns(11, 31, 19), "70*19");
  EXPECT_EQ(tk.MenuChoice, 0);
}

// Row 3 and column 10 are the corner of the frame, which ends on row 7. Columns 8 and 9 and row 8,
// where a shadow would fall, keep the attributes of the fill pattern.
TEST_F(PopupScreen, AtAGivenPlaceWithoutShadow) {
  fillPattern();
  term.press(keys::Enter);
  ui::PopupMenu(tk, 3, 10, AddChangeDelete, {.shadow = 0});
  EXPECT_EQ(text(3, 10, 10), "\xC9" + repeat(8, '\xCD') + "\xBB");
  EXPECT_EQ(text(4, 10, 10), V + " Add    " + V);
  EXPECT_EQ(attrRuns(4, 8, 2), "14*2");
  EXPECT_EQ(attrRuns(8, 8, 10), "18*10");
}

// The whole page is compared, so the box, its shadow and the status line must all be undone, while
// the choice is kept.
TEST_F(PopupScreen, SaveFlagRestoresTheScreen) {
  fillPattern();
  const platform::Page before = tk.page();
  term.press(charKey('c'));
  ui::PopupMenu(tk, 0, 0, AddChangeDelete, {.saveScreen = true});
  EXPECT_EQ(tk.MenuChoice, 2);
  EXPECT_EQ(tk.page(), before);
}

// `choice` is what the menu returns and `lastMenuItem` the row it remembers; after Esc the two
// differ.
struct DropDownCase {
  const char* name;
  std::vector<Key> script;
  int choice;
  Key lastKey;
  int lastMenuItem;
  std::string helpTopic, helpSubject;
};

// The help topic is "MENU", the menu number, a dash, the highlighted choice and the suffix: menu
// 3, choice 2 and "M" give "MENU3-2M". The subject is the item in capitals. Both follow the
// highlight, not the result: "d" chooses 3, but the topic stays at choice 1, where the highlight
// was. Esc returns 0 yet leaves LastMenuItem at 2.
TEST_F(PopupScreen, DropDownReturnsOnLeftAndRightAndSetsHelpTopics) {
  const DropDownCase cases[] = {
      {"Left keeps the highlighted choice", {keys::Down, keys::Left}, 2, keys::Left, 2, "MENU3-2M", "CHANGE"},
      {"Right", {keys::Up, keys::Right}, 3, keys::Right, 3, "MENU3-3M", "DELETE"},
      {"Enter", {keys::Enter}, 1, keys::Enter, 1, "MENU3-1M", "ADD"},
      {"letter", {charKey('d')}, 3, keys::Enter, 3, "MENU3-1M", "ADD"},
      {"Esc", {keys::Down, keys::Esc}, 0, keys::Esc, 2, "MENU3-2M", "CHANGE"},
  };
  for (const DropDownCase& c : cases) {
    SCOPED_TRACE(c.name);
    rixtest::UiRig rig;
    rig.tk.MenuNumber = 3;
    rig.tk.HelpTopicSuffix = "M";
    for (Key k : c.script) rig.term.press(k);
    ui::PopupMenu(rig.tk, 2, 20, AddChangeDelete, {.dropDown = true});
    EXPECT_EQ(rig.tk.MenuChoice, c.choice);
    EXPECT_EQ(rig.tk.LastKey, c.lastKey);
    EXPECT_EQ(rig.tk.LastMenuItem, c.lastMenuItem);
    EXPECT_EQ(rig.tk.HelpTopic, c.helpTopic);
    EXPECT_EQ(rig.tk.HelpSubject, c.helpSubject);
  }
}

// The hook notes the topic at the moment F1 is pressed. F1 does not end the menu or move the
// highlight: the second Down goes on from 2 to 3. No suffix is set, so the topics end in the
// number.
TEST_F(PopupScreen, F1InADropDownAsksHelpOnTheHighlightedChoice) {
  std::vector<std::string> topics;
  tk.helpHook = [&] { topics.push_back(tk.HelpTopic + "/" + tk.HelpSubject); };
  tk.MenuNumber = 12;
  term.press({keys::Down, keys::F1, keys::Down, keys::F1, keys::Esc});
  ui::PopupMenu(tk, 2, 20, AddChangeDelete, {.dropDown = true});
  EXPECT_EQ(topics, (std::vector<std::string>{"MENU12-2/CHANGE", "MENU12-3/DELETE"}));
}

// Without dropDown the topic belongs to the screen that opened the menu, and moving the highlight
// must not replace it.
TEST_F(PopupScreen, MenuWithoutDropDownLeavesHelpTopicAlone) {
  tk.HelpTopic = "FINDCLIENT";
  term.press(keys::Down);
  term.press(keys::Enter);
  ui::PopupMenu(tk, 0, 0, AddChangeDelete);
  EXPECT_EQ(tk.HelpTopic, "FINDCLIENT");
}

// `choice` is the position in the box and `answer` its meaning; with `noFirst` the same position
// means the opposite.
struct YesNoCase {
  bool noFirst;
  Key key;
  int choice;
  ui::Answer answer;
};

TEST_F(PopupScreen, AskYesNoOrderAndChoice) {
  using ui::Answer;
  // Position 1 is No when `noFirst` is set and Yes otherwise, so a plain Enter gives the first
  // answer listed. The letters find their answer in either order: "y" with No first is choice 2
  // and still Yes. Esc is a third answer, not a No.
  const YesNoCase cases[] = {
      {true, keys::Enter, 1, Answer::No},   {true, charKey('y'), 2, Answer::Yes},
      {true, charKey('n'), 1, Answer::No},  {false, keys::Enter, 1, Answer::Yes},
      {false, charKey('n'), 2, Answer::No}, {false, keys::Esc, 0, Answer::Esc},
  };
  for (const YesNoCase& c : cases) {
    SCOPED_TRACE(std::string(c.noFirst ? "no first, key " : "yes first, key ") + std::to_string(c.key.ch));
    rixtest::UiRig rig;
    rig.term.press(c.key);
    const ui::Answer answer = ui::AskYesNo(rig.tk, 0, 0, "Delete it?", c.noFirst, false);
    EXPECT_EQ(rig.tk.MenuChoice, c.choice);
    EXPECT_EQ(answer, c.answer);
    // Inside 12 wide, 2 high: frame rows 11-14, columns 33-46.
    EXPECT_EQ(rig.text(11, 33, 14), "\xC9\xCD" "Delete it?\xCD\xBB");
    EXPECT_EQ(rig.text(12, 33, 14), V + (c.noFirst ? " No         " : " Yes        ") + V);
    EXPECT_EQ(rig.text(13, 33, 14), V + (c.noFirst ? " Yes        " : " No         ") + V);
    EXPECT_EQ(rig.attrRuns(15, 31, 14), "08*14");
  }
}

}  // namespace
