/*
 * Checks the calendar and clock conversions of the dates library against fixed tables and a full
 * walk of its range. A packed date is the hub: text in screen, record, month-key and long form is
 * turned into it or produced from it, so a single row can test several functions against each
 * other. Dates run from 01/01/80 to 12/31/79, where two-digit years 80 to 99 mean 19xx and 00 to
 * 79 mean 20xx. Times are minutes since midnight, 0 to 1439. The tests share no mutable state and
 * can run in any order.
 */
#include "dates/dates.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using dates::PackedDate;

// Rows using this type must stay in ascending date order, because the ordering test compares each
// row with its predecessor.
struct DateCase {
  const char* screen;
  // Years since 1980 times 512, plus month times 32, plus day. For 08/08/88 that is 8 * 512 + 8 *
  // 32 + 8 = 4360.
  unsigned packed;
  const char* record;
  // Ends in two spaces. The month name fills four columns before its separating space, which is
  // why May shows two spaces before the day.
  const char* longForm;
  // Two-digit year, then month, with no day: 08/08/88 gives 8808.
  const char* key;
};

// Each row must hold in every direction: pack, unpack to screen, record form
// both ways, long heading (weekday), month key.
const DateCase DateCases[] = {
    {"01/01/80", 33, "19800101", "Tue. Jan. 1, 1980  ", "8001"},
    {"08/08/88", 4360, "19880808", "Mon. Aug. 8, 1988  ", "8808"},
    {"02/29/92", 6237, "19920229", "Sat. Feb. 29, 1992  ", "9202"},
    {"01/05/94", 7205, "19940105", "Wed. Jan. 5, 1994  ", "9401"},
    {"06/15/95", 7887, "19950615", "Thu. June 15, 1995  ", "9506"},
    {"05/01/97", 8865, "19970501", "Thu. May  1, 1997  ", "9705"},
    {"12/31/99", 10143, "19991231", "Fri. Dec. 31, 1999  ", "9912"},
    {"01/01/00", 10273, "20000101", "Sat. Jan. 1, 2000  ", "0001"},
    {"02/29/00", 10333, "20000229", "Tue. Feb. 29, 2000  ", "0002"},
    {"03/01/00", 10337, "20000301", "Wed. Mar. 1, 2000  ", "0003"},
    {"07/04/26", 23780, "20260704", "Sat. July 4, 2026  ", "2607"},
    {"02/29/64", 43101, "20640229", "Fri. Feb. 29, 2064  ", "6402"},
    {"12/31/79", 51103, "20791231", "Sun. Dec. 31, 2079  ", "7912"},
};

TEST(Dates, FormsOfADate) {
  for (const DateCase& c : DateCases) {
    SCOPED_TRACE(c.screen);
    PackedDate d = dates::packDate(c.screen);
    EXPECT_EQ(d.value, c.packed);
    EXPECT_EQ(dates::screenDate(d), c.screen);
    EXPECT_EQ(dates::recordDate(d), c.record);
    EXPECT_EQ(dates::packRecordDate(c.record), d);
    EXPECT_EQ(dates::recordDateToScreenDate(c.record), c.screen);
    EXPECT_EQ(dates::screenDateToRecordDate(c.screen), c.record);
    EXPECT_EQ(dates::longDate(d), c.longForm);
    EXPECT_EQ(dates::monthKey(d), c.key);
    // A month key carries no day, so it can only match the date reduced to its month, which is the
    // same year and month with day 0.
    EXPECT_EQ(dates::packMonth(c.key), dates::monthOf(d));
    EXPECT_EQ(dates::dateOfDayNumber(dates::dayNumber(d)), d);
    EXPECT_TRUE(dates::isValidDate(c.screen));
  }
}

