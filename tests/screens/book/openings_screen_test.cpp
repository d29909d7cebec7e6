// The openings key of the day screen and the overviews, driven by scripted
// keys: what to look for, the ten openings listed, Enter on one showing its
// provider's day from its time where F7 books it, Esc changing nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/book/booking_fixture.h"
#include "screens/book/day_book_builder.h"

namespace {

namespace keys = platform::keys;
using rixtest::appt;
using rixtest::Aug8;
using rixtest::BookBuilder;
using rixtest::hm;

class Openings : public rixtest::BookingFixture {
 protected:
  // Provider 1 is taken until 11:00, provider 2 from 08:00 to 09:30 and
  // 10:00 to 10:30.
  static BookBuilder morning() {
    BookBuilder b = office();
    b.block(1, Aug8, hm(8, 0), 180);
    b.book(appt().provider(2).on(Aug8).at(hm(8, 0)).length(90).client(7).last("Lee").first("Ann"))
        .book(appt().provider(2).on(Aug8).at(hm(10, 0)).client(8).last("Kim").first("Bo"));
    return b;
  }
  // The questions answered: service X1 (60 minutes) and the rest as offered.
  void askForAnHour(platform::Key key = keys::CtrlO) {
    term.press(key);
    term.type("x1");
    term.press({keys::Enter, keys::Enter, keys::Enter, keys::Enter, keys::Enter, keys::Enter});
  }
  std::vector<std::string> listed;
  void listAt(platform::Ticks t) {
    term.pause(2);
    snapshotAt(t, listed);
  }
  std::vector<std::string> openingRows() const {
    std::vector<std::string> out;
    for (int r = 11; r <= 20 && r <= static_cast<int>(listed.size()); ++r) {
      std::string line = listed[static_cast<std::size_t>(r - 1)].substr(12, 57);
      line.erase(line.find_last_not_of(' ') + 1);
      out.push_back(line);
    }
    return out;
  }
};

TEST_F(Openings, TheThirdOpeningShowsItsDayWhereF7BooksIt) {
  use(morning());
  askForAnHour();
  listAt(1);
  term.press({keys::Down, keys::Down, keys::Enter});
  term.press(keys::F7);  // client 5 at the opening's time
  term.type("x1");
  term.press({keys::Enter, keys::Enter, keys::Enter});
  open();
  ASSERT_GE(listed.size(), 21u);
  EXPECT_EQ(listed[4].substr(13, 34), "Service codes (F9=list):         x");
  EXPECT_EQ(openingRows(), (std::vector<std::string>{
                               " 1  DR2   Provider 2       Mon 08/08/88  10:30",
                               " 2  DR1   Provider 1       Mon 08/08/88  11:00",
                               " 3  DR1   Provider 1       Mon 08/08/88   1:00p",
                               " 4  DR2   Provider 2       Mon 08/08/88   1:00p",
                               " 5  DR1   Provider 1       Mon 08/08/88   2:00p",
                               " 6  DR2   Provider 2       Mon 08/08/88   2:00p",
                               " 7  DR1   Provider 1       Mon 08/08/88   3:00p",
                               " 8  DR2   Provider 2       Mon 08/08/88   3:00p",
                               " 9  DR1   Provider 1       Mon 08/08/88   4:00p",
                               "10  DR2   Provider 2       Mon 08/08/88   4:00p",
                           }));
  EXPECT_EQ(run.currentProvider(), 1);
  EXPECT_EQ(timeRow(1), " 1:00p\xDE \x10SMITH,JOHN          X1") << "the page starts at the opening";
  EXPECT_EQ(entries()[1], "1  1:00p 60 SMITH,JOHN c5 s3,0");
}

TEST_F(Openings, FromTheOverviewsAndWithTheQuestionsAnswered) {
  BookBuilder b = morning();
  use(b);
  term.press(keys::F2);          // all providers
  term.press(keys::AltO);
  term.type("lab");              // 15 minutes
  term.press(keys::Enter);
  term.type("est");              // a second service: the length stays the first one's
  term.press(keys::Enter);
  term.type("45 ");              // typed over
  term.press(keys::Enter);
  term.type("dr2");              // one provider, in lower case
  term.press({keys::Enter, keys::Enter});
  term.type("a");                // afternoons
  term.press(keys::Enter);
  listAt(1);
  term.press(keys::Enter);       // the first: back through the overview to the day
  open();
  ASSERT_GE(listed.size(), 21u);
  const std::vector<std::string> rows = openingRows();
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[0], " 1  DR2   Provider 2       Mon 08/08/88   1:00p");
  EXPECT_EQ(rows[1], " 2  DR2   Provider 2       Mon 08/08/88   1:45p");
  EXPECT_EQ(run.currentProvider(), 2);
  EXPECT_EQ(timeRow(1), " 1:00p\xDE \x10");
}

TEST_F(Openings, EscAndNoneFoundLeaveTheDayAsItWas) {
  use(morning());
  term.press(keys::CtrlO);
  term.press(keys::Esc);         // at the first question
  term.press(keys::CtrlO);
  term.press({keys::Enter});     // no service
  term.type("241");              // longer than any afternoon
  term.press({keys::Enter, keys::Enter, keys::Enter, keys::Enter});
  term.pause(40);                // the box's two seconds
  open();
  EXPECT_TRUE(shownAnywhere("No openings found"));
  EXPECT_EQ(run.currentProvider(), 1);
  EXPECT_EQ(timeRow(1), " 8:00   \x10-NOT AVAILABLE-");
}

TEST_F(Openings, TheZoomOffersItsProviderAndItsHighlightedDate) {
  BookBuilder b = morning();
  b.works(1, rixtest::Aug9, 1);
  use(b);
  term.press({keys::F2, keys::F7, keys::Right});  // the zoom on 08/09
  askForAnHour();
  listAt(1);
  term.press(keys::Enter);
  open();
  ASSERT_GE(listed.size(), 21u);
  EXPECT_EQ(listed[6].substr(46, 4), "DR1 ") << "the provider field starts with the zoom's provider";
  EXPECT_EQ(listed[7].substr(46, 8), "08/09/88") << "and the date field with the highlighted date";
  EXPECT_EQ(openingRows().front(), " 1  DR1   Provider 1       Tue 08/09/88   8:00");
  EXPECT_EQ(run.currentProvider(), 1);
  EXPECT_EQ(run.viewDate(), rixtest::Aug9);
  EXPECT_EQ(timeRow(1), " 8:00 \xDE \x10");
}

TEST_F(Openings, AnswersThatFitNothingAreAskedAgain) {
  use(morning());
  term.press(keys::CtrlO);
  term.type("zz");
  term.press(keys::Enter);  // no such service
  term.press(keys::Enter);  // none, then
  term.type("0");
  term.press(keys::Enter);  // no length
  term.type("60");
  term.press(keys::Enter);
  term.type("XX");
  term.press(keys::Enter);  // no such provider
  term.type("  ");
  term.press({keys::Enter, keys::Enter, keys::Enter});
  term.press(keys::Esc);    // at the list
  open();
  EXPECT_TRUE(wasShown("INVALID", 5, 57));
  EXPECT_TRUE(wasShown("*INVALID*", 6, 57));
  EXPECT_TRUE(wasShown("INVALID", 7, 57));
  EXPECT_EQ(term.toneCount(1000, 2), 3);
  EXPECT_TRUE(wasShown(" 1  DR2   Provider 2       Mon 08/08/88  10:30", 11, 13));
  EXPECT_EQ(run.currentProvider(), 1) << "Esc at the list changes nothing";
}

}  // namespace
