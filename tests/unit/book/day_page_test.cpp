// Which rows a day page shows: view start, increments, groups, odd start
// times and the end of the day.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "book/day/day_page.h"
#include "screens/book/day_book_builder.h"

namespace {

using rixtest::appt;
using rixtest::BookBuilder;
using rixtest::hm;
using rixtest::mdy;

// Lays out day pages over small books and compares the rows, turned into short strings, with the
// expected list. The work hours and the day's entries give a view start, that start fills a
// DrawState, and layoutDayPage fills a page from the state and moves it on. The same state is
// therefore passed again to get the following page, with the previous appointment time reset in
// between. A test that wants an independent page builds a new state.
const dates::PackedDate Day = mdy(8, 8, 1988);

// "0730*" an appointment row, "1000=" a later entry of a group (no time
// shown), "0815" an empty row.
std::vector<std::string> rowsOf(const book::BookTables& t, const book::DayPage& page) {
  std::vector<std::string> out;
  for (int r = 0; r < page.rowCount; ++r) {
    const book::PageRow& row = page.rows[r];
    std::string s = dates::minutesToHHMM(row.time);
    // Entry number 0 stands for a row without an appointment, so the table is looked up only for
    // other numbers. The check ties the row's time to the entry's own start, which the returned
    // string could not show.
    if (row.entry != 0) {
      EXPECT_EQ(t.entry(row.entry).startTime, row.time);
      s += row.repeatsTime ? "=" : "*";
    }
    out.push_back(s);
  }
  return out;
}

// The two expectations work together: firstRows is compared with the beginning of the page, while
// rowCount covers its whole length. A case can thus list just the rows that matter to it.
struct PageCase {
  const char* name;
  std::function<void(BookBuilder&)> setup;
  dates::Minutes normalStart;
  int increment;
  std::vector<std::string> firstRows;  // the page's first rows
  int rowCount;
};

TEST(DayPage, FirstPageOfADay) {
  const std::vector<PageCase> cases = {
      {"no work, no entries: 17 empty rows from the normal start",
       [](BookBuilder&) {},
       hm(8, 0),
       15,
       {"0800", "0815", "0830", "0845", "0900", "0915", "0930", "0945", "1000", "1015", "1030", "1045", "1100", "1115",
        "1130", "1145", "1200"},
       17},
      {"entry before the normal start opens the page",
       [](BookBuilder& b) { b.book(appt().on(Day).at(hm(7, 30)).length(45).client(5)); },
       hm(8, 0),
       15,
       {"0730*", "0815", "0830", "0845"},
       17},
      {"AM start before the normal start wins over an earlier entry",
       [](BookBuilder& b) {
         // The morning start of 07:00 comes before both the normal start of 08:00 and the 07:30
         // entry, so the page opens there. The entry then lasts 45 minutes and the next row is
         // 08:15.
         b.schedule(1, 1, hm(7, 0), hm(12, 0), hm(13, 0), hm(17, 0)).works(1, Day, 1);
         b.book(appt().on(Day).at(hm(7, 30)).length(45).client(5));
       },
       hm(8, 0),
       15,
       {"0700", "0715", "0730*", "0815", "0830"},
       17},
      {"off-rhythm entry: free time after it is rounded up",
       [](BookBuilder& b) { b.book(appt().on(Day).at(hm(9, 10)).client(5)); },
       hm(8, 0),
       30,
       {"0800", "0830", "0900", "0910*", "0940", "1000", "1030"},
       17},
      {"two entries at one time: the second shows no time",
       [](BookBuilder& b) { b.book(appt().on(Day).at(hm(10, 0)).client(5)).book(appt().on(Day).at(hm(10, 0)).client(6));
       },
       hm(10, 0),
       30,
       {"1000*", "1000=", "1030", "1100"},
       17},
      {"entry of length 0 takes one increment",
       [](BookBuilder& b) { b.book(appt().on(Day).at(hm(9, 0)).length(0).client(5)); },
       hm(9, 0),
       15,
       {"0900*", "0915", "0930"},
       17},
      {"midnight appointment keeps its time",
       [](BookBuilder& b) { b.book(appt().on(Day).at(hm(0, 0)).client(5)); },
       hm(8, 0),
       60,
       {"0000*", "0030", "0100", "0200"},
       17},
      {"late page stops at the end of the day",
       [](BookBuilder&) {},
       hm(21, 0),
       15,
       {"2100", "2115", "2130", "2145", "2200", "2215", "2230", "2245", "2300", "2315", "2330", "2345"},
       12},
      {"other providers' and other days' entries stay out",
       [](BookBuilder& b) {
         // The three bookings share the 08:00 time and miss the page by one thing each: the day
         // before, another provider, the day after. Hourly rows from 08:00 to 23:00 make 16, one
         // short of a full page.
         b.book(appt().on(mdy(8, 7, 1988)).at(hm(8, 0)).client(1))
             .book(appt().provider(2).on(Day).at(hm(8, 0)).client(2));
         b.book(appt().on(mdy(8, 9, 1988)).at(hm(8, 0)).client(3));
       },
       hm(8, 0),
       60,
       {"0800", "0900"},
       16},
  };
  // Each case has its own book. Rows advance by the increment, but an entry pushes the next row to
  // its end, and a free row off the rhythm is followed by the next multiple of the increment. With
  // 30 minutes, the entry at 09:10 ends at 09:40, and the row after that is 10:00, not 10:10.
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.name);
    BookBuilder b;
    c.setup(b);
    const book::WorkHours hours = b.t.computeWorkHours(1, Day);
    const book::ViewStart v = book::computeViewStart(b.t, 1, Day, c.normalStart, hours);
    // The state starts at the day's first entry and at the view's first row, with no earlier
    // appointment whose time could be repeated.
    book::DrawState s{v.range.dayFirst, v.rowTime, book::NoPreviousAppt};
    const book::DayPage page = book::layoutDayPage(b.t, v.range, c.increment, false, s);
    std::vector<std::string> rows = rowsOf(b.t, page);
    EXPECT_EQ(page.rowCount, c.rowCount);
    // Cut to the shorter of the two lengths, so a page with too few rows is not filled up with
    // empty strings and the difference stays readable.
    rows.resize(std::min(rows.size(), c.firstRows.size()));
    EXPECT_EQ(rows, c.firstRows);
  }
}

