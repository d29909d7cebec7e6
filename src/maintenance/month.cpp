/*
 * Steps through calendar months, converts them to and from their keys and lays their days out on a
 * grid. firstWeekday counts from Sunday as 0, and dayPlace and fillStandard expect that same
 * count, so its result can go straight to both. fillStandard sets the first week and leaves the
 * rest of the month to copyWeek.
 */
#include "maintenance/month.h"

#include <array>
#include <cstdio>

#include "dates/dates.h"

namespace maintenance {

std::string CalendarMonth::key() const {
  char text[8];
  std::snprintf(text, sizeof text, "%02d%02d", dates::twoDigitYear(year), month);
  return text;
}

int CalendarMonth::days() const { return dates::daysInMonth(year, month); }

// Sunday is 6 in that count, so it becomes (6 + 1) % 7 = 0.
int CalendarMonth::firstWeekday() const {
  // The dates module counts Monday as 0.
  return (dates::dayOfWeek(dates::makeDate(year, month, 1)) + 1) % 7;
}

std::optional<CalendarMonth> CalendarMonth::previous() const {
  if (month > 1) return CalendarMonth{year, month - 1};
  if (year > dates::FirstYear) return CalendarMonth{year - 1, 12};
  return std::nullopt;
}

std::optional<CalendarMonth> CalendarMonth::next() const {
  if (month < 12) return CalendarMonth{year, month + 1};
  if (year < dates::LastYear) return CalendarMonth{year + 1, 1};
  return std::nullopt;
}

std::optional<CalendarMonth> parseMonthKey(std::string_view yymm) {
  if (yymm.size() != 4) return std::nullopt;
  for (char c : yymm)
    if (c < '0' || c > '9') return std::nullopt;
  const int yy = (yymm[0] - '0') * 10 + (yymm[1] - '0');
  const int mm = (yymm[2] - '0') * 10 + (yymm[3] - '0');
  if (mm < 1 || mm > 12) return std::nullopt;
  return CalendarMonth{dates::fullYear(yy), mm};
}

std::string_view CalendarMonthName(int month) {
  static constexpr std::array<std::string_view, 12> Names{"JAN ", "FEB ", "MAR ", "APR ", "MAY ", "JUNE",
                                                          "JULY", "AUG ", "SEPT", "OCT ", "NOV ", "DEC "};
  return month >= 1 && month <= 12 ? Names[static_cast<std::size_t>(month - 1)] : std::string_view("    ");
}

std::string monthTitle(const CalendarMonth& m) {
  return std::string(CalendarMonthName(m.month)) + "  " + std::to_string(m.year);
}

GridPlace dayPlace(int day, int firstWeekday) {
  // With a first weekday of 2, day 15 falls in cell 16: row 7 + 2 * 2 = 11, column 5 + 8 * 2 = 21.
  const int cell = firstWeekday + day - 1;
  return {7 + 2 * (cell / 7), 5 + 8 * (cell % 7)};
}

void copyWeek(std::vector<char>& days, int daysInMonth) {
  if (days.size() < static_cast<std::size_t>(daysInMonth)) days.resize(static_cast<std::size_t>(daysInMonth), ' ');
  // Days 1-7 are only read here, so day 15 takes index 14 % 7 = 0, the value of day 1.
  for (int d = 8; d <= daysInMonth; ++d) days[static_cast<std::size_t>(d - 1)] = days[static_cast<std::size_t>((d - 1) % 7)];
}

void fillStandard(std::vector<char>& days, int firstWeekday, int daysInMonth) {
  if (days.size() < 7) days.resize(7, ' ');
  for (int d = 1; d <= 7; ++d) {
    // With a first weekday of 2, days 5 and 6 give 6 and 0, so both become '0'.
    const int weekday = (firstWeekday + d - 1) % 7;
    days[static_cast<std::size_t>(d - 1)] = weekday == 0 || weekday == 6 ? '0' : '1';
  }
  copyWeek(days, daysInMonth);
}

}  // namespace maintenance
