// Faults found by using the day screen as an office does: several changes
// in a row on one page, where each redraw must show every entry booked so far.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/book/booking_fixture.h"
#include "screens/book/day_book_builder.h"

namespace {

namespace keys = platform::keys;
using rixtest::appt;
using rixtest::BookBuilder;
using rixtest::hm;

using rixtest::Aug8;
using rixtest::Aug9;
using OfficeDay = rixtest::BookingFixture;

// A day that starts empty for a provider who has entries on other days: its
// range then points past the provider's entries, not at where the first
// booking lands. Each booking after the first must still show all of them.
TEST_F(OfficeDay, SecondChangeOnAnEmptyDayShowsEveryEntry) {
  struct Case {
    const char* name;
    platform::Key key;  // the change made at 09:00 (row 5)
    std::string typed;
    std::string row5;
  };
  const std::vector<Case> cases = {
      {"appointment", keys::F7, "", " 9:00 \xDE \x10SMITH,JOHN"},
      {"block", keys::F6, "30", " 9:00   \x10-NOT AVAILABLE-"},
  };
  for (const Case& c : cases) {
    BookBuilder b = office();
    b.book(appt().on(Aug9).at(hm(10, 0)).client(7).last("Lee").first("Ann"));  // a later day
    b.works(1, Aug9, 1);
    use(b);
    toRow(3);                                // 08:30
    term.press({keys::F7, keys::Enter});     // no service: 15 minutes
    term.press({keys::Down, keys::Down});    // 09:00
    term.press(c.key);
    term.type(c.typed);
    term.press(keys::Enter);
    open();
    EXPECT_EQ(store.apptsInBook(), 3) << c.name;
    EXPECT_EQ(timeRow(3), " 8:30 \xDE  SMITH,JOHN") << c.name;
    EXPECT_EQ(timeRow(5), c.row5) << c.name;
  }
}

}  // namespace
