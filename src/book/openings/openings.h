#pragma once
// The next free times across providers for an appointment of a given
// length: inside the provider's working hours of that date by the calendar,
// clear of every entry and block, and never in a full book. No screen here:
// the openings box of the day screen and the overviews, and the office's
// command-line tool, call the same function.
#include <vector>

#include "book/store/store.h"

namespace book {

enum class DayPart {
  Any,
  Morning,    // starting before noon
  Afternoon,  // starting at noon or later (the evening too)
};

inline constexpr Minutes Noon = 12 * 60;
inline constexpr int OpeningsShown = 10;

struct OpeningsQuery {
  int length = 0;        // minutes, 1 .. 255
  int provider = 0;      // 1 .. providerCount, or 0 for any provider
  PackedDate from{};     // the first date looked at, from its midnight
  DayPart part = DayPart::Any;
  // The client to be booked, 0 for none: with a client, times when the
  // client is booked with anyone are passed over (F7 would ask about them).
  int client = 0;
  int count = OpeningsShown;
};

struct Opening {
  int provider = 0;
  PackedDate date{};
  Minutes time = 0;
  friend bool operator==(const Opening&, const Opening&) = default;
};

// The first query.count openings in order of date, time and provider. Within
// a free stretch the openings follow one another back to back (09:00, 10:00,
// 11:00 for an hour in a free morning). The search ends with the latest
// month that has a calendar for the providers asked about, so a book with
// every provider full gives fewer or none. None at all for a length outside
// 1 .. 255, an unknown provider or a full book.
std::vector<Opening> findOpenings(const BookTables& tables, const OpeningsQuery& query);

}  // namespace book
