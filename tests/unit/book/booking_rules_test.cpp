// The booking rules without a screen: the overlap with the next entry, the
// double-booking scan, the service lookup, the find position and the pages
// of the service list.
#include <gtest/gtest.h>

#include <string>

#include "book/booking/booking_rules.h"
#include "screens/book/day_book_builder.h"

namespace {

using rixtest::appt;
using rixtest::BookBuilder;
using rixtest::hm;
using rixtest::mdy;

const dates::PackedDate Aug8 = mdy(8, 8, 1988);
const dates::PackedDate Aug9 = mdy(8, 9, 1988);

// Only the first entry at or after the asked time is looked at, and touching is not overlapping:
// 10:30 plus 30 minutes ends at 11:00 and is free, 31 minutes is not.
TEST(BookingRules, OverlapLooksOnlyAtTheNextEntryOfTheDay) {
  BookBuilder b(2);
  b.book(appt().on(Aug8).at(hm(9, 0)).length(60).client(5))
      .book(appt().on(Aug8).at(hm(11, 0)).client(6))
      .book(appt().on(Aug9).at(hm(8, 0)).client(7));
  b.book(appt().provider(2).on(Aug8).at(hm(10, 0)).client(8));
  // The 23:00 case guards the date check: 1380 + 255 = 1635 minutes is beyond 480, the minute of
  // the 8:00 entry on Aug 9, so comparing minutes without the date would report an overlap.
  struct Case {
    const char* name;
    int provider;
    dates::Minutes time;
    int length;
    bool overlaps;
  } cases[] = {
      {"ends where the next begins", 1, hm(10, 30), 30, false},
      {"one minute into the next", 1, hm(10, 30), 31, true},
      {"at the time of an entry (a group, a block over a block)", 1, hm(9, 0), 1, true},
      {"inside a running entry: only the next one counts", 1, hm(9, 30), 90, false},
      {"inside a running entry, reaching the next", 1, hm(9, 30), 91, true},
      {"after the day's last entry: the next day does not count", 1, hm(23, 0), 255, false},
      {"another provider's entry does not count", 2, hm(10, 40), 255, false},
      {"before another provider's only entry", 2, hm(9, 45), 16, true},
      {"a provider without entries", 3, hm(9, 0), 255, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(book::overlapsNextEntry(b.t, c.provider, Aug8, c.time, c.length), c.overlaps) << c.name;
}

// The answer here is the entry's number in the book, counted from 1, with 0 for a free time.
// Entries already running count too, unlike in the overlap check above.
TEST(BookingRules, EntryInTheWayAlsoSeesRunningEntriesAndTheEveningBefore) {
  const dates::PackedDate Aug7 = mdy(8, 7, 1988);
  BookBuilder b(2);
  b.book(appt().on(Aug7).at(hm(23, 30)).length(60).client(4));                                // until 00:30 on Aug 8
  // a group
  b.book(appt().on(Aug8).at(hm(9, 0)).length(60).client(5)).book(appt().on(Aug8).at(hm(9, 0)).length(20).client(6));
  b.book(appt().on(Aug8).at(hm(11, 0)).client(7));
  b.block(1, Aug8, hm(13, 0), 255);                                  // until 17:15
  b.book(appt().provider(2).on(Aug8).at(hm(10, 0)).client(8));
  // Numbers follow the table order of provider, date and start time. Of two entries at the same
  // start the one booked later stands first, so the 20-minute entry is 2 and the 60-minute one 3.
  const int evening = 1, groupNewest = 2, groupOlder = 3, eleven = 4, block = 5;
  struct Case {
    const char* name;
    int provider;
    dates::Minutes time;
    int length;
    int entry;
  } cases[] = {
      {"the evening before, past midnight", 1, hm(0, 0), 10, evening},
      {"just after it ends", 1, hm(0, 30), 30, 0},
      {"the next entry first: the group's newest", 1, hm(8, 30), 31, groupNewest},
      {"running: the group's older, longer entry", 1, hm(9, 30), 10, groupOlder},
      {"the shorter one has ended, the longer not", 1, hm(9, 20), 5, groupOlder},
      {"between them", 1, hm(10, 0), 60, 0},
      {"reaching the 11:00 entry", 1, hm(10, 0), 61, eleven},
      {"inside a long block", 1, hm(17, 0), 5, block},
      {"after the block", 1, hm(17, 15), 255, 0},
      {"another provider's entries never count", 2, hm(9, 0), 60, 0},
  };
  // An end is exclusive for running entries as well: at 9:20 the 20-minute entry is over and the
  // 60-minute one is the answer.
  for (const Case& c : cases)
    EXPECT_EQ(book::entryInTheWay(b.t, c.provider, Aug8, c.time, c.length), c.entry) << c.name;
  // The entry of Aug 7 runs until 00:30 on Aug 8 only, so the same minutes on Aug 9 are free.
  EXPECT_EQ(book::entryInTheWay(b.t, 1, Aug9, hm(0, 0), 30), 0) << "two days on";
}

// The result is the number of the provider who has the client at that time, or 0, not an entry
// number. All providers are searched, but only on the given date.
TEST(BookingRules, DoubleBookingFindsTheClientAnywhereThatTime) {
  BookBuilder b(3);
  b.book(appt().on(Aug8).at(hm(9, 0)).client(9));       // another client
  b.book(appt().provider(2).on(Aug8).at(hm(10, 0)).length(60).client(5));      // the client, 10:00-11:00
  b.book(appt().provider(2).on(Aug9).at(hm(10, 30)).length(60).client(5));     // the client, another day
  b.book(appt().provider(3).on(Aug8).at(hm(14, 0)).client(5));      // the client again, 14:00-14:30
  b.block(3, Aug8, hm(10, 0), 120);       // blocks have client 0
  struct Case {
    const char* name;
    dates::Minutes time;
    int length;
    int provider;
  } cases[] = {
      {"running at that time", hm(10, 30), 15, 2},
      {"starts at the end of it", hm(11, 0), 30, 0},
      {"the new one reaches into it", hm(9, 30), 31, 2},
      {"the new one ends where it starts", hm(9, 30), 30, 0},
      {"same start", hm(10, 0), 5, 2},
      {"a later provider", hm(13, 45), 30, 3},
      {"free in between", hm(12, 0), 60, 0},
  };
  // For example 9:30 plus 31 minutes passes 10:00 and finds provider 2, while 13:45 plus 30 ends
  // at 14:15 and finds provider 3.
  for (const Case& c : cases) EXPECT_EQ(book::findDoubleBooking(b.t, 5, Aug8, c.time, c.length), c.provider) << c.name;
  // Provider 3's block covers 10:30 and carries client 0, so asking for client 0 must give nothing
  // rather than match it.
  EXPECT_EQ(book::findDoubleBooking(b.t, 0, Aug8, hm(10, 30), 30), 0) << "a block is nobody's booking";
  // Client 9 is booked at 9:00 on Aug 8, so the same time a day later shows that the date is
  // compared.
  EXPECT_EQ(book::findDoubleBooking(b.t, 9, Aug9, hm(9, 0), 30), 0);
}

TEST(BookingRules, DoubleBookingFirstProviderWins) {
  BookBuilder b(3);
  // Provider 3 is booked first on purpose: the lower provider number decides, not the order of
  // booking.
  b.book(appt().provider(3).on(Aug8).at(hm(10, 0)).client(5)).book(appt().provider(2).on(Aug8).at(hm(10, 0)).client(5));
  EXPECT_EQ(book::findDoubleBooking(b.t, 5, Aug8, hm(10, 0), 30), 2);
}

// The result is the service's place in the list from 1, or 0 when there is none. The whole code
// must match, so "ES" does not find "EST", and a code of blanks finds nothing.
TEST(BookingRules, ServiceCodesIgnoreCaseAndTrailingBlanks) {
  BookBuilder b(1);
  b.service("EST", "Office visit").service("X1 ", "X-ray").service("LAB", "Lab draw");
  EXPECT_EQ(book::findService(b.t, "est"), 1);
  EXPECT_EQ(book::findService(b.t, "x1 "), 2);
  EXPECT_EQ(book::findService(b.t, "X1"), 2);
  EXPECT_EQ(book::findService(b.t, "LAb"), 3);
  EXPECT_EQ(book::findService(b.t, " X1"), 0) << "a leading blank is part of the code";
  EXPECT_EQ(book::findService(b.t, "ES"), 0);
  EXPECT_EQ(book::findService(b.t, "   "), 0);
}

TEST(BookingRules, FindWalksTheBookInTableOrderThenStartsOver) {
  BookBuilder b(2);
  b.book(appt().provider(2).on(Aug8).at(hm(9, 0)).client(5))
      .book(appt().on(Aug9).at(hm(9, 0)).client(5))
      .book(appt().on(Aug8).at(hm(15, 0)).client(6));
  b.book(appt().on(Aug8).at(hm(10, 0)).client(5));
  // Table order: 1 Aug8 10:00 (5), 1 Aug8 15:00 (6), 1 Aug9 09:00 (5), 2 Aug8 09:00 (5).
  int findPos = 0, lastFindClient = 0;
  // The search place works on the caller's two variables, which is why they can be checked
  // directly after searches made through f.
  book::FindPlace f{findPos, lastFindClient};
  // Shows an entry as provider@start in minutes after midnight, so 10:00 with provider 1 reads
  // "1@600".
  auto found = [&](int client) {
    const int i = book::findNextEntry(b.t, f, client);
    return i == 0 ? std::string("none")
                  : std::to_string(b.t.entry(i).provider) + "@" + std::to_string(b.t.entry(i).startTime);
  };
  EXPECT_EQ(found(5), "1@600");
  EXPECT_EQ(found(5), "1@540");
  EXPECT_EQ(found(5), "2@540");
  EXPECT_EQ(found(5), "none");
  // A search that finds nothing sets the position back to 0, which makes the next one begin at the
  // first entry.
  EXPECT_EQ(findPos, 0);
  EXPECT_EQ(found(5), "1@600") << "after none the search starts again";
  EXPECT_EQ(found(6), "1@900") << "another client starts at the beginning";
  EXPECT_EQ(lastFindClient, 6);
  EXPECT_EQ(found(0), "none") << "no client: blocks are never found";
}

TEST(BookingRules, FindPassesOverProvidersNotLoaded) {
  BookBuilder b(2);
  b.book(appt().on(Aug8).at(hm(9, 0)).client(5)).book(appt().provider(2).on(Aug8).at(hm(9, 0)).client(5));
  // Provider 2 no longer loaded: its entries stay in the book untouched.
  b.t.ProviderTable.pop_back();
  int findPos = 0, lastFindClient = 0;
  book::FindPlace f{findPos, lastFindClient};
  EXPECT_EQ(book::findNextEntry(b.t, f, 5), 1);
  // Entry 2 belongs to client 5 as well, but its provider has no row in the table any more, so the
  // search ends without it.
  EXPECT_EQ(book::findNextEntry(b.t, f, 5), 0);
}

TEST(BookingRules, FindContinuesFromItsIndexWhenTheBookShrank) {
  BookBuilder b(1);
  b.book(appt().on(Aug8).at(hm(9, 0)).client(5)).book(appt().on(Aug8).at(hm(10, 0)).client(5));
  // The remembered client must be the one asked for; another client would start at the beginning
  // and the position past the end would go untested.
  int findPos = 5, lastFindClient = 5;  // beyond the book after deletions
  book::FindPlace f{findPos, lastFindClient};
  EXPECT_EQ(book::findNextEntry(b.t, f, 5), 0);
  EXPECT_EQ(book::findNextEntry(b.t, f, 5), 1);
}

// Pages count from 0 and services from 1, with 96 to a page: page 2 of 255 starts at 2 * 96 + 1 =
// 193 and is cut at 255. An empty list gives first 1 and last 0, so a loop from first to last does
// nothing.
TEST(BookingRules, ServicePages) {
  struct Case {
    int count, page, first, last;
  } cases[] = {{0, 0, 1, 0}, {96, 0, 1, 96}, {100, 0, 1, 96}, {100, 1, 97, 100}, {255, 2, 193, 255}};
  for (const Case& c : cases) {
    const book::ServicePage p = book::servicePage(c.count, c.page);
    EXPECT_EQ(p.first, c.first) << c.count << " page " << c.page;
    EXPECT_EQ(p.last, c.last) << c.count << " page " << c.page;
  }
  EXPECT_EQ(book::servicePageCount(96), 1);
  EXPECT_EQ(book::servicePageCount(97), 2);
  EXPECT_EQ(book::servicePageCount(255), 3);
  // Places count from 0 within a page and fill downwards, 24 rows to a column and columns 20
  // apart. Place 95 is in the fourth column, since 95 / 24 = 3 and 1 + 3 * 20 = 61.
  EXPECT_EQ(book::serviceListPlace(0).row, 1);
  EXPECT_EQ(book::serviceListPlace(23).row, 24);
  EXPECT_EQ(book::serviceListPlace(24).row, 1);
  EXPECT_EQ(book::serviceListPlace(24).column, 21);
  EXPECT_EQ(book::serviceListPlace(95).column, 61);
}

}  // namespace
