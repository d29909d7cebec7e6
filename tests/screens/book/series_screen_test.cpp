// The series key of the day screen driven by scripted keys: F7's services
// and length, how often and how many times, the preview of every date's
// state, and the free dates booked together or none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/book/booking_fixture.h"
#include "support/child_process.h"
#include "screens/book/day_book_builder.h"

namespace {

namespace keys = platform::keys;
using rixtest::appt;
using rixtest::Aug8;
using rixtest::BookBuilder;
using rixtest::hm;
using rixtest::mdy;

class Series : public rixtest::BookingFixture {
 protected:
  // Both providers work schedule 1 on every Monday from Aug 8 1988 to the
  // end of the year.
  static BookBuilder mondays(int maxAppts = 2800) {
    BookBuilder b = office(maxAppts);
    for (int week = 0; week < 21; ++week) {
      const dates::PackedDate d = *dates::addDays(Aug8, 7L * week);
      for (int p = 1; p <= 2; ++p) b.works(p, d, 1);
    }
    return b;
  }
  // Ctrl+R on time row r: X1 (60 minutes) as its only service, then the
  // menu choice and the times typed.
  void series(int row, const std::string& choice, const std::string& times) {
    toRow(row);
    term.press(keys::CtrlR);
    term.type("x1");
    term.press(keys::Enter);
    term.press(keys::Enter);  // its 60 minutes
    term.press(keys::Enter);  // no second service
    term.type(choice);
    term.type(times);
    term.press(keys::Enter);
  }
  // The dates of client 5's entries with provider 1 at 10:00.
  std::vector<std::string> bookedDates() const {
    std::vector<std::string> out;
    for (int i = 1; i < store.apptCount(); ++i) {
      const book::ApptEntry& e = entry(i);
      if (e.clientRecord == 5 && e.provider == 1 && e.startTime == hm(10, 0)) out.push_back(dates::screenDate(e.date));
    }
    return out;
  }
  std::vector<std::string> preview;
};

TEST_F(Series, TenWeeksWithTwoClashesBookTheEightFreeDates) {
  BookBuilder b = mondays();
  b.book(appt().on(mdy(8, 22, 1988)).at(hm(10, 30)).length(15).client(7).last("Lee").first("Ann"));  // inside the hour
  b.book(appt().provider(2).on(mdy(9, 5, 1988)).at(hm(9, 30)).length(60).client(5));  // the client elsewhere
  use(b);
  series(9, "1", "10");  // 10:00, every week, ten times
  term.pause(2);  // at the preview
  snapshotAt(1, preview);
  term.press({keys::F10, keys::Enter});  // Enter ends the "booked" box
  open();
  ASSERT_GE(preview.size(), 25u);
  EXPECT_EQ(preview[0].substr(0, 12), "RIX / SERIES");
  EXPECT_EQ(preview[3].substr(2, 60), "John Smith with Provider 1 (DR1 ) at 10:00, 60 minutes: X1  ");
  EXPECT_EQ(preview[4].substr(2, 36), "Every week, 10 times from 08/08/88  ");
  const std::vector<std::string> expected = {
      " 1  Mon 08/08/88  free",
      " 2  Mon 08/15/88  free",
      " 3  Mon 08/22/88  overlaps 10:30 LEE,ANN",
      " 4  Mon 08/29/88  free",
      " 5  Mon 09/05/88  client booked with (DR2 )",
      " 6  Mon 09/12/88  free",
      " 7  Mon 09/19/88  free",
      " 8  Mon 09/26/88  free",
      " 9  Mon 10/03/88  free",
      "10  Mon 10/10/88  free",
  };
  for (std::size_t k = 0; k < expected.size(); ++k) {
    std::string line = preview[6 + k].substr(2, 60);
    line.erase(line.find_last_not_of(' ') + 1);
    EXPECT_EQ(line, expected[k]) << k;
  }
  EXPECT_EQ(preview[21].substr(2, 18), "8 of 10 dates free");
  EXPECT_EQ(preview[24].find("F10=book the free dates  PgUp,PgDn=page  Esc=book none") != std::string::npos, true);
  EXPECT_EQ(bookedDates(), (std::vector<std::string>{"08/08/88", "08/15/88", "08/29/88", "09/12/88", "09/19/88",
                                                      "09/26/88", "10/03/88", "10/10/88"}));
  EXPECT_TRUE(shownAnywhere(" 8 appointments booked "));
  EXPECT_EQ(timeRow(9), "10:00 \xDE \x10SMITH,JOHN          X1");
  EXPECT_FALSE(store.apptsChanged()) << "written when the screen closed";
}

TEST_F(Series, EscAtThePreviewBooksNone) {
  use(mondays());
  series(9, "2", "3");
  term.press(keys::Esc);
  open();
  EXPECT_TRUE(entries().empty());
  EXPECT_EQ(timeRow(9), "10:00 \xDE \x10");
}

TEST_F(Series, AMonthWithoutTheWeekdayIsSaidAndPagesTurn) {
  BookBuilder b = mondays();
  use(b);
  // 08/29/88 is the 5th Monday of August; September and October have none.
  run.setViewDate(mdy(8, 29, 1988));
  series(9, "m", "20");
  term.press(keys::PgDn);
  term.pause(2);  // at the preview
  snapshotAt(1, preview);
  term.press({keys::F10, keys::Enter});
  open();
  ASSERT_GE(preview.size(), 25u);
  std::vector<std::string> second;
  for (int r = 7; r <= 11; ++r) {
    std::string line = preview[static_cast<std::size_t>(r - 1)].substr(2, 60);
    line.erase(line.find_last_not_of(' ') + 1);
    second.push_back(line);
  }
  // The 16th time is 12/89; from 01/89 on nobody works (no calendars).
  EXPECT_EQ(second, (std::vector<std::string>{"16      11/--/89  no 5th Mon in Nov 1989", "17      12/--/89  no 5th Mon in Dec 1989",
                                             "18  Mon 01/29/90  not working that day", "19      02/--/90  no 5th Mon in Feb 1990",
                                             "20      03/--/90  no 5th Mon in Mar 1990"}));
  EXPECT_EQ(preview[21].substr(67, 11), "Page 2 of 2");
  EXPECT_EQ(bookedDates(), (std::vector<std::string>{"08/29/88", "10/31/88"}));
}

TEST_F(Series, TimesOutsideOneToFiftyTwoAreAskedAgain) {
  use(mondays());
  toRow(9);
  term.press(keys::AltR);
  term.type("x1");
  term.press({keys::Enter, keys::Enter, keys::Enter});
  term.type("1");
  term.type("0 ");
  term.press(keys::Enter);  // 0: *INVALID*
  term.type("53");
  term.press(keys::Enter);  // 53: *INVALID*
  term.type("2 ");
  term.press(keys::Enter);
  term.press({keys::F10, keys::Enter});
  open();
  EXPECT_TRUE(wasShown("*INVALID*", 9, 62));
  EXPECT_EQ(term.toneCount(1000, 2), 2);
  EXPECT_EQ(bookedDates(), (std::vector<std::string>{"08/08/88", "08/15/88"}));
}

TEST_F(Series, AFullBookIsRefusedAsF7RefusesIt) {
  BookBuilder b = mondays(3);
  b.book(appt().provider(2).on(Aug8).at(hm(8, 0)).client(9));
  use(b);
  term.press(keys::CtrlR);
  term.press(keys::Enter);  // the "Appts full" box
  open();
  EXPECT_TRUE(wasShown("Appts full", 12, 60));
  EXPECT_EQ(entries().size(), 1u);
}

TEST_F(Series, TheBookedSeriesIsOneChangeThatOneUndoTakesBack) {
  BookBuilder b = mondays();
  b.book(appt().provider(2).on(Aug8).at(hm(8, 0)).client(9).last("Kim").first("Bo"));
  use(b);
  series(9, "2", "4");  // every two weeks, four times
  term.press({keys::F10, keys::Enter});
  open();
  ASSERT_EQ(bookedDates(), (std::vector<std::string>{"08/08/88", "08/22/88", "09/05/88", "09/19/88"}));
  const book::UndoResult undone = store.undo();
  EXPECT_TRUE(undone.done);
  EXPECT_EQ(undone.what, "series");
  EXPECT_TRUE(bookedDates().empty()) << "one undo takes back every date";
  EXPECT_EQ(entries(), (std::vector<std::string>{"2  8:00  30 KIM,BO     c9 s0,0"}));
  EXPECT_FALSE(store.undo().done) << "nothing before it";
  EXPECT_TRUE(store.redo().done);
  EXPECT_EQ(bookedDates().size(), 4u) << "and one redo makes them all again";
}

// A series the journal cannot take (a file-size limit makes every write
// fail, as a full disk does) is not booked at all, not even in part.
TEST_F(Series, ASeriesTheJournalCannotTakeIsNotBookedAtAll) {
  use(mondays());
  rixtest::inChild([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 0;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    series(9, "1", "3");
    // The refusal's box, then Esc and a key for whatever the closing save
    // has to say.
    term.press({keys::F10, keys::Enter, keys::Esc, keys::Enter});
    open();
    EXPECT_TRUE(shownAnywhere("change not made"));
    EXPECT_FALSE(shownAnywhere("appointments booked"));
    EXPECT_TRUE(bookedDates().empty());
    EXPECT_TRUE(entries().empty());
  });
}

}  // namespace
