/*
 * Converts dates and times between text and two numeric forms: the 16-bit packed date and a
 * running day count. Text goes through readNumber, which cannot fail, then fullYear for the
 * century and makeDate for the packing. None of these checks the calendar, so validity is asked
 * separately through isValidDate for text or isRealDate for packed values. Stepping by days goes
 * from packed date to day number and back, which leaves month lengths and leap years to one pair
 * of functions. Nothing is kept between calls.
 */
#include "dates/dates.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

namespace dates {
namespace {

// Holds for every four-year group from 1980 to 2079, since 2000 is a leap year and 2100 lies
// outside the window.
constexpr long DaysPerFourYears = 4 * 365 + 1;

// The character at i, or a blank past the end (short texts read as blanks).
char at(std::string_view s, std::size_t i) { return i < s.size() ? s[i] : ' '; }

// A field of len characters read the way the screen forms are read: blanks
// are skipped, digits accumulate, anything else ends the number.
int readNumber(std::string_view s, std::size_t pos, std::size_t len) {
  int n = 0;
  for (std::size_t i = pos; i < pos + len; ++i) {
    char c = at(s, i);
    // A blank does not end the number, so "5 " and " 5" both give 5; an all-blank field gives 0,
    // which the date readers take as empty.
    if (c == ' ') continue;
    if (c < '0' || c > '9') break;
    n = n * 10 + (c - '0');
  }
  return n;
}

std::string twoDigits(int n) {
  // The second modulo keeps a negative n from producing characters below '0'; a full year such as
  // 1994 gives "94".
  const int v = ((n % 100) + 100) % 100;
  return {static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
}

long daysBeforeYear(int year) {  // days from 1980-01-01 to year-01-01
  long y = year - FirstYear;
  // (y + 3) / 4 counts the leap years already finished: 0 for 1980, 1 for 1981 to 1984, 2 for
  // 1985.
  return y * 365 + (y + 3) / 4;
}

long daysBeforeMonth(int year, int month) {
  long n = 0;
  for (int m = 1; m < month && m <= 12; ++m) n += daysInMonth(year, m);
  return n;
}

}  // namespace

int fullYear(int twoDigitYear) {
  int y = ((twoDigitYear % 100) + 100) % 100;
  return y >= 80 ? 1900 + y : 2000 + y;
}

int twoDigitYear(int fullYear) { return ((fullYear % 100) + 100) % 100; }

bool isLeapYear(int fullYear) { return fullYear % 4 == 0; }

int daysInMonth(int fullYear, int month) {
  switch (month) {
    case 4: case 6: case 9: case 11: return 30;
    case 2: return isLeapYear(fullYear) ? 29 : 28;
    case 1: case 3: case 5: case 7: case 8: case 10: case 12: return 31;
    default: return 0;
  }
}

PackedDate makeDate(int fullYear, int month, int day) {
  int y = std::clamp(fullYear, FirstYear, LastYear) - FirstYear;
  // The masks wrap rather than reject: day 33 is stored as 1. Typed text therefore has to pass
  // isValidDate before packing, because isRealDate can no longer see the wrap.
  return PackedDate{static_cast<std::uint16_t>(y * 512 + (month & 15) * 32 + (day & 31))};
}

DateParts unpackDate(PackedDate date) {
  return DateParts{FirstYear + (date.value >> 9), (date.value >> 5) & 15, date.value & 31};
}

PackedMonth monthOf(PackedDate date) {
  return PackedMonth{static_cast<std::uint16_t>(date.value & ~31u)};
}

bool isRealDate(PackedDate date) {
  // NoDate unpacks to year 2107, month 15, so it fails here, as does the empty date 0 with its
  // month 0.
  DateParts p = unpackDate(date);
  return p.year <= LastYear && p.month >= 1 && p.month <= 12 && p.day >= 1 &&
         p.day <= daysInMonth(p.year, p.month);
}

long dayNumber(PackedDate date) {
  DateParts p = unpackDate(date);
  return daysBeforeYear(p.year) + daysBeforeMonth(p.year, p.month) + p.day;
}

std::optional<PackedDate> dateOfDayNumber(long n) {
  // This bound keeps the divisions below on non-negative values and the year within the window.
  if (n < 1 || n > dayNumber(LastDate)) return std::nullopt;
  long d = n - 1;  // days since 01/01/80
  int year = FirstYear + static_cast<int>(d / DaysPerFourYears) * 4;
  d %= DaysPerFourYears;
  // The first year of each four is the leap year.
  if (d >= 366) {
    // Day 366 of a group, counted from 0, is January 1 of its second year. Number 367 gives d =
    // 366, then d = 0 and year 1981.
    d -= 366;
    year += 1 + static_cast<int>(d / 365);
    d %= 365;
  }
  // What is left of d is less than the year's length, so the loop stops by December. In 1980, d =
  // 59 loses 31 for January, and 28 is less than February's 29: February 29.
  int month = 1;
  while (d >= daysInMonth(year, month)) d -= daysInMonth(year, month++);
  return makeDate(year, month, static_cast<int>(d) + 1);
}

int dayOfWeek(PackedDate date) { return static_cast<int>(((dayNumber(date) % 7) + 7) % 7); }

std::optional<PackedDate> addDays(PackedDate date, long days) {
  // dayNumber accepts any bits, so without this test the empty date, whose number is 0, would step
  // forward to 01/01/80.
  if (!isRealDate(date)) return std::nullopt;
  return dateOfDayNumber(dayNumber(date) + days);
}

std::optional<PackedDate> nextDay(PackedDate date) { return addDays(date, 1); }
std::optional<PackedDate> previousDay(PackedDate date) { return addDays(date, -1); }

PackedDate packDate(std::string_view screen) {
  int month = readNumber(screen, 0, 2);
  int day = readNumber(screen, 3, 2);
  // The year is ignored here, so "  /  /94" is empty too; with only one of the two at 0 the date
  // is packed as it stands.
  if (month == 0 && day == 0) return PackedDate{0};
  return makeDate(fullYear(readNumber(screen, 6, 2)), month, day);
}

std::string screenDate(PackedDate date) {
  if (date.value == 0) return "  /  /  ";
  DateParts p = unpackDate(date);
  return twoDigits(p.month) + "/" + twoDigits(p.day) + "/" + twoDigits(p.year);
}

bool isValidDate(std::string_view screen, bool allowEmpty) {
  int month = readNumber(screen, 0, 2);
  int day = readNumber(screen, 3, 2);
  if (month == 0 && day == 0) return allowEmpty;
  int year = fullYear(readNumber(screen, 6, 2));
  return month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

bool isEmptyDate(std::string_view screen) {
  return readNumber(screen, 0, 2) == 0 && readNumber(screen, 3, 2) == 0;
}

// "MM/DD/YY" from the two-character month, day and year found at those
// positions of a text.
std::string slashedDate(std::string_view s, std::size_t month, std::size_t day, std::size_t year) {
  return {at(s, month), at(s, month + 1), '/', at(s, day), at(s, day + 1), '/', at(s, year), at(s, year + 1)};
}

std::string systemToScreenDate(std::string_view s) { return slashedDate(s, 0, 3, 8); }

std::string recordDate(PackedDate date) {
  if (date.value == 0) return std::string(8, ' ');
  DateParts p = unpackDate(date);
  return twoDigits(p.year / 100) + twoDigits(p.year) + twoDigits(p.month) + twoDigits(p.day);
}

PackedDate packRecordDate(std::string_view rec) {
  // The century is dropped and then windowed again, so this suits only years 1980 to 2079:
  // "19500101" would pack as 2050.
  return packDate(recordDateToScreenDate(rec));
}

std::string recordDateToScreenDate(std::string_view rec) {
  if (at(rec, 2) == '/') return std::string(rec);
  // Month and day blank: an empty date however the century was stored.
  if (readNumber(rec, 4, 2) == 0 && readNumber(rec, 6, 2) == 0) return "  /  /  ";
  return slashedDate(rec, 4, 6, 2);
}

std::string screenDateToRecordDate(std::string_view screen) {
  if (at(screen, 2) != '/') return std::string(screen);
  if (isEmptyDate(screen)) return std::string(8, ' ');
  int year = fullYear(readNumber(screen, 6, 2));
  return twoDigits(year / 100) + twoDigits(year) + twoDigits(readNumber(screen, 0, 2)) +
         twoDigits(readNumber(screen, 3, 2));
}

std::string birthDateToRecordDate(std::string_view screen, DateParts today) {
  if (at(screen, 2) != '/') return std::string(screen);
  if (isEmptyDate(screen)) return std::string(8, ' ');
  const int month = readNumber(screen, 0, 2), day = readNumber(screen, 3, 2);
  int year = today.year - today.year % 100 + readNumber(screen, 6, 2);
  // Tuples compare year first, then month, then day. With today 03/01/2026, 03/01/26 stays 2026
  // and 03/02/26 becomes 1926.
  if (std::tuple(year, month, day) > std::tuple(today.year, today.month, today.day)) year -= 100;
  return twoDigits(year / 100) + twoDigits(year) + twoDigits(month) + twoDigits(day);
}

PackedMonth packMonth(std::string_view key) {
  // Day 0 makes the result equal monthOf for any date of that month, and sorts it before them.
  return makeDate(fullYear(readNumber(key, 0, 2)), readNumber(key, 2, 2), 0);
}

std::string monthKey(PackedDate date) {
  DateParts p = unpackDate(date);
  return twoDigits(p.year) + twoDigits(p.month);
}

std::string_view dayName(int weekday) {
  static constexpr std::string_view Names = "MonTueWedThuFriSatSun";
  return Names.substr(static_cast<std::size_t>(((weekday % 7) + 7) % 7) * 3, 3);
}

std::string_view monthName(int month) {
  // Every name fills four characters, "May" by a blank, so the offset is plain multiplication:
  // month 5 starts at 16.
  static constexpr std::string_view Names = "Jan.Feb.Mar.Apr.May JuneJulyAug.Sep.Oct.Nov.Dec.";
  if (month < 1 || month > 12) return "    ";
  return Names.substr(static_cast<std::size_t>(month - 1) * 4, 4);
}

std::string longDate(PackedDate date) {
  DateParts p = unpackDate(date);
  std::string out(dayName(dayOfWeek(date)));
  out += ". ";
  out += monthName(p.month);
  out += ' ';
  out += std::to_string(p.day);
  out += ", ";
  out += std::to_string(p.year);
  out += "  ";
  return out;
}

Minutes timeToMinutes(std::string_view text) {
  int hours = readNumber(text, 0, 2);
  int minutes = readNumber(text, 3, 2);
  bool pm = text.find_first_of("pP") != std::string_view::npos;
  // Must come before the pm shift: 12:30p becomes 0 + 12 hours, 750 minutes, and 12:30a becomes
  // 30.
  if (hours == 12) hours = 0;
  return std::clamp(minutes + 60 * (pm ? hours + 12 : hours), 0, 24 * 60 - 1);
}

namespace {
struct Clock12 {
  int hour;
  int minute;
  bool pm;
};
Clock12 toClock12(Minutes t) {
  // Clamping first keeps the hour at two digits, so the callers' 16-byte buffers suffice. Then 0
  // gives 12:00 am, 720 gives 12:00 pm and 785 gives 1:05 pm.
  t = std::clamp(t, 0, 24 * 60 - 1);
  Clock12 c{t / 60, t % 60, false};
  if (c.hour > 11) {
    c.hour -= 12;
    c.pm = true;
  }
  if (c.hour == 0) c.hour = 12;
  return c;
}
}  // namespace

std::string minutesToEntryTime(Minutes t) {
  Clock12 c = toClock12(t);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d%c", c.hour, c.minute, c.pm ? 'p' : 'a');
  return buf;
}

std::string minutesToDisplayTime(Minutes t) {
  Clock12 c = toClock12(t);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%2d:%02d%c", c.hour, c.minute, c.pm ? 'p' : ' ');
  return buf;
}

std::string minutesToHHMM(Minutes t) {
  t = std::clamp(t, 0, 24 * 60 - 1);
  return twoDigits(t / 60) + twoDigits(t % 60);
}

std::optional<Minutes> hhmmToMinutes(std::string_view hhmm) {
  // Unlike timeToMinutes, this rejects instead of repairing. The length is tested first, so the
  // indexing below stays in range; "0930" gives 570 and "2400" gives nullopt.
  if (hhmm.size() != 4 || !std::all_of(hhmm.begin(), hhmm.end(), [](char c) {
        return c >= '0' && c <= '9';
      }))
    return std::nullopt;
  int h = (hhmm[0] - '0') * 10 + (hhmm[1] - '0');
  int m = (hhmm[2] - '0') * 10 + (hhmm[3] - '0');
  if (h > 23 || m > 59) return std::nullopt;
  return h * 60 + m;
}

}  // namespace dates