TEST(DayPage, PagesContinueAndTheDayEnds) {
  BookBuilder b;
  // The entry at 23:55 lasts 10 minutes and so ends after midnight; together with the one at 23:50
  // it tests what is left when the row times have run out.
  b.book(appt().on(Day).at(hm(12, 30)).client(5))
      .book(appt().on(Day).at(hm(23, 50)).client(6))
      .book(appt().on(Day).at(hm(23, 55)).length(10).client(7));
  const book::ViewStart v = book::computeViewStart(b.t, 1, Day, hm(8, 0), {});
  book::DrawState s{v.range.dayFirst, v.rowTime, book::NoPreviousAppt};
  book::DayPage first = book::layoutDayPage(b.t, v.range, 15, false, s);
  EXPECT_EQ(rowsOf(b.t, first).back(), "1200");
  // Seventeen rows of 15 minutes from 08:00 end with 12:00, and the state is left on the row after
  // it, where the second page begins.
  EXPECT_EQ(s.rowTime, hm(12, 15));

  // The entry position and the row time carry over from the page before; the previous appointment
  // time is the one part that is reset for a new page.
  s.prevApptTime = book::NoPreviousAppt;
  book::DayPage second = book::layoutDayPage(b.t, v.range, 15, true, s);
  std::vector<std::string> rows = rowsOf(b.t, second);
  EXPECT_EQ((std::vector<std::string>{rows[0], rows[1], rows[2], rows[3]}),
            (std::vector<std::string>{"1215", "1230*", "1300", "1315"}));

  // Run through the evening. The page that reaches midnight stops before
  // the 23:50 entry; each further page shows one entry still left.
  while (s.rowTime <= book::LastMinuteOfDay) {
    s.prevApptTime = book::NoPreviousAppt;
    book::layoutDayPage(b.t, v.range, 15, true, s);
  }
  std::vector<std::vector<std::string>> tail;
  // The limit of five pages ends the loop with a failed comparison should the day never count as
  // exhausted.
  while (!book::dayExhausted(v.range, s) && tail.size() < 5) {
    s.prevApptTime = book::NoPreviousAppt;
    tail.push_back(rowsOf(b.t, book::layoutDayPage(b.t, v.range, 15, true, s)));
  }
  EXPECT_EQ(tail, (std::vector<std::vector<std::string>>{{"2350*"}, {"2355*"}}));
}

TEST(DayPage, SingleEntryDayStartsOverUnlessPagingOn) {
  BookBuilder b;
  b.book(appt().on(Day).at(hm(9, 0)).client(5));
  const book::DayRange range = b.t.computeDayRange(1, Day);
  // The state points one past the day's single entry, as if it had been shown already. Without
  // paging the layout goes back to it, and it appears in the third row: 08:00, 08:30, 09:00.
  book::DrawState s{range.dayFirst + 1, hm(8, 0), book::NoPreviousAppt};
  book::DayPage again = book::layoutDayPage(b.t, range, 30, false, s);
  EXPECT_EQ(rowsOf(b.t, again)[2], "0900*");

  // A new state with the same values, because the call above has moved the first one on. With
  // paging the entry stays behind and 09:00 is a free row.
  book::DrawState paged{range.dayFirst + 1, hm(8, 0), book::NoPreviousAppt};
  book::DayPage on = book::layoutDayPage(b.t, range, 30, true, paged);
  EXPECT_EQ(rowsOf(b.t, on)[2], "0900");

  // A page after the entry's time stays without it.
  book::DrawState later{range.dayFirst + 1, hm(12, 0), book::NoPreviousAppt};
  book::DayPage afterIt = book::layoutDayPage(b.t, range, 30, false, later);
  EXPECT_EQ(rowsOf(b.t, afterIt)[0], "1200");
}

TEST(DayPage, PageUpStart) {
  // When the first row on view is the page start, the result is one increment earlier but not
  // below 0: 08:00 gives 07:45, while 00:10 less 15 minutes gives 0. When the view is further
  // down, the result is the page start itself.
  struct Case { dates::Minutes pageStart, firstRow; int inc; dates::Minutes want; };
  const Case cases[] = {
      {hm(8, 0), hm(8, 0), 15, hm(7, 45)},  // first page on view: one increment earlier
      {hm(8, 0), hm(12, 15), 15, hm(8, 0)}, // a later page: back to the first
      {hm(0, 10), hm(0, 10), 15, 0},        // never before midnight
      {0, 0, 15, 0},
  };
  for (const Case& c : cases) {
    // The trace shows minutes since midnight, so 08:00 and 12:15 read as 480 and 735.
    SCOPED_TRACE(testing::Message() << c.pageStart << " " << c.firstRow);
    EXPECT_EQ(book::pageUpStart(c.pageStart, c.firstRow, c.inc), c.want);
  }
}

}  // namespace
