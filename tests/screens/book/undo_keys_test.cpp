// Undo and redo on the day screen: Ctrl+Z / Alt+Z take the last change of
// the run back, Ctrl+Y / Alt+Y make it again; the screen moves to where the
// change acted and says what was done on the message rows; the key panel
// stays as it is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/book/booking_fixture.h"
#include "screens/book/day_book_builder.h"

namespace {

namespace keys = platform::keys;
using rixtest::appt;
using rixtest::Aug8;
using rixtest::Aug9;
using rixtest::BookBuilder;
using rixtest::hm;
using Undo = rixtest::BookingFixture;

using platform::keys::CtrlZ;
using platform::keys::CtrlY;
using platform::keys::AltZ;
using platform::keys::AltY;

// Rows from 08:00 in 15 minutes: row 5 is 09:00.

// Each key pair in a run of its own (the undo history is the run's).
class UndoKeys : public Undo, public ::testing::WithParamInterface<std::pair<platform::Key, platform::Key>> {};

TEST_P(UndoKeys, ADeleteByMistakeComesBackInItsPlaceInTheGroupAndGoesAgainOnRedo) {
  const auto [undoKey, redoKey] = GetParam();
  BookBuilder b = office();
  b.book(appt().on(Aug8).at(hm(9, 0)).client(7).last("Lee").first("Ann").services(1));
  b.book(appt().on(Aug8).at(hm(9, 0)).client(8).last("Kim").first("Bo").services(2));
  b.book(appt().on(Aug8).at(hm(9, 0)).client(9).last("Orr").first("Cy").services(3));  // rows 5, 6, 7: Orr, Kim, Lee
  use(b);
  const std::vector<std::string> group = entries();
  toRow(6);
  term.press(keys::F8);
  term.type("y");
  term.press(undoKey);
  open();
  EXPECT_EQ(entries(), group) << "Kim back between Orr and Lee";
  EXPECT_TRUE(wasShown("Undone: delete", 6, 56));
  EXPECT_TRUE(wasShown("KIM,BO", 7, 56));
  EXPECT_TRUE(wasShown("09:00a 08/08/88", 8, 56));
  EXPECT_EQ(term.toneCount(1000, 4), 0) << "the key reader takes the key";

  term.clearSounds();
  term.press(undoKey);  // nothing left of this run
  term.press(redoKey);
  open();
  EXPECT_EQ(entries(), (std::vector<std::string>{group[0], group[2]}));
  EXPECT_TRUE(wasShown("Nothing to undo", 6, 56));
  EXPECT_TRUE(wasShown("Redone: delete", 6, 56));
  EXPECT_EQ(text(11, 56, 24), "     F2 Overview        ") << "the key panel as it was";
  EXPECT_EQ(text(19, 56, 24), "     F10 Special        ");
  EXPECT_EQ(text(20, 56, 24), std::string(24, ' '));
}

INSTANTIATE_TEST_SUITE_P(CtrlAndAlt, UndoKeys,
                         ::testing::Values(std::pair{CtrlZ, CtrlY}, std::pair{AltZ, AltY}));

TEST_F(Undo, UndoMovesToTheProviderDayAndTimeItActedOn) {
  BookBuilder b = office();
  b.works(1, Aug9, 1).works(2, Aug9, 1);
  use(b);
  toRow(13);  // 11:00
  term.press(keys::F7);
  term.press(keys::Enter);  // no service
  term.press(keys::Right);  // the next provider
  term.press(keys::End);    // and the next day
  term.press(CtrlZ);
  open();
  EXPECT_EQ(store.apptsInBook(), 0);
  EXPECT_EQ(run.currentProvider(), 1);
  EXPECT_EQ(run.viewDate(), Aug8);
  EXPECT_TRUE(wasShown("Undone: booking", 6, 56));
  EXPECT_TRUE(wasShown("SMITH,JOHN", 7, 56));
  EXPECT_TRUE(wasShown("11:00a 08/08/88", 8, 56));
  EXPECT_TRUE(wasShown("11:00 ", 6, 3)) << "the page starts at the time";
}

}  // namespace
