/*
 * Checks how a client's last and next appointment dates are settled from two stored dates and the
 * book. The rule is reached by two routes: BookDatesByClient groups the whole book once and
 * settleLastNext works from one client's share, while scanLastNext goes through the book for a
 * single client. Hand-written cases pin the expected dates for both routes, and random books then
 * hold the grouped route to the scan. The current day is passed in as Today, so no clock takes
 * part.
 */
#include "app/client_dates.h"

#include <gtest/gtest.h>

#include <random>

#include "support/appt_builder.h"

namespace {

using rixtest::appt;
using app::LastNext;
using dates::makeDate;
using dates::NoDate;
using dates::PackedDate;

const PackedDate Today = makeDate(1994, 1, 12);  // a Wednesday
const PackedDate None{};

// Three providers cover every number used below, since the random books draw 1 + rng() % 3.
// Entries are added in the caller's order, which need not be date order.
book::BookTables bookOf(const std::vector<book::ApptEntry>& entries) {
  book::BookTables b;
  b.setProviders({{"A"}, {"B"}, {"C"}}, 16);
  b.loadBookBytes("", 2800);
  for (const auto& e : entries) b.addAppt(e);
  return b;
}

TEST(LastNextRule, Cases) {
  struct Case {
    const char* what;
    PackedDate storedLast, storedNext;
    std::vector<book::ApptEntry> book;
    LastNext expected;
  };
  // In time order these run longAgo, lastMonday, yesterday, Today, nextWeek, so each case has one
  // clear winner. With longAgo and lastMonday stored and an entry yesterday, the last date is
  // yesterday.
  const PackedDate lastMonday = makeDate(1994, 1, 10), yesterday = makeDate(1994, 1, 11),
                   nextWeek = makeDate(1994, 1, 19), longAgo = makeDate(1993, 6, 1);
  const Case cases[] = {
      {"only appointment today: last stays, next is today",
       longAgo,
       None,
       {appt().on(Today).client(1)},
       {longAgo, Today}},
      {"no-show yesterday never counts; next week does",
       longAgo,
       None,
       {appt().on(yesterday).client(1).noShow(), appt().provider(2).on(nextWeek).client(1)},
       {longAgo, nextWeek}},
      {"a passed NEXT_APPT becomes the last, the book holding nothing", longAgo, lastMonday, {}, {lastMonday, NoDate}},
      {"a later past entry wins over the stored dates",
       longAgo,
       lastMonday,
       {appt().provider(3).on(yesterday).client(1)},
       {yesterday, NoDate}},
      {"another client's entries do not count",
       None,
       None,
       {appt().on(yesterday).client(2), appt().on(nextWeek).client(2)},
       {None, NoDate}},
      {"the earliest coming entry is next",
       None,
       nextWeek,
       {appt().on(nextWeek).client(1), appt().provider(2).on(Today).client(1)},
       {None, Today}},
      {"a stored next in the future is only kept by the book", None, nextWeek, {}, {None, NoDate}},
      {"a stored last not yet passed is dropped", Today, None, {}, {None, NoDate}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const book::BookTables b = bookOf(c.book);
    const app::BookDatesByClient grouped(b, Today);
    EXPECT_EQ(app::settleLastNext(c.storedLast, c.storedNext, grouped.of(1), Today), c.expected);
    EXPECT_EQ(app::scanLastNext(b, 1, c.storedLast, c.storedNext, Today), c.expected);
  }
}

// The grouped book gives every client what a scan of the whole book gives.
TEST(LastNextRule, GroupedEqualsTheScanOnRandomBooks) {
  // A fixed seed and plain remainders give the same books on every run, so a failing round can be
  // repeated.
  std::mt19937 rng(14);
  for (int round = 0; round < 40; ++round) {
    const int clients = 1 + static_cast<int>(rng() % 60);
    std::vector<book::ApptEntry> entries;
    const int count = static_cast<int>(rng() % 400);
    for (int i = 0; i < count; ++i) {
      // The cast comes before the subtraction because rng() is unsigned and would wrap below zero.
      // The offsets run from -30 to 29 days, so entries fall on both sides of Today.
      const PackedDate d = *dates::addDays(Today, static_cast<long>(rng() % 60) - 30);
      entries.push_back(appt()
                            .provider(1 + static_cast<int>(rng() % 3))
                            .on(d)
                            .client(static_cast<int>(rng() % (clients + 1)))
                            .noShow(rng() % 5 == 0));
    }
    const book::BookTables b = bookOf(entries);
    const app::BookDatesByClient grouped(b, Today);
    // One number beyond the last client is asked too: no entry can carry it, so the answer for a
    // client missing from the book is compared as well.
    for (int c = 1; c <= clients + 1; ++c) {
      auto stored = [&] { return rng() % 3 == 0 ? None : *dates::addDays(Today, static_cast<long>(rng() % 60) - 30); };
      const PackedDate last = stored(), next = stored();
      ASSERT_EQ(app::settleLastNext(last, next, grouped.of(c), Today), app::scanLastNext(b, c, last, next, Today))
          << "round " << round << " client " << c;
    }
  }
}

}  // namespace
