#pragma once
// A recurring series of one client's appointment: its dates, the state of
// each date against the book (free, or why not), and the booking of the
// free ones, each exactly the entry F7 writes. No screen here; the series
// screen asks and shows.
#include <string>
#include <vector>

#include "book/booking/booking_rules.h"
#include "book/store/store.h"

namespace book {

inline constexpr int MaxSeriesTimes = 52;
inline constexpr int MaxEveryWeeks = 4;

// How often the appointment comes back.
struct SeriesRule {
  int everyWeeks = 1;    // 1 .. 4 (not read when monthly)
  // The same weekday of each month: the first date's week of its month
  // (the 2nd Tuesday) in every month after it.
  bool monthly = false;
};

struct SeriesDate {
  PackedDate date{};     // the day; for a missing weekday the 1st of its month
  bool missing = false;  // the month has no such weekday (no 5th Tuesday)
  friend bool operator==(const SeriesDate&, const SeriesDate&) = default;
};

struct SeriesDates {
  std::vector<SeriesDate> dates;  // the first date first
  // Fewer than asked: the next date would be past the last date the book
  // can hold (12/31/79).
  bool endOfRange = false;
};

// Which of its weekday in the month a date is: 1 for days 1-7 ... 5 for
// days 29-31.
int weekOfMonth(PackedDate date);
// The date's weekday and its week of the month: "2nd Tue".
std::string weekdayOfMonthText(PackedDate date);

// `times` dates from `first` (1 .. 52; outside that, none). A month that
// lacks the weekday is listed as missing, never moved to another day, and
// counts as one of the times.
SeriesDates seriesDates(PackedDate first, const SeriesRule& rule, int times);

enum class SeriesState {
  Free,
  NoSuchDay,     // the month lacks the weekday
  NotWorking,    // the provider has no working hours that day by the calendar
  Overlaps,      // it would share time with another entry (entry)
  DoubleBooked,  // the client is booked with someone at that time (provider)
  BookFull,      // no room is left for it once the dates before it are booked
};

struct SeriesItem {
  SeriesDate when;
  SeriesState state = SeriesState::Free;
  int entry = 0;     // Overlaps: the ApptTable index it runs into
  int provider = 0;  // DoubleBooked: the provider the client is booked with
};

// What every date of the series books: F7's values at one time of one
// provider's day.
struct SeriesRequest {
  int provider = 0;
  Minutes time = 0;
  int client = 0;
  std::string firstName;
  std::string lastName;
  NewBooking booking;
};

// The state of every date, by F7's rules: the calendar's working hours,
// the entry in the way, the double-booking scan and the room left in the
// book (the free dates take it in date order).
std::vector<SeriesItem> previewSeries(const BookTables& tables, const SeriesRequest& request,
                                      const SeriesDates& dates);

// What the preview says of a date: "free", "overlaps 10:30a SMITH,JOHN",
// "client booked with (DR2 )", "not working that day", "book full", or
// for a missing weekday which one, from the series' first date: "no 5th
// Tue in May 1993".
std::string seriesStateText(const BookTables& tables, const SeriesItem& item, PackedDate first);

inline int freeDates(const std::vector<SeriesItem>& items) {
  int n = 0;
  for (const SeriesItem& i : items) n += i.state == SeriesState::Free ? 1 : 0;
  return n;
}

// Adds every free date of the preview as F7's entry, in date order; the
// others are left alone. Returns how many were added.
int bookSeries(BookTables& tables, const SeriesRequest& request, const std::vector<SeriesItem>& items);

}  // namespace book