TEST(Dates, OrderAcrossTheCenturyIsUnsigned) {
  // Each date is later than the one before, including over 1999 -> 2000 and
  // into the top half of the 16-bit range.
  for (std::size_t i = 1; i < std::size(DateCases); ++i) {
    // Starts at the second row, since each step looks back one. From 02/29/64 on the values pass
    // 32767: 43101 read as a signed 16-bit number would be -22435 and sort before 1980.
    SCOPED_TRACE(DateCases[i].screen);
    EXPECT_LT(dates::packDate(DateCases[i - 1].screen), dates::packDate(DateCases[i].screen));
  }
  // The NoDate marker sorts after the last real date, so it can't be mistaken for a day inside the
  // window.
  EXPECT_LT(dates::LastDate, dates::NoDate);
  EXPECT_EQ(dates::packDate("12/31/79"), dates::LastDate);
  EXPECT_EQ(dates::packDate("01/01/80"), dates::FirstDate);
}

TEST(Dates, Validity) {
  struct Case {
    const char* text;
    // Lets blank, all-zero and zero-length texts count as valid; the blank date appears with both
    // settings to show that the flag alone decides.
    bool allowEmpty;
    bool valid;
  };
  const Case cases[] = {
      {"02/29/92", false, true},  {"02/29/93", false, false}, {"02/29/96", false, true},
      {"02/29/00", false, true},  {"02/29/01", false, false}, {"02/28/01", false, true},
      {"04/31/94", false, false}, {"04/30/94", false, true},  {"12/31/79", false, true},
      {"13/01/94", false, false}, {"00/10/94", false, false}, {"01/00/94", false, false},
      {"01/32/94", false, false}, {"  /  /  ", false, false}, {"  /  /  ", true, true},
      {"00/00/00", true, true},   {"", true, true},           {"xx/yy/zz", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + (c.allowEmpty ? " empty allowed" : ""));
    EXPECT_EQ(dates::isValidDate(c.text, c.allowEmpty), c.valid);
  }
}

TEST(Dates, EmptyDates) {
  EXPECT_EQ(dates::packDate("  /  /  ").value, 0);
  EXPECT_EQ(dates::screenDate(PackedDate{0}), "  /  /  ");
  EXPECT_EQ(dates::recordDate(PackedDate{0}), "        ");
  EXPECT_EQ(dates::screenDateToRecordDate("  /  /  "), "        ");
  // A stored date holding only a century, such as "19" and six blanks, counts as empty just like a
  // fully blank one.
  for (const char* stored : {"        ", "19      ", "20      ", ""}) {
    SCOPED_TRACE(std::string("[") + stored + "]");
    EXPECT_EQ(dates::recordDateToScreenDate(stored), "  /  /  ");
    EXPECT_EQ(dates::packRecordDate(stored).value, 0);
  }
  // Texts already in the other form pass through unchanged.
  EXPECT_EQ(dates::recordDateToScreenDate("03/21/94"), "03/21/94");
  EXPECT_EQ(dates::screenDateToRecordDate("19940321"), "19940321");
}

TEST(Dates, YearWindow) {
  struct Case {
    int twoDigit;
    int full;
  };
  // Covers both sides of the pivot: 79 becomes 2079 while 80 becomes 1980.
  for (Case c : {Case{80, 1980}, Case{99, 1999}, Case{0, 2000}, Case{79, 2079}, Case{47, 2047}}) {
    SCOPED_TRACE(c.twoDigit);
    EXPECT_EQ(dates::fullYear(c.twoDigit), c.full);
    EXPECT_EQ(dates::twoDigitYear(c.full), c.twoDigit);
  }
  // Years the packed field cannot hold are clamped, never wrapped.
  EXPECT_EQ(dates::makeDate(1975, 6, 1), dates::makeDate(1980, 6, 1));
  // 2200 is 220 years past 1980, more than seven bits hold. The limit is 2079, the end of the
  // window, and month and day are kept.
  EXPECT_EQ(dates::makeDate(2200, 6, 1), dates::makeDate(2079, 6, 1));
}

