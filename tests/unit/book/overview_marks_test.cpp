// The overview's cell rule: available, partial and filled slots of one
// provider's day, on the day and evening pages.
#include "book/overview/overview_marks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "screens/book/day_book_builder.h"

namespace {

using rixtest::appt;
using rixtest::BookBuilder;
using rixtest::hm;
using rixtest::mdy;

// Marks the half-hour slots of one provider's day and compares the column, as a string, with a
// drawn picture of it. Each case is drawn three times: the day page, the evening page starting
// from eveningStartIndex, and the evening page starting from the day's first entry. The two
// evening walks must agree, so the start index may save steps but not change a mark. The last test
// checks that index and the ends of the pages directly.
const dates::PackedDate Day = mdy(8, 8, 1988);

// One character per slot: "." nothing, "A" available, "P" partial, "F" filled.
std::string marksText(const book::SlotColumn& column, const book::OverviewPage& page) {
  std::string out;
  for (int k = 0; k < page.slots; ++k) out += ".APF"[static_cast<int>(column.marks[static_cast<std::size_t>(k)])];
  return out;
}

struct MarkCase {
  const char* name;
  std::function<void(BookBuilder&)> setup;
  // The strings have one character per slot and must match the page's length: 08:00 to 17:00 in
  // half hours is 19 slots, 17:30 to 24:00 is 14.
  std::string day;      // 08:00 ... 17:00
  std::string evening;  // 17:30 ... 24:00
};

// Provider 1 works 09:00-12:00 (schedule 1) on the day of every case where
// the setup says so.
void worksMornings(BookBuilder& b) { b.schedule(1, 1, hm(9, 0), hm(12, 0), 0, 0).works(1, Day, 1); }

TEST(OverviewMarks, SlotRule) {
  const MarkCase cases[] = {
      {"not working and no entries: an empty column", [](BookBuilder&) {}, "...................", ".............."},
      {"working 09:00-12:00 without entries", worksMornings, "..AAAAAA...........", ".............."},
      //  08:00 08:30 09:00 09:30 10:00 10:30 11:00 11:30 12:00 ...
      {"60 minutes at 10:00: filled at 10:00 and 10:30",
       [](BookBuilder& b) {
         worksMornings(b);
         // Ends at 11:00 sharp, so the 11:00 slot stays available: an entry does not touch the
         // slot that begins at its end.
         b.book(appt().on(Day).at(hm(10, 0)).length(60).client(5));
       },
       "..AAFFAA...........", ".............."},
      {"45 minutes at 10:00: partial at 10:30, where it ends",
       [](BookBuilder& b) {
         worksMornings(b);
         // Ends at 10:45, in the middle of the 10:30 slot, which is therefore partial, while 10:00
         // is covered from end to end.
         b.book(appt().on(Day).at(hm(10, 0)).length(45).client(5));
       },
       "..AAFPAA...........", ".............."},
      {"back-to-back 20-minute appointments: the chain fills 10:00",
       [](BookBuilder& b) {
         worksMornings(b);
         // Neither entry covers the 10:00 slot by itself, but the second begins at 10:20 where the
         // first ends. Taken as one stretch they run to 10:40, which fills 10:00 and reaches into
         // 10:30.
         b.book(appt().on(Day).at(hm(10, 0)).length(20).client(5))
             .book(appt().on(Day).at(hm(10, 20)).length(20).client(6));
       },
       "..AAFPAA...........", ".............."},
      {"15 minutes at 10:10: partial at 10:00",
       [](BookBuilder& b) {
         worksMornings(b);
         // Lies wholly inside the 10:00 slot, from 10:10 to 10:25, so free time remains on both
         // sides of it.
         b.book(appt().on(Day).at(hm(10, 10)).length(15).client(5));
       },
       "..AAPAAA...........", ".............."},
      {"60 minutes at 07:30: filled at 08:00, nothing before the page",
       [](BookBuilder& b) { b.book(appt().on(Day).at(hm(7, 30)).length(60).client(5)); }, "F..................",
       ".............."},
      {"17:30 appointment: only on the evening page",
       [](BookBuilder& b) { b.book(appt().on(Day).at(hm(17, 30)).client(5)); }, "...................",
       "F............."},
      {"other days and providers do not show",
       [](BookBuilder& b) {
         // The provider has no hours here, so an entry taken over by mistake would stand out in an
         // otherwise empty column.
         b.book(appt().on(mdy(8, 7, 1988)).at(hm(10, 0)).length(60).client(5))
             .book(appt().provider(2).on(Day).at(hm(10, 0)).length(60).client(6));
         b.book(appt().on(mdy(8, 9, 1988)).at(hm(10, 0)).length(60).client(7));
       },
       "...................", ".............."},
      {"a group at one time fills its slot",
       [](BookBuilder& b) { b.book(appt().on(Day).at(hm(9, 0)).client(5)).book(appt().on(Day).at(hm(9, 0)).client(6));
       },
       "..F................", ".............."},
      // Entries that end before a page starts are not walked on it: a chain
      // of them would mark free slots of the page partial.
      {"back-to-back 09:00 and 09:30: nothing in the evening",
       [](BookBuilder& b) {
         worksMornings(b);
         // Both entries take the default half hour and fill one slot each, ending at 10:00. The
         // evening column has to stay empty even when its walk starts at these entries.
         b.book(appt().on(Day).at(hm(9, 0)).client(5)).book(appt().on(Day).at(hm(9, 30)).client(6));
       },
       "..FFAAAA...........", ".............."},
      {"four 15-minute appointments from 09:00: nothing in the evening",
       [](BookBuilder& b) {
         // Pairs of quarter hours fill 09:00 and 09:30 as chains. No hours are set, so the slots
         // around them are blank instead of available.
         b.book(appt().on(Day).at(hm(9, 0)).length(15).client(5))
             .book(appt().on(Day).at(hm(9, 15)).length(15).client(6));
         b.book(appt().on(Day).at(hm(9, 30)).length(15).client(7))
             .book(appt().on(Day).at(hm(9, 45)).length(15).client(8));
       },
       "..FF...............", ".............."},
      {"a chain before 08:00 leaves an 08:00 hour filled",
       [](BookBuilder& b) {
         // The first two entries run together to 07:45, and a gap of 15 minutes follows. The 08:00
         // entry starts a stretch of its own and fills 08:00 and 08:30.
         b.book(appt().on(Day).at(hm(7, 0)).client(5))
             .book(appt().on(Day).at(hm(7, 30)).length(15).client(6))
             .book(appt().on(Day).at(hm(8, 0)).length(60).client(7));
       },
       "FF.................", ".............."},
  };
  for (const MarkCase& c : cases) {
    BookBuilder b;
    c.setup(b);
    const book::SlotColumn day = book::markColumn(b.t, 1, Day, book::OverviewDayPage);
    EXPECT_EQ(marksText(day, book::OverviewDayPage), c.day) << c.name;
    // The last argument is the entry the walk starts from; leaving it out, as the call further
    // down does, starts at the day's first entry.
    const book::SlotColumn evening = book::markColumn(b.t, 1, Day, book::OverviewEveningPage,
                                                      book::eveningStartIndex(b.t, 1, Day));
    EXPECT_EQ(marksText(evening, book::OverviewEveningPage), c.evening) << c.name;
    // The all-appointments view starts its evening walk at the day's first entry.
    const book::SlotColumn zoomEvening = book::markColumn(b.t, 1, Day, book::OverviewEveningPage);
    EXPECT_EQ(marksText(zoomEvening, book::OverviewEveningPage), c.evening) << c.name << " (zoom)";
  }
}

TEST(OverviewMarks, PagesAndTheEveningStart) {
  EXPECT_EQ(book::OverviewDayPage.last(), hm(17, 0));
  // The last evening slot is labelled 24:00, minute 1440, which is already past the day's last
  // minute.
  EXPECT_EQ(book::OverviewEveningPage.last(), 24 * 60);
  // The day walk counts one entry per slot it passes; the evening page
  // starts there, past the morning's entries.
  BookBuilder b;
  // Two entries belong to the day page and the third to the evening, so the expected start is two
  // after the day's first entry.
  b.book(appt().on(Day).at(hm(9, 0)).client(5))
      .book(appt().on(Day).at(hm(11, 0)).client(6))
      .book(appt().on(Day).at(hm(18, 0)).length(60).client(7));
  const book::DayRange range = b.t.computeDayRange(1, Day);
  EXPECT_EQ(book::eveningStartIndex(b.t, 1, Day), range.dayFirst + 2);
  const book::SlotColumn evening =
      book::markColumn(b.t, 1, Day, book::OverviewEveningPage, book::eveningStartIndex(b.t, 1, Day));
  // The evening page opens at 17:30, so the entry from 18:00 to 19:00 fills its second and third
  // slots.
  EXPECT_EQ(marksText(evening, book::OverviewEveningPage), ".FF...........");
}

}  // namespace
