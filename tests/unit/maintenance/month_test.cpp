// Month arithmetic of the calendar screens over the whole date window, the
// day fills, and the calendar list's page model.
#include <gtest/gtest.h>

#include "maintenance/calendar_list.h"
#include "maintenance/month.h"

namespace {

using maintenance::CalendarMonth;

// Two-digit years 80 to 99 fall in the 1900s and 00 to 79 in the 2000s, so "8001" is the first
// month of the window and "7912", December 2079, the last.
TEST(CalendarMonth, LengthsAndFirstWeekdaysAcrossTheWindow) {
  struct Case {
    const char* yymm;
    int year, month, days, firstWeekday;  // 0 = Sunday
  } cases[] = {
      {"9403", 1994, 3, 31, 2},  // a Tuesday
      {"9202", 1992, 2, 29, 6},
      {"9302", 1993, 2, 28, 1},
      {"8001", 1980, 1, 31, 2},
      {"0002", 2000, 2, 29, 2},
      {"2409", 2024, 9, 30, 0},
      {"7912", 2079, 12, 31, 5},
      {"9401", 1994, 1, 31, 6},  // a Saturday
  };
  for (const Case& c : cases) {
    const auto m = maintenance::parseMonthKey(c.yymm);
    ASSERT_TRUE(m) << c.yymm;
    EXPECT_EQ(*m, (CalendarMonth{c.year, c.month})) << c.yymm;
    EXPECT_EQ(m->days(), c.days) << c.yymm;
    EXPECT_EQ(m->firstWeekday(), c.firstWeekday) << c.yymm;
    EXPECT_EQ(m->key(), c.yymm);
  }
  // In turn: month 13, month 0, a blank in place of a digit, a key one character short, and a
  // letter among the digits.
  for (const char* bad : {"9413", "9400", "94 3", "940", "9a03"}) EXPECT_FALSE(maintenance::parseMonthKey(bad)) << bad;
}

// Stepping carries into the year at December and January; past either end of the window the result
// is empty instead of wrapping round.
TEST(CalendarMonth, StepsStopAtTheEndsOfTheWindow) {
  EXPECT_EQ(CalendarMonth({1994, 12}).next(), (CalendarMonth{1995, 1}));
  EXPECT_EQ(CalendarMonth({1995, 1}).previous(), (CalendarMonth{1994, 12}));
  EXPECT_EQ(CalendarMonth({1999, 12}).next(), (CalendarMonth{2000, 1}));
  EXPECT_FALSE(CalendarMonth({1980, 1}).previous());
  EXPECT_FALSE(CalendarMonth({2079, 12}).next());
}

// Weeks are two rows apart starting at row 7, weekdays eight columns apart starting at column 5.
// Day 31 of a month that begins on a Tuesday is cell 30 + 2 = 32, which is week 4, weekday 4: row
// 7 + 8 = 15, column 5 + 32 = 37.
TEST(CalendarMonth, TitlesAndDayPlaces) {
  EXPECT_EQ(maintenance::monthTitle({1994, 3}), "MAR   1994");
  EXPECT_EQ(maintenance::monthTitle({2001, 6}), "JUNE  2001");
  EXPECT_EQ(maintenance::monthTitle({1988, 9}), "SEPT  1988");
  const int tuesday = 2;
  EXPECT_EQ(maintenance::dayPlace(1, tuesday).row, 7);
  EXPECT_EQ(maintenance::dayPlace(1, tuesday).column, 21);
  EXPECT_EQ(maintenance::dayPlace(5, tuesday).column, 53);  // Saturday
  EXPECT_EQ(maintenance::dayPlace(6, tuesday).row, 9);
  EXPECT_EQ(maintenance::dayPlace(6, tuesday).column, 5);
  EXPECT_EQ(maintenance::dayPlace(31, tuesday).row, 15);
  EXPECT_EQ(maintenance::dayPlace(31, tuesday).column, 37);
  // A 31-day month starting on a Saturday uses the sixth week row.
  EXPECT_EQ(maintenance::dayPlace(31, 6).row, 17);
}

TEST(DayFills, FillStandardAndCopyWeek) {
  std::vector<char> days(31, ' ');
  // Weekdays get '1' and weekends '0', so the first two characters are Saturday the 1st and Sunday
  // the 2nd.
  maintenance::fillStandard(days, 6, 31);  // January 1994 begins on a Saturday
  EXPECT_EQ(std::string(days.begin(), days.end()), "0011111001111100111110011111001");

  std::vector<char> typed(31, ' ');
  // Index 2 is day 3. The first seven days are the pattern, so the mark comes back on days 10, 17,
  // 24 and 31.
  typed[2] = '2';
  maintenance::copyWeek(typed, 31);
  EXPECT_EQ(std::string(typed.begin(), typed.end()), "  2      2      2      2      2");

  std::vector<char> february(31, ' ');
  maintenance::fillStandard(february, 1, 28);  // February 1993: days past the 28th stay blank
  EXPECT_EQ(std::string(february.begin(), february.end()), "1111100111110011111001111100   ");
}

TEST(CalendarListModel, PlacesAndMoves) {
  using maintenance::ListMove;
  // A column holds 24 entries and a page eight columns, 192 entries in all, with columns ten
  // apart. Entry 220 is the 28th of the second page: 24 fill the first column, leaving row 4 of
  // the column at 11.
  struct Place {
    int entry, page, row, column;
  } places[] = {{1, 0, 1, 1}, {24, 0, 24, 1}, {25, 0, 1, 11}, {192, 0, 24, 71}, {193, 1, 1, 1}, {220, 1, 4, 11}};
  for (const Place& p : places) {
    const auto at = maintenance::listPlace(p.entry);
    EXPECT_EQ(at.page, p.page) << p.entry;
    EXPECT_EQ(at.row, p.row) << p.entry;
    EXPECT_EQ(at.column, p.column) << p.entry;
  }
  EXPECT_EQ(maintenance::moveInList(24, 30, ListMove::Down), 25);  // to the top of the next column
  EXPECT_EQ(maintenance::moveInList(25, 30, ListMove::Up), 24);
  EXPECT_FALSE(maintenance::moveInList(30, 30, ListMove::Down));
  EXPECT_FALSE(maintenance::moveInList(1, 30, ListMove::Up));
  // Right adds one column of 24 entries, and the move is refused when the sum passes the last
  // entry: 3 goes to 27 of 30, but 180 would need 204 of 200.
  EXPECT_EQ(maintenance::moveInList(3, 30, ListMove::Right), 27);
  EXPECT_FALSE(maintenance::moveInList(7, 30, ListMove::Right));  // no entry 31
  EXPECT_FALSE(maintenance::moveInList(7, 30, ListMove::Left));   // first column
  EXPECT_FALSE(maintenance::moveInList(180, 200, ListMove::Right));
  EXPECT_EQ(maintenance::moveInList(176, 200, ListMove::Right), 200);  // onto the second page
}

}  // namespace