TEST(Dates, DaysInMonth) {
  struct Case {
    int year, month, days;
  };
  // Months outside 1 to 12 give 0 days. 2000 is a leap year because it divides by 400, so inside
  // the window every fourth year is one.
  const Case cases[] = {{1980, 2, 29}, {1981, 2, 28}, {2000, 2, 29}, {2078, 2, 28},
                        {1994, 4, 30}, {1994, 9, 30}, {1994, 12, 31}, {1994, 0, 0},
                        {1994, 13, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
    EXPECT_EQ(dates::daysInMonth(c.year, c.month), c.days);
  }
}

TEST(Dates, DayStepping) {
  struct Case {
    const char* from;
    long days;
    const char* to;  // nullptr: refused, the window ends
  };
  // The 366-day step crosses the whole leap year 1980 and lands on 01/01/81. The last rows step up
  // to and past both ends of the window.
  const Case cases[] = {
      {"02/28/92", 1, "02/29/92"},  {"02/29/92", 1, "03/01/92"},  {"02/28/93", 1, "03/01/93"},
      {"12/31/99", 1, "01/01/00"},  {"01/01/00", -1, "12/31/99"}, {"02/28/00", 1, "02/29/00"},
      {"03/01/00", -1, "02/29/00"}, {"01/01/80", 366, "01/01/81"}, {"08/08/88", 7, "08/15/88"},
      {"01/01/80", -1, nullptr},    {"12/31/79", 1, nullptr},     {"12/30/79", 1, "12/31/79"},
      {"01/02/80", -1, "01/01/80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " + " + std::to_string(c.days));
    std::optional<PackedDate> r = dates::addDays(dates::packDate(c.from), c.days);
    if (c.to == nullptr) {
      EXPECT_FALSE(r.has_value());
    } else {
      // Must be an ASSERT: it leaves the test before the next line dereferences an empty optional.
      ASSERT_TRUE(r.has_value());
      EXPECT_EQ(dates::screenDate(*r), c.to);
    }
  }
  EXPECT_FALSE(dates::previousDay(dates::FirstDate).has_value());
  EXPECT_FALSE(dates::nextDay(dates::LastDate).has_value());
  // The marker has no following day, so stepping from it is refused as well.
  EXPECT_FALSE(dates::nextDay(dates::NoDate).has_value());
}

TEST(Dates, EveryDayOfTheWindowRoundTrips) {
  // Walks the whole window: the day number and weekday advance by one each
  // day, and each date survives the screen and record forms.
  PackedDate d = dates::FirstDate;
  // Day numbers count from 1 at 01/01/80. The window's 100 years include 25 leap days, so the
  // count ends at 36525.
  long n = 1;
  // Weekdays count from 0 for Monday to 6 for Sunday.
  int weekday = 1;  // 01/01/80 was a Tuesday
  for (;;) {
    ASSERT_EQ(dates::dayNumber(d), n) << dates::screenDate(d);
    ASSERT_EQ(dates::dayOfWeek(d), weekday) << dates::screenDate(d);
    ASSERT_TRUE(dates::isValidDate(dates::screenDate(d))) << dates::screenDate(d);
    ASSERT_EQ(dates::packDate(dates::screenDate(d)), d);
    ASSERT_EQ(dates::packRecordDate(dates::recordDate(d)), d);
    std::optional<PackedDate> next = dates::nextDay(d);
    // An empty result from nextDay is the loop's normal way out; the check after the loop proves
    // that it came at the last date and not earlier.
    if (!next) break;
    ASSERT_LT(d, *next);
    d = *next;
    ++n;
    weekday = (weekday + 1) % 7;
  }
  EXPECT_EQ(d, dates::LastDate);
}

TEST(Dates, ScreenFormsFromOtherSources) {
  EXPECT_EQ(dates::systemToScreenDate("08-08-1988"), "08/08/88");
  EXPECT_EQ(dates::systemToScreenDate("01-15-2026"), "01/15/26");
  // A year below the window no longer collapses onto 1980: it is 20xx.
  EXPECT_EQ(dates::packDate("06/01/05"), dates::makeDate(2005, 6, 1));
  // Month keys follow the same century pivot: 88 gives 1988 and 03 gives 2003.
  EXPECT_EQ(dates::packMonth("8808"), dates::makeDate(1988, 8, 0));
  EXPECT_EQ(dates::packMonth("0312"), dates::makeDate(2003, 12, 0));
}

TEST(Dates, Names) {
  EXPECT_EQ(dates::dayName(0), "Mon");
  EXPECT_EQ(dates::dayName(6), "Sun");
  // Names are four characters wide, so May is padded, and a month out of range gives four blanks.
  EXPECT_EQ(dates::monthName(5), "May ");
  EXPECT_EQ(dates::monthName(6), "June");
  EXPECT_EQ(dates::monthName(7), "July");
  EXPECT_EQ(dates::monthName(12), "Dec.");
  EXPECT_EQ(dates::monthName(13), "    ");
}

TEST(Times, Forms) {
  struct Case {
    dates::Minutes t;
    const char* entry;
    // Morning times end in a blank instead of "a", and the hour's leading zero becomes a space.
    const char* display;
    const char* hhmm;
  };
  const Case cases[] = {
      {0, "12:00a", "12:00 ", "0000"},   {5, "12:05a", "12:05 ", "0005"},
      {540, "09:00a", " 9:00 ", "0900"}, {545, "09:05a", " 9:05 ", "0905"},
      {719, "11:59a", "11:59 ", "1159"}, {720, "12:00p", "12:00p", "1200"},
      {725, "12:05p", "12:05p", "1205"}, {750, "12:30p", "12:30p", "1230"},
      {795, "01:15p", " 1:15p", "1315"}, {810, "01:30p", " 1:30p", "1330"},
      {1439, "11:59p", "11:59p", "2359"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    EXPECT_EQ(dates::minutesToEntryTime(c.t), c.entry);
    EXPECT_EQ(dates::minutesToDisplayTime(c.t), c.display);
    EXPECT_EQ(dates::minutesToHHMM(c.t), c.hhmm);
    EXPECT_EQ(dates::timeToMinutes(c.entry), c.t);
    // The display form must read back too, so a blank suffix means morning: "12:05 " is 5, while
    // "12:05p" is 725.
    EXPECT_EQ(dates::timeToMinutes(c.display), c.t);
    EXPECT_EQ(dates::hhmmToMinutes(c.hhmm), c.t);
  }
}

TEST(Times, ReadingOddTexts) {
  struct Case {
    const char* text;
    dates::Minutes t;
  };
  // Reading this form doesn't fail. Characters that aren't digits count as zero, so "ab:cdp" is
  // zero plus the 720 minutes of "p", and "99:99p" is held at 1439.
  const Case cases[] = {
      {"09:00A", 540}, {"01:15P", 795}, {" 9:00a", 540}, {"", 0},
      {"  :  a", 0},   {"ab:cdp", 720}, {"99:99p", 1439},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(dates::timeToMinutes(c.text), c.t);
  }
  // The four-digit form is strict by contrast: hour 24, minute 60, a short text, a letter or an
  // empty text yields no value instead of 0.
  for (const char* bad : {"2400", "1260", "12:0", "12a0", ""}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(dates::hhmmToMinutes(bad).has_value());
  }
}

TEST(BirthDates, TheLatestCenturyNotAfterToday) {
  struct Case {
    const char* typed;
    // Passed in rather than read from the clock, so the expected century doesn't change with the
    // day the test runs.
    dates::DateParts today;
    const char* stored;
  };
  // The 1980 pivot doesn't apply to births: 01/01/50 is stored as 1950, though year 50 elsewhere
  // means 2050. The whole date is compared with today, not just the year.
  const Case cases[] = {
      {"01/01/50", {2026, 12, 22}, "19500101"},
      {"01/01/20", {2026, 12, 22}, "20200101"},
      {"12/22/26", {2026, 12, 22}, "20261222"},  // today itself
      {"12/23/26", {2026, 12, 22}, "19261223"},  // tomorrow is a century ago
      {"03/21/94", {1994, 3, 20}, "18940321"},
      {"03/21/94", {2026, 12, 22}, "19940321"},
      {"02/29/00", {2026, 1, 1}, "20000229"},
      {"  /  /  ", {2026, 12, 22}, "        "},
      {"19500101", {2026, 12, 22}, "19500101"},  // already stored form
  };
  for (const Case& c : cases) EXPECT_EQ(dates::birthDateToRecordDate(c.typed, c.today), c.stored) << c.typed;
}

}  // namespace
