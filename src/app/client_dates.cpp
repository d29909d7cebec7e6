/*
 * Settles a client's last and next dates from the stored pair and the appointment book.
 * BookDatesByClient passes over the book to fill a table indexed by client number, of() looks a
 * client up in it, and settleLastNext merges the result with the stored dates. The table must be
 * built with the same today as the merge uses.
 */
#include "app/client_dates.h"

#include <algorithm>

namespace app {

LastNext settleLastNext(PackedDate storedLast, PackedDate storedNext, const BookDates& book, PackedDate today) {
  LastNext r;
  // With today 5 May, a stored next of 2 May becomes last. A stored next of 9 May is dropped, so
  // next comes from the book alone.
  if (storedNext != PackedDate{} && storedNext < today)
    r.last = storedNext;
  else if (storedLast != PackedDate{} && storedLast < today)
    r.last = storedLast;
  if (book.latestBefore > r.last) r.last = book.latestBefore;
  if (book.earliestFrom < r.next) r.next = book.earliestFrom;
  return r;
}

BookDatesByClient::BookDatesByClient(const book::BookTables& book, PackedDate today) {
  int highest = 0;
  for (int i = 1; i < book.apptCount(); ++i) highest = std::max<int>(highest, book.entry(i).clientRecord);
  byClient_.assign(static_cast<std::size_t>(highest) + 1, BookDates{});
  for (int i = 1; i < book.apptCount(); ++i) {
    const book::ApptEntry& e = book.entry(i);
    // Numbers of zero or below have no slot in the table.
    if (e.clientRecord <= 0 || e.noShow()) continue;
    BookDates& d = byClient_[static_cast<std::size_t>(e.clientRecord)];
    // An appointment dated today counts as next, not last.
    if (e.date < today) {
      if (e.date > d.latestBefore) d.latestBefore = e.date;
    } else if (e.date < d.earliestFrom) {
      d.earliestFrom = e.date;
    }
  }
}

BookDates BookDatesByClient::of(double clientRecord) const {
  if (clientRecord < 1 || clientRecord >= static_cast<double>(byClient_.size())) return {};
  return byClient_[static_cast<std::size_t>(clientRecord)];
}

LastNext scanLastNext(const book::BookTables& book, double clientRecord, PackedDate storedLast,
                      PackedDate storedNext, PackedDate today) {
  LastNext r = settleLastNext(storedLast, storedNext, {}, today);
  for (int i = 1; i < book.apptCount(); ++i) {
    const book::ApptEntry& e = book.entry(i);
    if (e.clientRecord != clientRecord || e.noShow()) continue;
    if (e.date > r.last && e.date < today) r.last = e.date;
    if (e.date < r.next && e.date >= today) r.next = e.date;
  }
  return r;
}

}  // namespace app
