// A series' dates over month, year and leap-day boundaries, the same
// weekday of each month (a month without it is listed, not moved), the end
// of the date range; the states of its dates and the booking of the free
// ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book/series/series.h"
#include "screens/book/day_book_builder.h"

namespace {

using book::SeriesRule;
using book::SeriesState;
using rixtest::appt;
using rixtest::BookBuilder;
using rixtest::hm;
using rixtest::mdy;

// "MM/DD/YY", or "no MM/YY" for a month without the weekday.
std::vector<std::string> listed(const book::SeriesDates& s) {
  // For a missing weekday only the month and year are kept: "02/29/92" would give "02/" and "92",
  // so "no 02/92".
  std::vector<std::string> out;
  for (const book::SeriesDate& d : s.dates) {
    const std::string text = dates::screenDate(d.date);
    out.push_back(d.missing ? "no " + text.substr(0, 3) + text.substr(6, 2) : text);
  }
  return out;
}

TEST(SeriesDates, StepOverMonthYearAndLeapDays) {
  struct Case {
    const char* name;
    dates::PackedDate first;
    // The first value is the number of weeks between dates; true as the second means the same
    // weekday of each month, with the first at 0.
    SeriesRule rule;
    int times;
    std::vector<std::string> expected;
    // True only where the range cut the list short. Weekly from 12/01/79, six times, gives five
    // dates because the sixth would fall in January 2080. Refused requests (0 or 53 times, every
    // five weeks) give an empty list with this false.
    bool endOfRange;
  } cases[] = {
      {"weekly over a month end", mdy(1, 27, 1993), {1}, 3, {"01/27/93", "02/03/93", "02/10/93"}, false},
      {"every two weeks over a year end", mdy(12, 20, 1992), {2}, 3, {"12/20/92", "01/03/93", "01/17/93"}, false},
      {"onto a leap day", mdy(2, 22, 1992), {1}, 2, {"02/22/92", "02/29/92"}, false},
      {"no leap day in 1993", mdy(2, 22, 1993), {1}, 2, {"02/22/93", "03/01/93"}, false},
      {"leap day of 2000", mdy(2, 1, 2000), {4}, 2, {"02/01/00", "02/29/00"}, false},
      {"every three weeks", mdy(8, 8, 1988), {3}, 3, {"08/08/88", "08/29/88", "09/19/88"}, false},
      {"once", mdy(8, 8, 1988), {1}, 1, {"08/08/88"}, false},
      {"the 2nd Tuesday of each month", mdy(8, 9, 1988), {0, true}, 3, {"08/09/88", "09/13/88", "10/11/88"}, false},
      {"monthly over a year end", mdy(11, 3, 1992), {0, true}, 3, {"11/03/92", "12/01/92", "01/05/93"}, false},
      {"a 5th Wednesday: months without one are listed, not moved", mdy(1, 29, 1992), {0, true}, 4,
       {"01/29/92", "no 02/92", "no 03/92", "04/29/92"}, false},
      {"a leap day's 5th Saturday", mdy(2, 29, 1992), {0, true}, 2, {"02/29/92", "no 03/92"}, false},
      {"weekly up to the last day the book holds", mdy(12, 1, 2079), {1}, 6,
       {"12/01/79", "12/08/79", "12/15/79", "12/22/79", "12/29/79"}, true},
      {"monthly up to the last month", mdy(11, 6, 2079), {0, true}, 3, {"11/06/79", "12/04/79"}, true},
      {"none for no times", mdy(8, 8, 1988), {1}, 0, {}, false},
      {"none past 52 times", mdy(8, 8, 1988), {1}, 53, {}, false},
      {"none every five weeks", mdy(8, 8, 1988), {5}, 2, {}, false},
  };
  for (const Case& c : cases) {
    const book::SeriesDates s = book::seriesDates(c.first, c.rule, c.times);
    EXPECT_EQ(listed(s), c.expected) << c.name;
    EXPECT_EQ(s.endOfRange, c.endOfRange) << c.name;
  }
  // Both upper limits together are still accepted: four weeks apart and 52 times, which puts the
  // last date 1428 days after the first.
  EXPECT_EQ(book::seriesDates(mdy(8, 8, 1988), {4}, 52).dates.size(), 52u);
}

// Provider 1 works 09:00-17:00 on Mondays of August and September 1988
// but not on 08/29; client 5 is the one booked.
struct SeriesBook {
  BookBuilder b{2};
  // Client 5, ANN LEE, is asked for at 10:00 with provider 1; the last 30 is the length, so the
  // request covers 10:00 to 10:30.
  book::SeriesRequest request{1, hm(10, 0), 5, "ANN", "LEE", {1, 0, 30}};

