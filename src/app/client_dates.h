#pragma once
// The rule behind each client's LAST_APPT and NEXT_APPT, and the book
// grouped by client once so that every client is settled by a lookup
// instead of a pass over the whole book.
#include <cstdint>
#include <vector>

#include "book/store/store.h"
#include "dates/dates.h"

namespace app {

using dates::PackedDate;

// A client's two dates; 0 as last and dates::NoDate as next mean none.
struct LastNext {
  PackedDate last{};
  PackedDate next = dates::NoDate;
  friend bool operator==(const LastNext&, const LastNext&) = default;
};

// The dates the book holds for one client: its latest appointment before
// today and its earliest from today on, no-shows left out.
struct BookDates {
  PackedDate latestBefore{};
  PackedDate earliestFrom = dates::NoDate;
};

// A stored NEXT_APPT that has passed becomes the last appointment, even when
// the book no longer holds it; else a passed LAST_APPT stays. The book then
// moves last later and next earlier. Stored dates of 0 are blank.
LastNext settleLastNext(PackedDate storedLast, PackedDate storedNext, const BookDates& book, PackedDate today);

// Every client's book dates, from one pass over the book.
class BookDatesByClient {
 public:
  BookDatesByClient(const book::BookTables& book, PackedDate today);
  // Nothing booked gives the empty BookDates.
  BookDates of(double clientRecord) const;

 private:
  std::vector<BookDates> byClient_;  // index = client record number
};

// The same answer by scanning the whole book for one client: the plain form
// of the rule, kept to check the grouped form against.
LastNext scanLastNext(const book::BookTables& book, double clientRecord, PackedDate storedLast,
                      PackedDate storedNext, PackedDate today);

}  // namespace app
