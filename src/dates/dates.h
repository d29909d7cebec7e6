#pragma once
// Dates and times in the program's fixed forms, and the conversions between
// them.
//
// Two-digit years are read in a window: 80-99 are 1980-1999, 00-79 are
// 2000-2079. A PackedDate stores year - 1980 in its top 7 bits, so every
// value written for 1980-1999 keeps its bytes and ordering by the unsigned
// 16-bit value orders dates across the whole window. February has 29 days
// in every year of the window divisible by 4 (2000 included).
//
// Forms:
//   screen date   "MM/DD/YY" (8 characters, "/" at positions 3 and 6)
//   system date   "MM-DD-YYYY"
//   record date   "YYYYMMDD" with the true century; an empty date is eight
//                 blanks
//   month key     "YYMM"
//   long date     "Wed. Jan. 5, 1994  " (day name, month name, day, 4-digit
//                 year, two blanks)
//   entry time    "HH:MMa" / "HH:MMp" (12-hour clock)
//   display time  " 9:05 " / " 1:30p" (hour right-aligned, "p" or a blank)
//   24-hour time  "HHMM"
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dates {

// (year - 1980) * 512 + month * 32 + day. A "packed month" is the same with
// day 0. Compare only through the operators (unsigned 16-bit order).
struct PackedDate {
  std::uint16_t value = 0;
  friend constexpr auto operator<=>(PackedDate, PackedDate) = default;
};
using PackedMonth = PackedDate;

// Minutes after midnight, 0 .. 24 * 60 - 1.
using Minutes = int;

inline constexpr int FirstYear = 1980;
inline constexpr int LastYear = 2079;
// 01/01/80 and 12/31/79 (2079): the ends of day stepping.
inline constexpr PackedDate FirstDate{0 * 512 + 1 * 32 + 1};
inline constexpr PackedDate LastDate{99 * 512 + 12 * 32 + 31};
// "No date" for values that may be unset (the client last/next update): above
// every real date.
inline constexpr PackedDate NoDate{0xFFFF};

struct DateParts {
  int year = FirstYear;  // four digits
  int month = 1;
  int day = 1;
  friend constexpr bool operator==(DateParts, DateParts) = default;
};

// --- years, months, days -------------------------------------------------

// 80-99 -> 1980-1999, 00-79 -> 2000-2079 (any value is taken modulo 100).
int fullYear(int twoDigitYear);
// The last two digits of a year.
int twoDigitYear(int fullYear);
bool isLeapYear(int fullYear);
// 0 for a month outside 1-12.
int daysInMonth(int fullYear, int month);

// --- PackedDate ----------------------------------------------------------

// Years outside the window are clamped into it (the packed field cannot hold
// them). Month and day are stored as given (masked to their bit widths).
PackedDate makeDate(int fullYear, int month, int day);
DateParts unpackDate(PackedDate date);
// The packed month of a date: its day set to 0.
PackedMonth monthOf(PackedDate date);
// A real calendar date of the window (month 1-12, day within the month).
bool isRealDate(PackedDate date);

// Day number counting 01/01/80 as 1 (the count the weekday rule uses).
long dayNumber(PackedDate date);
// The date of a day number; nullopt outside 01/01/80 .. 12/31/79.
std::optional<PackedDate> dateOfDayNumber(long n);
// 0 = Monday ... 6 = Sunday (01/01/80 was a Tuesday: 1).
int dayOfWeek(PackedDate date);

// Stepping by days; nullopt when the result would leave the window, so the
// caller sounds its error tone and stays.
std::optional<PackedDate> addDays(PackedDate date, long days);
std::optional<PackedDate> nextDay(PackedDate date);
std::optional<PackedDate> previousDay(PackedDate date);

// --- screen date MM/DD/YY ------------------------------------------------

// Characters 1-2 month, 4-5 day, 7-8 year (blanks and other non-digits read
// as 0). The empty date (month 0 and day 0) packs to 0, below every real
// date.
PackedDate packDate(std::string_view screenDate);
// "MM/DD/YY"; the packed value 0 gives the blank date "  /  /  ".
std::string screenDate(PackedDate date);
// The check a date field applies: 1 <= month <= 12, 1 <= day <= the days of
// the month in the windowed year. The blank/all-zero date is valid only when
// allowEmpty.
bool isValidDate(std::string_view screenDate, bool allowEmpty = false);
// True for "  /  /  ", "00/00/00" and the like (month and day both 0).
bool isEmptyDate(std::string_view screenDate);
// "MM-DD-YYYY" -> "MM/DD/YY".
std::string systemToScreenDate(std::string_view systemDate);

// --- record-file date YYYYMMDD ---------------------------------------------

// "YYYYMMDD" with the true century; the packed value 0 gives eight blanks.
std::string recordDate(PackedDate date);
// "YYYYMMDD" -> packed; eight blanks, or a century followed by blanks, read
// as empty (0).
PackedDate packRecordDate(std::string_view recordDate);
// "YYYYMMDD" -> "MM/DD/YY" (the century is dropped); empty -> "  /  /  ".
// A text whose third character is already "/" is returned unchanged.
std::string recordDateToScreenDate(std::string_view recordDate);
// "MM/DD/YY" -> "YYYYMMDD" with the windowed century; the blank date gives
// eight blanks. A text whose third character is not "/" is returned unchanged.
std::string screenDateToRecordDate(std::string_view screenDate);

// A typed birth date "MM/DD/YY" -> "YYYYMMDD" in the latest century that
// does not put it after `today` (01/01/50 typed in 2026 is 1950, 01/01/20 is
// 2020): a birth date is never in the future, and may lie before 1980. The
// blank date gives eight blanks; a text whose third character is not "/" is
// returned unchanged.
std::string birthDateToRecordDate(std::string_view screenDate, DateParts today);

// --- calendar month key YYMM ---------------------------------------------

// "YYMM" -> packed month (day 0), year windowed.
PackedMonth packMonth(std::string_view monthKey);
// Packed date or month -> "YYMM".
std::string monthKey(PackedDate date);

// --- long heading date ---------------------------------------------------

// Day names: "Mon" .. "Sun" for 0 .. 6.
std::string_view dayName(int weekday);
// Month names, four characters each: "Jan." .. "May " .. "June" "July" ..
// "Dec." for 1 .. 12.
std::string_view monthName(int month);
// "Sat. Feb. 29, 1992  ": day name ". " month name " " day (no leading blank
// or zero) ", " four-digit year and two blanks.
std::string longDate(PackedDate date);

// --- times ---------------------------------------------------------------

// "HH:MMa" -> minutes: hours from characters 1-2, minutes from 4-5 (non-digits
// read as 0), pm when the text holds "p" or "P" anywhere, hour 12 counts as
// 0. Always within 0 .. 24 * 60 - 1 for any input.
Minutes timeToMinutes(std::string_view entryTime);
// Minutes -> "HH:MMa"/"HH:MMp" (entry form, hour zero-padded: "09:00a").
std::string minutesToEntryTime(Minutes t);
// Minutes -> " 9:05 " / " 1:30p" / "12:00p" / "12:00 ".
std::string minutesToDisplayTime(Minutes t);
// Minutes -> "HHMM" (24-hour, zero-padded).
std::string minutesToHHMM(Minutes t);
// "HHMM" -> minutes; nullopt when not four digits forming a time of day.
std::optional<Minutes> hhmmToMinutes(std::string_view hhmm);

}  // namespace dates
