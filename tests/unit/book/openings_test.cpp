// The openings finder over small books: working hours by the calendar,
// entries, blocks and groups in the way, an evening that runs to midnight,
// the client's other bookings and a book or a week with no room.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book/openings/openings.h"
#include "screens/book/day_book_builder.h"

namespace {

using book::DayPart;
using book::OpeningsQuery;
using rixtest::appt;
using rixtest::BookBuilder;
using rixtest::hm;
using rixtest::mdy;

// Runs the openings search over small books and compares its result as a list of strings, in the
// order the search returns it. A book gets its hours in two steps: schedule() defines a numbered
// set of periods for a provider, and works() puts that number on a date. Entries and blocks then
// take time away, and listed() runs the query and writes out each opening. Most tests start from
// mondayOffice(), whose periods of 180 and 240 minutes are the basis of the expected times.
const dates::PackedDate Mon = mdy(8, 8, 1988);
const dates::PackedDate Tue = mdy(8, 9, 1988);

// "p MM/DD/YY HHMM" for each opening, so a failure reads as a list.
std::vector<std::string> listed(const book::BookTables& t, OpeningsQuery q) {
  std::vector<std::string> out;
  for (const book::Opening& o : book::findOpenings(t, q))
    out.push_back(std::to_string(o.provider) + " " + dates::screenDate(o.date) + " " + dates::minutesToHHMM(o.time));
  return out;
}

// Provider 1 works 09:00-12:00 and 13:00-17:00 on Monday only.
BookBuilder mondayOffice(int providers = 1) {
  BookBuilder b(providers);
  // Every provider gets its own schedule 1, since schedules are defined per provider; a date
  // without a works() call has no hours.
  for (int p = 1; p <= providers; ++p) b.schedule(p, 1, hm(9, 0), hm(12, 0), hm(13, 0), hm(17, 0)).works(p, Mon, 1);
  return b;
}

TEST(Openings, FitTheWorkingHoursToTheirEdges) {
  const BookBuilder b = mondayOffice();
  // An opening starts where the one before it ended, so the step is the length asked for and a
  // period starts afresh at its own beginning. For 180 minutes the morning gives 09:00 and the
  // afternoon 13:00, and the hour left after 16:00 is too short for a second. One minute more and
  // the morning drops out; above 240 nothing fits.
  struct Case {
    const char* name;
    int length;
    DayPart part;
    std::vector<std::string> expected;
  } cases[] = {
      {"an hour, back to back in both periods", 60, DayPart::Any,
       {"1 08/08/88 0900", "1 08/08/88 1000", "1 08/08/88 1100", "1 08/08/88 1300", "1 08/08/88 1400",
        "1 08/08/88 1500", "1 08/08/88 1600"}},
      {"the whole morning fits exactly", 180, DayPart::Any, {"1 08/08/88 0900", "1 08/08/88 1300"}},
      {"a minute more than the morning", 181, DayPart::Any, {"1 08/08/88 1300"}},
      {"the whole afternoon", 240, DayPart::Any, {"1 08/08/88 1300"}},
      {"longer than any period", 241, DayPart::Any, {}},
      {"mornings only", 60, DayPart::Morning, {"1 08/08/88 0900", "1 08/08/88 1000", "1 08/08/88 1100"}},
      {"afternoons only", 120, DayPart::Afternoon, {"1 08/08/88 1300", "1 08/08/88 1500"}},
      {"no length", 0, DayPart::Any, {}},
      {"more than an entry can last", 256, DayPart::Any, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(listed(b.t, {.length = c.length, .from = Mon, .part = c.part}), c.expected) << c.name;
}

TEST(Openings, PassAroundEntriesBlocksAndGroups) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing; one that
    // captures would not convert to it.
    void (*fill)(BookBuilder&);
    std::vector<std::string> expected;
  } cases[] = {
      {"a block in the morning",
       [](BookBuilder& b) { b.block(1, Mon, hm(10, 0), 30); },
       {"1 08/08/88 0900", "1 08/08/88 1030", "1 08/08/88 1300", "1 08/08/88 1400", "1 08/08/88 1500",
        "1 08/08/88 1600"}},
      {"a group of two lengths: the longer one ends the stretch",
       [](BookBuilder& b) { b.book(appt().on(Mon).at(hm(14, 0)).client(5))
           .book(appt().on(Mon).at(hm(14, 0)).length(45).client(6));
       },
       {"1 08/08/88 0900", "1 08/08/88 1000", "1 08/08/88 1100", "1 08/08/88 1300", "1 08/08/88 1445",
        "1 08/08/88 1545"}},
      {"an entry that began before the hours and runs into them",
       [](BookBuilder& b) { b.book(appt().on(Mon).at(hm(8, 30)).length(50).client(5)); },
       {"1 08/08/88 0920", "1 08/08/88 1020", "1 08/08/88 1300", "1 08/08/88 1400", "1 08/08/88 1500",
        "1 08/08/88 1600"}},
      {"a short gap between entries is passed over",
       [](BookBuilder& b) {
         // The first entry runs to 09:30 and the second begins at 10:15, which leaves 45 minutes,
         // too little for the hour asked for. The second ends at 12:00 sharp, and the third takes
         // the whole afternoon, so the list is empty.
         b.book(appt().on(Mon).at(hm(9, 0)).client(5))
             .book(appt().on(Mon).at(hm(10, 15)).length(105).client(6))
             .book(appt().on(Mon).at(hm(13, 0)).length(240).client(7));
       },
       {}},
      {"the afternoon full, one hour left in the morning",
       [](BookBuilder& b) { b.block(1, Mon, hm(9, 0), 120).block(1, Mon, hm(13, 0), 240); },
       {"1 08/08/88 1100"}},
  };
  for (const Case& c : cases) {
    // Each case fills a new office, so the entries of one cannot narrow the next. After an entry
    // the search goes on from its end and not from the full hour: 08:30 plus 50 minutes gives
    // 09:20 and then 10:20, and the 40 minutes after 11:20 are passed over.
    BookBuilder b = mondayOffice();
    c.fill(b);
    EXPECT_EQ(listed(b.t, {.length = 60, .from = Mon}), c.expected) << c.name;
  }
}

TEST(Openings, AnEveningThatRunsToMidnightGoesOnNextDay) {
  BookBuilder b(1);
  // 18:00-23:59 on Monday, 00:00-02:00 on Tuesday; Monday's 23:00 entry
  // runs 90 minutes, past midnight.
  b.schedule(1, 1, hm(18, 0), hm(23, 59), 0, 0).schedule(1, 2, hm(0, 0), hm(2, 0), 0, 0);
  b.works(1, Mon, 1).works(1, Tue, 2);
  b.book(appt().on(Mon).at(hm(23, 0)).length(90).client(5));
  // The 23:00 entry ends at 24:30, which is 00:30 on Tuesday, so Tuesday's hours begin there. The
  // opening from 00:30 ends at 01:30, and another would run past the end at 02:00.
  EXPECT_EQ(listed(b.t, {.length = 60, .from = Mon}),
            (std::vector<std::string>{"1 08/08/88 1800", "1 08/08/88 1900", "1 08/08/88 2000", "1 08/08/88 2100",
                                      "1 08/08/88 2200", "1 08/09/88 0030"}));
  EXPECT_EQ(listed(b.t, {.length = 60, .from = Tue}), (std::vector<std::string>{"1 08/09/88 0030"}))
      << "a search from the next day still sees the evening before";
  // An opening at 00:30 belongs to the morning, so asking for afternoons leaves nothing.
  EXPECT_EQ(listed(b.t, {.length = 60, .from = Tue, .part = DayPart::Afternoon}), (std::vector<std::string>{}));
}

TEST(Openings, AcrossProvidersInDateTimeAndProviderOrder) {
  BookBuilder b = mondayOffice(3);
  // Gives provider 2 a second day, using the schedule that mondayOffice() has already defined for
  // it.
  b.works(2, Tue, 1);
  b.block(1, Mon, hm(9, 0), 180).block(1, Mon, hm(13, 0), 240);  // provider 1 full on Monday
  b.block(3, Mon, hm(9, 0), 60);
  // The list is ordered by date, then time, then provider: at 13:00 provider 2 comes before 3, but
  // provider 3's 10:00 comes before both. The block until 10:00 leaves provider 3 exactly 120
  // minutes of the morning.
  EXPECT_EQ(listed(b.t, {.length = 120, .from = Mon}),
            (std::vector<std::string>{"2 08/08/88 0900", "3 08/08/88 1000", "2 08/08/88 1300", "3 08/08/88 1300",
                                      "2 08/08/88 1500", "3 08/08/88 1500", "2 08/09/88 0900", "2 08/09/88 1300",
                                      "2 08/09/88 1500"}));
  // Provider 3 has a third opening at 15:00, which the count of 2 cuts off.
  EXPECT_EQ(listed(b.t, {.length = 120, .provider = 3, .from = Mon, .count = 2}),
            (std::vector<std::string>{"3 08/08/88 1000", "3 08/08/88 1300"}));
  EXPECT_EQ(listed(b.t, {.length = 120, .provider = 1, .from = Mon}), (std::vector<std::string>{}))
      << "a provider full on the only day of its calendar";
  EXPECT_EQ(listed(b.t, {.length = 120, .from = Tue, .count = 1}), (std::vector<std::string>{"2 08/09/88 0900"}));
  // The office has three providers; asking for a fourth gives an empty list.
  EXPECT_EQ(listed(b.t, {.length = 60, .provider = 4, .from = Mon}), (std::vector<std::string>{}))
      << "a provider that is not loaded";
}

TEST(Openings, NoneWhenEveryProviderIsFullOrTheBookIs) {
  BookBuilder full = mondayOffice(3);
  // The morning is taken by a block and the afternoon by an appointment, so both kinds count as
  // filled time. The query asks for a single minute, so even the smallest gap would show.
  for (int p = 1; p <= 3; ++p) full.block(p, Mon, hm(9, 0), 180)
      .book(appt().provider(p).on(Mon).at(hm(13, 0)).length(240).client(p));
  EXPECT_TRUE(book::findOpenings(full.t, {.length = 1, .from = Mon}).empty());

  // Free hours, but the book has room for no entry at all.
  BookBuilder b(1, 4);
  // The two blocks leave 09:10 to 11:00 free, more than the 30 minutes asked for below, so lack of
  // time cannot be the reason for an empty list.
  b.schedule(1, 1, hm(9, 0), hm(12, 0), 0, 0).works(1, Mon, 1).block(1, Mon, hm(9, 0), 10).block(1, Mon, hm(11, 0), 10);
  // Stops the test if the book is not full, because the search below would then rightly find an
  // opening.
  ASSERT_TRUE(b.t.apptsFull());
  EXPECT_TRUE(book::findOpenings(b.t, {.length = 30, .from = Mon}).empty());
}

TEST(Openings, PassOverTimesTheClientIsBookedElsewhere) {
  BookBuilder b = mondayOffice(2);
  b.book(appt().provider(2).on(Mon).at(hm(9, 0)).length(45).client(5));   // the client with provider 2
  b.book(appt().provider(2).on(Mon).at(hm(13, 0)).length(60).client(6));  // someone else
  // Client 5 is with provider 2 until 09:45, so provider 1's first opening moves there from 09:00
  // although provider 1 is free. The 13:00 booking with provider 2 belongs to client 6 and moves
  // nothing.
  EXPECT_EQ(listed(b.t, {.length = 60, .provider = 1, .from = Mon, .client = 5, .count = 3}),
            (std::vector<std::string>{"1 08/08/88 0945", "1 08/08/88 1045", "1 08/08/88 1300"}));
  EXPECT_EQ(listed(b.t, {.length = 60, .provider = 1, .from = Mon, .count = 1}),
            (std::vector<std::string>{"1 08/08/88 0900"}))
      << "without a client nobody is double-booked";
}

TEST(Openings, TheSearchStartsAtItsFirstDateAndEndsWithTheCalendars) {
  BookBuilder b(1);
  b.schedule(1, 1, hm(9, 0), hm(10, 0), 0, 0);
  // The period of 09:00 to 10:00 holds one opening of 60 minutes, so each working date can give
  // one line. August 1 lies before the first search date and is left out, while September 30 is
  // found across weeks without working days.
  b.works(1, mdy(8, 1, 1988), 1).works(1, mdy(9, 30, 1988), 1);
  EXPECT_EQ(listed(b.t, {.length = 60, .from = mdy(8, 2, 1988)}), (std::vector<std::string>{"1 09/30/88 0900"}));
  // Starts after the last date in the calendar and has to come back with nothing.
  EXPECT_EQ(listed(b.t, {.length = 60, .from = mdy(10, 1, 1988)}), (std::vector<std::string>{}));
  BookBuilder none(2);
  EXPECT_TRUE(book::findOpenings(none.t, {.length = 60, .from = Mon}).empty()) << "no calendar at all";
}

}  // namespace
