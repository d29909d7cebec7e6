#pragma once
// Month arithmetic of the calendar screens: a month of the date window
// (1980-2079) with its YYMM key, its length, the weekday of its first day,
// where each day stands in the month grid, and the two fills of the day
// values (Fill Standard, Copy Week).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace maintenance {

struct CalendarMonth {
  int year = 1980;  // four digits, within the window
  int month = 1;

  // "YYMM" with leading zeros.
  std::string key() const;
  int days() const;
  // 0 = Sunday ... 6 = Saturday.
  int firstWeekday() const;
  // The month before / after; nothing outside the window.
  std::optional<CalendarMonth> previous() const;
  std::optional<CalendarMonth> next() const;
  friend bool operator==(const CalendarMonth&, const CalendarMonth&) = default;
};

// "YYMM" (four digits, month 1-12) with the year in the window; nothing otherwise.
std::optional<CalendarMonth> parseMonthKey(std::string_view yymm);

// "JAN " ... "JUNE", "JULY", "SEPT" ...: four characters each.
std::string_view CalendarMonthName(int month);
// The grid title: the month name, a blank, and the year with its leading
// blank ("MAR   1994").
std::string monthTitle(const CalendarMonth& m);

// Where day d's number stands (two characters, right-aligned).
struct GridPlace {
  int row;
  int column;
};
GridPlace dayPlace(int day, int firstWeekday);

// Day values, index 0 = day 1. Fill Standard: days 1-7 become "0" on
// Saturday and Sunday and "1" on the other days, then Copy Week. Copy Week:
// each of days 1-7 repeated every seven days to the end of the month.
void fillStandard(std::vector<char>& days, int firstWeekday, int daysInMonth);
void copyWeek(std::vector<char>& days, int daysInMonth);

}  // namespace maintenance
