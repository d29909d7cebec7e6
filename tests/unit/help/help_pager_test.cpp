// Which line is at the top of the help window after each paging key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "help/help_viewer.h"

namespace {

namespace keys = platform::keys;
using platform::Key;

// The control characters double the paging keys: in the cases below Ctrl+C acts as PgDn, Ctrl+R as
// PgUp, Ctrl+E as Up and Ctrl+X as Down.
constexpr Key CtrlC = platform::charKey(3), CtrlE = platform::charKey(5), CtrlR = platform::charKey(18),
              CtrlX = platform::charKey(24);

TEST(HelpPager, TopLineAfterKeys) {
  struct Case {
    const char* what;
    int lines;
    std::vector<Key> keys;
    std::vector<int> tops;  // after each key
  };
  // Lines count from 1 and a page shows 20, so the last page starts at lines - 19, or at 1 for a
  // topic of 20 lines or fewer: 25 lines give 6, 100 give 81. Remaining lines include the top one.
  // With 61 lines, PgDn goes from 1 to 21, where 41 remain, then to 41, where 21 remain, and then
  // to the last page at 42.
  const Case cases[] = {
      {"25 lines: PgDn to the last page, again nothing, Ctrl+Home back, Up stays", 25,
       {keys::PgDn, keys::PgDn, keys::CtrlHome, keys::Up}, {6, 6, 1, 1}},
      {"Down stops once the last line shows", 22, {keys::Down, CtrlX, keys::Down, keys::Down}, {2, 3, 3, 3}},
      {"Up and Ctrl+E go back one line", 30, {keys::CtrlEnd, keys::Up, CtrlE}, {11, 10, 9}},
      {"PgDn moves 20 while more than 40 lines remain", 100,
       {keys::PgDn, CtrlC, keys::PgDn, keys::PgDn, keys::PgDn}, {21, 41, 61, 81, 81}},
      {"41 lines remaining moves 20, 21 go to the last page", 61,
       {keys::PgDn, keys::PgDn, keys::PgDn}, {21, 41, 42}},
      {"40 lines remaining go to the last page", 60, {keys::PgDn, keys::PgDn}, {21, 41}},
      {"PgUp moves 20 from beyond line 20, else to the first page", 100,
       {keys::CtrlEnd, keys::PgUp, CtrlR, keys::PgUp, keys::PgUp, keys::Down, keys::PgUp}, {81, 61, 41, 21, 1, 2, 1}},
      {"top at 21 goes back to 1 (not beyond line 20)", 60, {keys::PgDn, keys::PgUp}, {21, 1}},
      {"a short topic never moves", 5,
       {keys::Down, keys::PgDn, keys::CtrlEnd, keys::PgUp, keys::Up}, {1, 1, 1, 1, 1}},
      {"exactly one page never moves", 20, {keys::Down, keys::PgDn, keys::CtrlEnd}, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    help::HelpPager pager(c.lines);
    ASSERT_EQ(c.keys.size(), c.tops.size());
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
      // A paging key counts as handled even when the top line is already at its limit and does not
      // move.
      EXPECT_TRUE(pager.handle(c.keys[i]));
      EXPECT_EQ(pager.top(), c.tops[i]) << "after key " << i + 1;
    }
  }
}

TEST(HelpPager, OtherKeysDoNothing) {
  help::HelpPager pager(100);
  pager.handle(keys::PgDn);
  for (Key key : {keys::F1, keys::Enter, keys::Home, keys::End, keys::Left, platform::charKey('x'), keys::F12}) {
    EXPECT_FALSE(pager.handle(key));
    EXPECT_EQ(pager.top(), 21);
  }
}

TEST(HelpErrorText, EveryResult) {
  struct Case { int result; const char* topic; const char* text; };
  // Only the NotFound text contains the topic, in the case it was given. The last three results
  // have no wording and show a blank and a number.
  const Case cases[] = {
      {help::result::NotFound, "menu9-9", "Search key:menu9-9 not found"},
      {help::result::NoTextFile, "STARTUP", "No Help text file"},
      {help::result::NoIndexFile, "STARTUP", "No Help index file"},
      {help::result::NoSearchKey, "", "No search key"},
      {help::result::DamagedIndexNode, "STARTUP", " 4"},
      {help::result::IndexUnreadable, "STARTUP", " 5"},
      {help::result::NoLines, "STARTUP", " 6"},
  };
  for (const Case& c : cases) EXPECT_EQ(help::helpErrorText(c.result, c.topic), c.text) << c.result;
}

}  // namespace
