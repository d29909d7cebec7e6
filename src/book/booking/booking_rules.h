#pragma once
// The booking rules of the day screen as plain functions over the tables:
// the overlap with the next entry of the day, the double-booking scan, the
// service code lookup, the next appointment of a client and the pages of
// the service list. The screens in this folder ask the user and call these.
#include <cstdint>
#include <string_view>

#include "book/store/store.h"

namespace book {

inline constexpr int MinLength = 1;    // minutes of an entry: one byte
inline constexpr int MaxLength = 255;
inline constexpr Minutes MinutesPerDay = 24 * 60;

inline bool lengthInRange(int minutes) { return minutes >= MinLength && minutes <= MaxLength; }

// Whether an entry of `length` minutes from `time` would reach into the next
// entry of the provider's day at or after `time`. An entry that started
// earlier and is still running does not count: only the next one does.
bool overlapsNextEntry(const BookTables& tables, int provider, PackedDate date, Minutes time, int length);

// The entry a new entry of `length` minutes from `time` would share time
// with: the next entry of the day when it reaches into it (the overlap
// above), else an entry of that day that started earlier and is still
// running at `time`, else an entry of the day before that runs past
// midnight into it. 0 when the time is free. F7 itself asks only about the
// next entry, since its rows start where the entries before them end; a
// series and the openings pick times on days the user has not seen.
int entryInTheWay(const BookTables& tables, int provider, PackedDate date, Minutes time, int length);

// The first provider (1 .. providerCount) with an entry of `client` on `date`
// that is running at `time` or starts within the `length` minutes after it;
// 0 when the client is free then. Every loaded provider is looked at, the
// one booked for included (a group may hold the client already).
int findDoubleBooking(const BookTables& tables, int client, PackedDate date, Minutes time, int length);

// What F7 settles for a new appointment: its services (ServiceTable rows,
// 0 = none) and its length in minutes.
struct NewBooking {
  std::uint8_t service1 = 0;
  std::uint8_t service2 = 0;
  std::uint8_t length = 0;
};

// The entry F7 writes for a client: no flags, the name packed from the
// client's folder.
ApptEntry clientEntry(int provider, PackedDate date, Minutes time, int client, std::string_view firstName,
                      std::string_view lastName, const NewBooking& booking);

// The ServiceTable row whose code equals `typed`, letter case and trailing
// blanks ignored; 0 when there is none. An empty or blank `typed` gives 0.
int findService(const BookTables& tables, std::string_view typed);

// F5's place in the book, kept for the whole run (in the run state): the
// index found last (0: the next search starts at the beginning) and the
// client it belongs to.
struct FindPlace {
  int& findPos;
  int& lastFindClient;
};

// The index of the client's next entry after findPos in table order
// (provider, date, time), which becomes findPos; 0 when none is left, and
// findPos goes back to 0 so the next search starts again. Another client
// than the last one starts at the beginning. Entries of providers that are
// not loaded are passed over: no screen shows them.
int findNextEntry(const BookTables& tables, FindPlace place, int client);

// The service list: 96 services a page, 4 columns of 24 rows, 20 columns
// apart.
inline constexpr int ServicesPerPage = 96;
inline constexpr int ServiceListRows = 24;
inline constexpr int ServiceListColumnWidth = 20;

struct ServicePage {
  int first = 1;  // ServiceTable rows first .. last
  int last = 0;
};
// Page `page` (0 first) of `serviceCount` services.
ServicePage servicePage(int serviceCount, int page);
int servicePageCount(int serviceCount);
struct ScreenPlace {
  int row = 1;
  int column = 1;
};
// Where the k-th service (0 first) of a page stands.
inline ScreenPlace serviceListPlace(int k) {
  return {1 + k % ServiceListRows, 1 + (k / ServiceListRows) * ServiceListColumnWidth};
}

}  // namespace book