  SeriesBook() {
    b.service("EST", "Office visit");
    b.schedule(1, 1, hm(9, 0), hm(17, 0), 0, 0);
    // Code 0 makes 08/29 a day off although the Monday has hours.
    for (int day : {8, 15, 22, 29}) b.works(1, mdy(8, day, 1988), day == 29 ? 0 : 1);
    for (int day : {5, 12, 19, 26}) b.works(1, mdy(9, day, 1988), 1);
  }
  // The states are worked out from the book as it is at the call, so a test must put its entries
  // in first.
  std::vector<book::SeriesItem> preview(int times) {
    return book::previewSeries(b.t, request, book::seriesDates(mdy(8, 8, 1988), {1}, times));
  }
};

// The seven Mondays from 08/08 to 09/19 line up with the expected texts by position. 08/08, 09/12
// and 09/19 stay free, hence the count of 3 at the end.
TEST(SeriesPreview, SaysWhyEachDateIsNotFree) {
  SeriesBook s;
  s.b.book(appt().on(mdy(8, 15, 1988)).at(hm(10, 20)).client(7).last("KIM").first("BO"));    // runs into 10:00-10:30
  s.b.book(appt().provider(2).on(mdy(8, 22, 1988)).at(hm(9, 45)).client(5));                    // the client elsewhere
  s.b.block(1, mdy(9, 5, 1988), hm(9, 30), 60);                       // still running at 10:00
  s.b.book(appt().on(mdy(9, 12, 1988)).at(hm(10, 30)).client(8));                   // starts where it ends
  const std::vector<book::SeriesItem> items = s.preview(7);
  const std::vector<std::string> expected = {
      "free",       "overlaps 10:20 KIM,BO", "client booked with (DR2 )", "not working that day",
      "overlaps 9:30 NOT AVAILABLE", "free", "free"};
  ASSERT_EQ(items.size(), expected.size());
  for (std::size_t i = 0; i < items.size(); ++i)
    EXPECT_EQ(book::seriesStateText(s.b.t, items[i], mdy(8, 8, 1988)), expected[i]) << i;
  EXPECT_EQ(book::freeDates(items), 3);
}

TEST(SeriesPreview, TheRoomLeftGoesToTheEarliestFreeDates) {
  SeriesBook s;
  // The new builder replaces the one the constructor filled, so hours and calendar must be set
  // again. This time 08/29 is a working day, so that only the missing room can rule it out.
  s.b = BookBuilder(2, 6);  // room for four entries
  s.b.schedule(1, 1, hm(9, 0), hm(17, 0), 0, 0);
  for (int day : {8, 15, 22, 29}) s.b.works(1, mdy(8, day, 1988), 1);
  // These two entries leave room for two. The second is with another provider and client and
  // stands in no date's way; it only uses up room.
  s.b.book(appt().on(mdy(8, 15, 1988)).at(hm(10, 0)).client(9))
      .book(appt().provider(2).on(mdy(8, 8, 1988)).at(hm(8, 0)).client(9));
  const std::vector<book::SeriesItem> items = s.preview(4);
  std::vector<SeriesState> states;
  for (const auto& i : items) states.push_back(i.state);
  // 08/08 and 08/22 take the two places. 08/15 overlaps and so uses none, and nothing is left for
  // 08/29.
  EXPECT_EQ(states, (std::vector<SeriesState>{SeriesState::Free, SeriesState::Overlaps, SeriesState::Free,
                                              SeriesState::BookFull}));
  EXPECT_EQ(book::bookSeries(s.b.t, s.request, items), 2);
  EXPECT_TRUE(s.b.t.apptsFull());
}

TEST(SeriesPreview, AMissingWeekdayIsNamed) {
  BookBuilder b(1);
  // 01/29/92 is the fifth Wednesday of its month, and February 1992 has only four, the last on the
  // 26th.
  const book::SeriesDates d = book::seriesDates(mdy(1, 29, 1992), {0, true}, 2);
  const auto items = book::previewSeries(b.t, {1, hm(10, 0), 5, "ANN", "LEE", {0, 0, 15}}, d);
  ASSERT_EQ(items.size(), 2u);
  // Provider 1 has no calendar here at all, yet the answer is not NotWorking: the missing weekday
  // is judged first.
  EXPECT_EQ(items[1].state, SeriesState::NoSuchDay);
  EXPECT_EQ(book::seriesStateText(b.t, items[1], mdy(1, 29, 1992)), "no 5th Wed in Feb 1992");
}

TEST(SeriesBooking, EachFreeDateIsTheEntryF7Writes) {
  SeriesBook s;
  s.b.book(appt().on(mdy(8, 15, 1988)).at(hm(10, 0)).client(7));
  const auto items = s.preview(3);  // 08/08 free, 08/15 taken, 08/22 free
  ASSERT_EQ(book::bookSeries(s.b.t, s.request, items), 2);
  // Whole entries are compared, so a field that the series fills differently from this one fails
  // the test, not just a wrong date or client.
  book::ApptEntry expected = appt().at(hm(10, 0)).client(5).first("ANN").last("LEE").services(1);
  std::vector<book::ApptEntry> dayEntries;
  const book::ProviderEntry& pe = s.b.t.providerEntry(1);
  // Both ends of a provider's range are included. The entries come in date order, so the taken
  // 08/15 sits at index 1 between the two new ones.
  for (int i = pe.firstAppt; i <= pe.lastAppt; ++i) dayEntries.push_back(s.b.t.entry(i));
  ASSERT_EQ(dayEntries.size(), 3u);
  for (int k : {0, 2}) {
    // The date is the one field that differs between the entries of a series.
    expected.date = k == 0 ? mdy(8, 8, 1988) : mdy(8, 22, 1988);
    EXPECT_EQ(dayEntries[static_cast<std::size_t>(k)], expected) << k;
  }
  EXPECT_EQ(dayEntries[1].clientRecord, 7) << "the entry in the way stays as it was";
  EXPECT_TRUE(s.b.t.apptsChanged());
}

}  // namespace
