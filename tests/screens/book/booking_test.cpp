// The booking keys of the day screen driven by scripted keys: F7 with its
// services, length, overlap, group and double-booking questions, F6 blocks,
// F8 deletion, F5 find and the F9 service list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book/booking/booking_rules.h"
#include "screens/book/day_book_builder.h"
#include "screens/book/booking_fixture.h"

namespace {

namespace keys = platform::keys;
using rixtest::appt;
using rixtest::BookBuilder;
using rixtest::hm;
using rixtest::mdy;

using rixtest::Aug8;
using rixtest::Aug9;
using Booking = rixtest::BookingFixture;

// Rows from 08:00 in 15 minutes: row 1 08:00, row 4 08:45, row 5 09:00 ...

TEST_F(Booking, ServicesAndLengthMakeTheAppointment) {
  BookBuilder b = office();
  use(b);
  toRow(3);
  term.press(keys::F7);
  term.type("est");  // lower case is found
  term.press(keys::Enter);
  term.press(keys::Enter);  // the service's own 30 minutes
  term.type("x1");
  term.press(keys::Enter);
  // Every key above is queued before this call; open() then plays the whole visit. The checks
  // after it see the screen as the visit left it, while wasShown() looks through the pages
  // presented on the way, which is why it still finds prompts that the panel no longer holds.
  open();
  EXPECT_TRUE(wasShown("Enter Service Code #1", 6, 57));
  EXPECT_TRUE(wasShown("Office visit   ", 9, 60));
  EXPECT_TRUE(wasShown("Length  30", 11, 60));
  EXPECT_TRUE(wasShown("Enter Service Code #2;", 14, 57));
  EXPECT_TRUE(wasShown("X-ray          ", 17, 60));
  EXPECT_TRUE(wasShown("Working...", 19, 63)) << "shown while the booking is made";
  // An entry reads as provider, start, length, name, then c with the client's record and s with
  // the two service numbers. EST is service 1 and X1 service 3, so s1,3; the second service leaves
  // the length at 30.
  EXPECT_EQ(entries(), std::vector<std::string>{"1  8:30  30 SMITH,JOHN c5 s1,3"});
  // \x10 marks the cursor row. A hex escape takes in every hex digit that follows, so these
  // strings work because the names after \x10 begin with S, L or J; a name such as ADAMS would
  // need the literal split after the escape.
  EXPECT_EQ(timeRow(3), " 8:30 \xDE \x10SMITH,JOHN          EST  X1");
  EXPECT_TRUE(store.apptsChanged() == false) << "written when the screen closed";
  EXPECT_EQ(text(6, 56, 24), std::string(24, ' ')) << "the panel is cleared";
  EXPECT_EQ(text(23, 61, 15), "Appts: 1 / 2800");
  EXPECT_EQ(client.record, 5) << "the client stays current for the next booking";
}

// The first Enter of the last pair accepts 45 as the length, the second leaves the second service
// code empty, which ends the questions and stores s1,0.
TEST_F(Booking, MinutesTypedOverTheOfferedLengthReplaceIt) {
  BookBuilder b = office();
  use(b);
  toRow(3);
  term.press(keys::F7);
  term.type("est");
  term.press(keys::Enter);
  term.type("45");  // over " 30"
  term.press({keys::Enter, keys::Enter});
  open();
  EXPECT_EQ(entries(), std::vector<std::string>{"1  8:30  45 SMITH,JOHN c5 s1,0"});
}

// A refused answer keeps the booking going at the same question, so one F7 survives all four
// mistakes and still ends in a single entry, on row 1 at 08:00 because the cursor was not moved.
TEST_F(Booking, UnknownCodeAndLengthOutOfRangeAreAskedAgain) {
  BookBuilder b = office();
  use(b);
  term.press(keys::F7);
  term.type("zz");
  term.press(keys::Enter);  // INVALID
  term.type("lab");
  term.press(keys::Enter);
  term.type("0  ");
  term.press(keys::Enter);  // *INVALID*
  // 0 and 256 are refused from either side of the allowed range, each with the same message and
  // tone.
  term.type("256");
  term.press(keys::Enter);  // *INVALID*
  term.type("20 ");
  term.press(keys::Enter);
  term.type("q");
  term.press(keys::Enter);  // INVALID for the second code too
  term.press(keys::Enter);
  open();
  EXPECT_TRUE(wasShown("INVALID", 7, 62));
  EXPECT_TRUE(wasShown("*INVALID*", 12, 62));
  EXPECT_TRUE(wasShown("INVALID", 15, 62));
  // One tone for each refusal: zz, 0, 256 and q.
  EXPECT_EQ(term.toneCount(1000, 2), 4);
  EXPECT_EQ(entries(), std::vector<std::string>{"1  8:00  20 SMITH,JOHN c5 s2,0"});
}

// The end of an appointment is exclusive. From 08:45, 30 minutes end at 09:15 and run into Ann
// Lee's 09:00, while 15 minutes end exactly at 09:00 and are accepted. After the overlap message
// the length is asked again, not the service code.
TEST_F(Booking, LengthIntoTheNextEntryOverlapsAndAShorterOneFits) {
  BookBuilder b = office();
  b.book(appt().on(Aug8).at(hm(9, 0)).client(7).last("Lee").first("Ann"));
  use(b);
  toRow(4);  // 08:45
  term.press(keys::F7);
  term.type("est");
  term.press(keys::Enter);
  term.press(keys::Enter);  // 30 minutes reach 09:15
  term.type("15 ");         // ends at 09:00: fits
  term.press(keys::Enter);
  term.press(keys::Enter);
  open();
  EXPECT_TRUE(wasShown(" APPT TIME OVERLAP ", 16, 59));
  EXPECT_EQ(entries(), (std::vector<std::string>{"1  8:45  15 SMITH,JOHN c5 s1,0", "1  9:00  30 LEE,ANN    c7 s0,0"}));
}

// With the service code left empty no length is asked for. The entry gets config.minIncrement as
// its length and is stored even though 08:30 to 09:00 runs over the entry at 08:40.
TEST_F(Booking, NoServiceTakesOneIncrementWithoutAnOverlapTest) {
  BookBuilder b = office();
  b.book(appt().on(Aug8).at(hm(8, 40)).client(7).last("Lee").first("Ann"));
  use(b);
  // The increment also sets the spacing of the grid, so it must be in place before open(). With 30
  // minutes row 2 is 08:30, not 08:15 as in the other tests.
  config.minIncrement = 30;
  toRow(2);  // 08:30
  term.press(keys::F7);
  term.press(keys::Enter);
  open();
  EXPECT_FALSE(wasShown(" APPT TIME OVERLAP ", 16, 59));
  EXPECT_EQ(entries(), (std::vector<std::string>{"1  8:30  30 SMITH,JOHN c5 s0,0", "1  8:40  30 LEE,ANN    c7 s0,0"}));
}

// F7 on a row that already holds a client asks the group question first. Yes takes length and
// services from the entry there, so neither is asked for: 45 minutes and s1,2 come from Lee's
// entry.
TEST_F(Booking, GroupYesCopiesTheNewestEntryAndStandsFirst) {
  BookBuilder b = office();
  b.book(appt().on(Aug8).at(hm(9, 0)).length(45).client(7).last("Lee").first("Ann").services(1, 2));
  use(b);
  toRow(5);
  term.press(keys::F7);
  term.type("y");
  open();
  EXPECT_TRUE(wasShown("Add as Group Appt?", 11, 59));
  EXPECT_FALSE(wasShown("Enter Service Code #1", 6, 57));
  EXPECT_EQ(entries(), (std::vector<std::string>{"1  9:00  45 SMITH,JOHN c5 s1,2", "1  9:00  45 LEE,ANN    c7 s1,2"}));
  EXPECT_EQ(timeRow(5), " 9:00 \xDE \x10SMITH,JOHN          EST  LAB");
  EXPECT_EQ(timeRow(6), "      \xDE  LEE,ANN             EST  LAB");
  // The group takes one row for each member, with the time only on the first. The next row is then
  // 09:45, the end of the 45 minutes, and not 09:15.
  EXPECT_EQ(timeRow(7), " 9:45 \xDE");
}

TEST_F(Booking, GroupNoOrEscDropsTheBooking) {
  // Enter takes the answer offered first, which is No, so both keys must leave the book and the
  // screen as they were.
  for (const platform::Key answer : {keys::Enter, keys::Esc}) {
    BookBuilder b = office();
    b.book(appt().on(Aug8).at(hm(9, 0)).length(45).client(7).last("Lee").first("Ann").services(1, 2));
    use(b);
    toRow(5);
    term.press({keys::F7, answer});
    open();
    EXPECT_EQ(store.apptsInBook(), 1);
    EXPECT_EQ(text(12, 56, 24), "     F3 Chg date        ") << "the question is gone";
    // The box's shadow fell on the grid's divider left of the panel.
    EXPECT_EQ(text(12, 55, 1) + text(15, 55, 1), "\xBA\xBA");
    EXPECT_TRUE(allAttr(6, 55, 23, 55, tk.normalAttribute())) << "no shadow left on the divider";
  }
}

// The overlap with another doctor is a question and not a refusal, because the row itself is free
// for provider 1. The last case shows that a booking ending at 11:00 does not collide with one
// starting at 11:00.
TEST_F(Booking, DoubleBookingAsksScheduleAnyway) {
  struct Case {
    const char* name;
    // Row n starts (n - 1) * 15 minutes after 08:00: row 11 is 150 minutes on, 10:30, and row 13
    // is 180 minutes on, 11:00.
    int row;             // 10:30 is row 11, 11:00 row 13
    bool asked;
    platform::Key answer;
    int booked;          // entries of provider 1 afterwards
  };
  const Case cases[] = {
      {"10:30 inside the 10:00-11:00 booking, No", 11, true, keys::Enter, 0},
      {"10:30, Esc", 11, true, keys::Esc, 0},
      {"10:30, Yes", 11, true, platform::charKey('y'), 1},
      {"11:00 is free", 13, false, keys::None, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Pages and tones pile up over the visits of one test. Without this reset the last case would
    // still find the question shown by the earlier ones, and the tone count of 1 would fail from
    // the second case on.
    shownPages.clear();
    term.clearSounds();
    BookBuilder b = office();
    b.book(appt().provider(2).on(Aug8).at(hm(10, 0)).length(60).client(5).last("Smith").first("John"));
    use(b);
    toRow(c.row);
    term.press(keys::F7);
    term.press(keys::Enter);  // no service: 15 minutes
    // keys::None stands for no answer and is not sent, since no question is expected in that case.
    if (c.asked) term.press(c.answer);
    open();
    EXPECT_EQ(wasShown("Client already sched-", 6, 57), c.asked);
    if (c.asked) {
      EXPECT_TRUE(wasShown("uled with doctor", 7, 57));
      EXPECT_TRUE(wasShown("(DR2 ) during this time", 8, 56));
      EXPECT_TRUE(wasShown("Schedule anyway?", 11, 60));
      EXPECT_EQ(term.toneCount(1000, 2), 1);
    }
    // A lastAppt of 0 means that the provider has no entries. Provider 2's own booking is in the
    // book in every case, so a total count would not tell as directly whether provider 1 got one.
    EXPECT_EQ(store.providerEntry(1).lastAppt == 0 ? 0 : 1, c.booked);
    EXPECT_EQ(text(6, 56, 24), std::string(24, ' '));
    EXPECT_EQ(text(12, 56, 24), "     F3 Chg date        ");
  }
}

// Two questions follow each other here: the group question for the row, then the double-booking
// one. The second check does not leave out the provider being booked, so it names DR1 and finds
// the very entry that the group was joined to.
TEST_F(Booking, GroupWithTheSameClientFindsItsOwnEntry) {
  BookBuilder b = office();
  b.book(appt().on(Aug8).at(hm(9, 0)).client(5).last("Smith").first("John").services(1));
  use(b);
  toRow(5);
  term.press(keys::F7);
  term.type("y");  // group
  term.type("y");  // schedule anyway
  open();
  EXPECT_TRUE(wasShown("(DR1 ) during this time", 8, 56));
  EXPECT_EQ(entries(), (std::vector<std::string>{"1  9:00  30 SMITH,JOHN c5 s1,0", "1  9:00  30 SMITH,JOHN c5 s1,0"}));
}

TEST_F(Booking, F7RefusedOnABlockWithoutClientsAndWhenFull) {
  {
    SCOPED_TRACE("a block row: the tone only");
    BookBuilder b = office();
    b.block(1, Aug8, hm(8, 0), 30);
    use(b);
    term.press(keys::F7);
    open();
    EXPECT_EQ(term.toneCount(1000, 2), 1);
    // The count of 1 is the block itself; F7 added nothing.
    EXPECT_EQ(store.apptsInBook(), 1);
  }
  {
    SCOPED_TRACE("no client folders");
    shownPages.clear();
    BookBuilder b = office();
    use(b);
    // The folders are closed before the visit, so F7 finds no client files although a current
    // client is set.
    files.CloseClientFiles();
    term.press(keys::F7);
    term.pause(40);  // the box stays up to 2 seconds
    open();
    EXPECT_TRUE(wasShown("No clients!", 13, 35));
    EXPECT_EQ(store.apptsInBook(), 0);
    // The files are opened again so that the fixture is left as it was found; ASSERT stops the
    // test if that fails.
    ASSERT_TRUE(files.OpenClientFiles());
  }
}

// The terminator counts as an entry, so 2798 bookings give an apptCount() of 2799, and at that
// count both F7 and F6 are refused.
TEST_F(Booking, AppointmentsFullAt2799Entries) {
  BookBuilder b = office();
  // 2798 appointments and blocks of provider 2 plus the terminator.
  for (int i = 0; i < 2798; ++i)
    b.book(appt().provider(2).on(dates::makeDate(1989, 1 + i / 280, 1 + i / 10 % 28)).at(hm(8, 0) + i % 10 * 30)
               .client(9));
  // The loop gives each booking a slot of its own: 10 times a day, 28 days a month, 280 to a
  // month. The last one, i = 2797, falls on October 28 at 11:30.
  use(b);
  ASSERT_EQ(store.apptCount(), 2799);
  for (const platform::Key key : {keys::F7, keys::F6}) {
    shownPages.clear();
    term.clearSounds();
    term.press({key, keys::Enter});
    open();
    EXPECT_TRUE(wasShown("Appts full", 12, 60));
    EXPECT_EQ(term.toneCount(1000, 2), 1);
    EXPECT_EQ(store.apptCount(), 2799);
    EXPECT_EQ(text(12, 56, 24), "     F3 Chg date        ");
  }
  // One entry fewer: room for one more.
  store.deleteAppt(2, entry(1).date, entry(1).startTime, 9);
  // The deletion brought the count down to 2798, so this booking goes through and makes it 2799
  // again, which shows that the limit is exact.
  term.press({keys::F7, keys::Enter});
  open();
  EXPECT_EQ(store.apptCount(), 2799);
  // Provider 1's entries stand before provider 2's, so the new one is number 1 even though
  // thousands were there first.
  EXPECT_EQ(store.providerEntry(1).lastAppt, 1);
}

// Three lengths are tried from 08:15: 0 is out of range, 60 reaches 09:15 and overlaps the 09:00
// appointment, 45 ends exactly at 09:00 and is stored.
TEST_F(Booking, NotAvailableBlocksTime) {
  BookBuilder b = office();
  b.book(appt().on(Aug8).at(hm(9, 0)).client(7).last("Lee").first("Ann"));
  use(b);
  toRow(2);  // 08:15
  term.press(keys::F6);
  term.type("0");
  term.press(keys::Enter);  // *INVALID*
  term.type("60");
  term.press(keys::Enter);  // 09:15 reaches into 09:00
  term.type("45");
  term.press(keys::Enter);
  open();
  EXPECT_TRUE(wasShown("Enter length of time in minutes that doctor is not available; or Esc", 25, 6));
  EXPECT_TRUE(wasShown("Enter minutes N/A", 6, 59));
  EXPECT_TRUE(wasShown("*INVALID*", 9, 62));
  EXPECT_TRUE(wasShown(" APPT TIME OVERLAP ", 8, 59));
  // The two refusals sound different: one tone of length 1 and one of length 2, unlike F7, where
  // both kinds of wrong answer count as length 2.
  EXPECT_EQ(term.toneCount(1000, 1), 1);
  EXPECT_EQ(term.toneCount(1000, 2), 1);
  // A block is kept as an entry of the book like an appointment, with client 0 and no services.
  EXPECT_EQ(entries(), (std::vector<std::string>{"1  8:15  45   NOT AVAI c0 s0,0", "1  9:00  30 LEE,ANN    c7 s0,0"}));
  EXPECT_TRUE(store.entry(1).isBlock());
  EXPECT_EQ(timeRow(2), " 8:15   \x10-NOT AVAILABLE-");
}

TEST_F(Booking, NotAvailableRefusedOnAppointmentsAndOverBlocks) {
  {
    SCOPED_TRACE("F6 on an appointment row: a short tone");
    BookBuilder b = office();
    b.book(appt().on(Aug8).at(hm(8, 0)).client(7).last("Lee").first("Ann"));
    use(b);
    term.press(keys::F6);
    open();
    EXPECT_EQ(term.toneCount(1000, 1), 1);
    EXPECT_EQ(store.apptsInBook(), 1);
  }
  {
    SCOPED_TRACE("F6 on a block: the new block would start at its time");
    shownPages.clear();
    term.clearSounds();
    BookBuilder b = office();
    b.block(1, Aug8, hm(8, 0), 30);
    use(b);
    term.press(keys::F6);
    // Even a single minute collides, because the new block would start where the old one does. The
    // length is then asked again, and Esc is the way out.
    term.type("1");
    term.press({keys::Enter, keys::Esc});
    open();
    EXPECT_TRUE(wasShown(" APPT TIME OVERLAP ", 8, 59));
    EXPECT_EQ(store.apptsInBook(), 1);
    EXPECT_EQ(text(6, 59, 17), std::string(17, ' ')) << "Esc puts the screen back";
  }
}

// F8 uses the row only to learn the client and the time, then deletes the first entry that matches
// both. With two different clients that is the row's own entry; with the same client twice it is
// the newer one, even from the older one's row.
TEST_F(Booking, DeleteTakesTheRowsClientEntry) {
  struct Case {
    const char* name;
    int row;
    int secondClient;
    std::vector<std::string> left;
  };
  // At 09:00 the older entry has service 1, the newer service 2; the newer
  // stands first (row 5), the older on row 6.
  const Case cases[] = {
      {"second row of a group", 6, 8, {"1  9:00  30 KIM,BO     c8 s2,0"}},
      {"first row of a group", 5, 8, {"1  9:00  30 LEE,ANN    c7 s1,0"}},
      {"the same client twice: the newer goes", 6, 7, {"1  9:00  30 LEE,ANN    c7 s1,0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BookBuilder b = office();
    b.book(appt().on(Aug8).at(hm(9, 0)).client(7).last("Lee").first("Ann").services(1));
    // The second booking is the newer entry and has service 2, so the service number left in the
    // book tells which of the two was deleted.
    if (c.secondClient == 7)
      b.book(appt().on(Aug8).at(hm(9, 0)).client(7).last("Lee").first("Ann").services(2));
    else
      b.book(appt().on(Aug8).at(hm(9, 0)).client(8).last("Kim").first("Bo").services(2));
    use(b);
    toRow(c.row);
    term.press(keys::F8);
    term.type("y");
    open();
    EXPECT_EQ(entries(), c.left);
    EXPECT_EQ(client.record, 5) << "the current client is kept";
    EXPECT_EQ(text(19, 56, 24), "     F10 Special        ") << "no notice left over the key panel";
    EXPECT_EQ(text(20, 56, 24), std::string(24, ' '));
  }
}

// The first visit must change nothing: No, Esc, and a Yes on an empty row. The second starts with
// the cursor on row 1 again, so one Down reaches the block, which F8 deletes like an appointment.
TEST_F(Booking, DeleteNoEscAndEmptyRows) {
  BookBuilder b = office();
  b.book(appt().on(Aug8).at(hm(8, 0)).client(7).last("Lee").first("Ann")).block(1, Aug8, hm(8, 30), 15);
  use(b);
  term.press({keys::F8, keys::Enter});  // "No" is first
  term.press({keys::F8, keys::Esc});
  // Lee's 30 minutes fill row 1 and the 15-minute block row 2, so two steps down lead to 08:45 on
  // row 3.
  term.press(keys::Down);
  term.press(keys::Down);  // 08:45, empty
  term.press(keys::F8);
  term.type("y");
  open();
  EXPECT_TRUE(wasShown(" Delete? ", 6, 63));
  EXPECT_EQ(term.toneCount(1000, 2), 1) << "the empty row: a tone after the question";
  EXPECT_EQ(store.apptsInBook(), 2);
  EXPECT_FALSE(store.apptsChanged());

  term.press(keys::Down);  // the block
  term.press(keys::F8);
  term.type("y");
  open();
  EXPECT_EQ(entries(), std::vector<std::string>{"1  8:00  30 LEE,ANN    c7 s0,0"});
}

// The search goes through provider 1's entries before provider 2's, so August 9 of provider 1
// comes before August 8 of provider 2. After the last match one F5 gives only the message, and the
// next starts over at the first. Lee's entry is passed over.
TEST_F(Booking, FindWalksProvidersThenSaysNoMoreFound) {
  BookBuilder b = office();
  b.book(appt().provider(2).on(Aug8).at(hm(9, 0)).client(5).last("Smith").first("John"));
  b.book(appt().on(Aug9).at(hm(10, 0)).client(5).last("Smith").first("John"));
  b.book(appt().on(Aug8).at(hm(8, 0)).client(7).last("Lee").first("Ann"));
  use(b);
  // A day later than every booking shows that the search does not start from the day in view.
  run.setViewDate(mdy(3, 1, 1990));
  struct Step {
    const char* provider;
    const char* day;
    const char* row1;
    bool noMore;
  } steps[] = {
      {"DOCTOR: Provider 1 (DR1 )", "Tue. Aug. 9, 1988", "10:00   \x10SMITH,JOHN", false},
      {"DOCTOR: Provider 2 (DR2 )", "Mon. Aug. 8, 1988", " 9:00 \xDE \x10SMITH,JOHN", false},
      // A visit opens the day at its start; the message leaves it so.
      {"DOCTOR: Provider 2 (DR2 )", "Mon. Aug. 8, 1988", " 8:00 \xDE \x10", true},
      {"DOCTOR: Provider 1 (DR1 )", "Tue. Aug. 9, 1988", "10:00   \x10SMITH,JOHN", false},
  };
  // Each F5 in a visit of its own: the place in the book is kept between visits.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.provider);
    shownPages.clear();
    term.press(keys::F5);
    term.pause(40);  // "No More Found" stays up to 2 seconds
    open();
    EXPECT_EQ(text(3, 3, 25), step.provider);
    EXPECT_EQ(text(4, 21, 17), step.day);
    // A find puts the entry's time on the first row, so 10:00 or 09:00 stands there instead of
    // 08:00.
    EXPECT_EQ(timeRow(1), step.row1);
    EXPECT_EQ(wasShown("No More Found", 13, 34), step.noMore);
  }
  EXPECT_EQ(run.lastFindClient, 5);
}

TEST_F(Booking, ServiceListPages) {
  BookBuilder b = office();
  // Only element 0 stays, which drops the office's own services and lets the new ones be numbered
  // from 1.
  b.t.ServiceTable.resize(1);
  for (int i = 1; i <= 100; ++i) {
    // Taking the first digit off 1000 + i leaves three digits with leading zeros: 7 gives 1007 and
    // then 007.
    std::string code = std::to_string(1000 + i).substr(1);
    // The padding brings each name to 15 characters: 9 + 6, 10 + 5 or 11 + 4.
    b.service(code, "Service " + std::to_string(i) + std::string(i < 10 ? 6 : i < 100 ? 5 : 4, ' '));
  }
  use(b);
  std::vector<std::vector<std::string>> pages;
  term.onPresent = [&](const platform::Page& page) {
    std::vector<std::string> rows;
    for (int row = 1; row <= 25; ++row) {
      std::string r;
      for (int c = 1; c <= 80; ++c) r.push_back(static_cast<char>(page[platform::cellIndex(row, c)].ch));
      // On a blank row find_last_not_of() gives npos, and npos + 1 wraps to 0, so the whole row is
      // erased and becomes an empty string.
      r.erase(r.find_last_not_of(' ') + 1);
      rows.push_back(r);
    }
    pages.push_back(rows);
  };
  // The first PgUp and the second PgDn have no page to go to and only sound the tone; the other
  // two turn to the second page and back.
  term.press({keys::F9, keys::PgUp, keys::PgDn, keys::PgDn, keys::PgUp, keys::Esc});
  open();
  auto pageShowing = [&](const std::string& row1) {
    for (const auto& p : pages)
      if (p[0] == row1) return p;
    // An empty result means that no page began with that row; the ASSERTs below check for it
    // before a row is indexed.
    return std::vector<std::string>{};
  };
  const std::vector<std::string> first = pageShowing(
      "001 Service 1       025 Service 25      049 Service 49      073 Service 73");
  ASSERT_FALSE(first.empty());
  // The list runs down the columns: 24 rows in 4 columns hold 96 services, row 25 is the help
  // line, and 97 to 100 go to the second page.
  EXPECT_EQ(first[23], "024 Service 24      048 Service 48      072 Service 72      096 Service 96");
  EXPECT_EQ(first[24], "                 PgUp or PgDn=view more services   Esc=return");
  const std::vector<std::string> second = pageShowing("097 Service 97");
  ASSERT_FALSE(second.empty());
  EXPECT_EQ(second[3], "100 Service 100");
  EXPECT_EQ(second[4], "");
  EXPECT_EQ(term.toneCount(1000, 2), 2) << "PgUp on the first page and PgDn on the last";
  EXPECT_EQ(attr(1, 1), 0x1F) << "the normal colours are back";
  EXPECT_EQ(text(10, 58, 20), "ACTIVE FUNCTION KEYS");
}

TEST_F(Booking, ServiceListFromTheCodeField) {
  BookBuilder b = office();
  use(b);
  term.press({keys::F7, keys::F9, keys::Esc});
  // The pause gives the probe timer time to fire after Esc has closed the list and before the code
  // is typed, so the cursor is read while the field waits for input.
  term.pause(2);
  platform::CursorState back{};
  tk.setTimer("probe", 1, [&] { back = tk.cursor(); });  // in the code field again
  term.type("lab");
  // One Enter each for the code, the service's own 15 minutes and the empty second code.
  term.press({keys::Enter, keys::Enter, keys::Enter});
  open();
  EXPECT_TRUE(back.visible);
  EXPECT_EQ(back.row, 7);
  EXPECT_EQ(back.column, 65);
  EXPECT_TRUE(wasShown("EST Office visit", 1, 1));
  EXPECT_TRUE(wasShown("LAB Lab draw", 2, 1));
  EXPECT_TRUE(wasShown("X1  X-ray", 3, 1));
  EXPECT_TRUE(wasShown("SERVICE CODES   Esc=continue", 25, 26));
  EXPECT_EQ(entries(), std::vector<std::string>{"1  8:00  15 SMITH,JOHN c5 s2,0"});
}

// Having no current client does not end F7: after a client is picked, the same booking goes on
// with the service question. JONES is the second folder, hence c2 in the entry.
TEST_F(Booking, WithoutAClientF7OpensTheFindClientBox) {
  BookBuilder b = office();
  use(b);
  withClients({folder("1001", "SMITH", "John"), folder("1002", "JONES", "Mary")});
  term.press(keys::F7);
  term.type("jo");
  term.press({keys::Enter, keys::Enter});  // the name, then the client shown
  term.press(keys::Enter);                 // no service
  open();
  EXPECT_EQ(term.toneCount(1000, 2), 1) << "the tone before the box";
  // Asked for at column 59, the box moves left so its right border is on column 80.
  EXPECT_TRUE(wasShown(" Client Name \xCD\xCD\xCD\xCD\xCD\xBB", 10, 62));
  EXPECT_EQ(entries(), std::vector<std::string>{"1  8:00  15 JONES,MARY c2 s0,0"});
  EXPECT_EQ(text(3, 37, 19), "CLIENT: Mary JONES ");
  EXPECT_EQ(text(4, 45, 5), "#1002");
}

// A folder without a number can be picked from the list but does not count as a client, so the box
// asks again. Esc then drops the booking and leaves no current client.
TEST_F(Booking, APickedBlankedFolderAsksAgainAndEscEnds) {
  BookBuilder b = office();
  use(b);
  // A blanked folder: no number, so its record starts with five blanks.
  withClients({folder("", "ADAMS", "Al"), folder("1002", "JONES", "Mary")});
  term.press(keys::F7);
  term.type("ad");
  term.press({keys::Enter, keys::Enter});  // ADAMS picked: the box comes back
  term.press(keys::Esc);                   // given up
  open();
  EXPECT_EQ(store.apptsInBook(), 0);
  EXPECT_EQ(client.record, 0);
  EXPECT_EQ(text(3, 37, 19), "CLIENT:  **NONE**  ");
}

// The stored place belongs to the client last searched for. Going on from Smith's entry of
// provider 2 would find Jones on August 9 at 08:00; only a search from the start finds the 11:00
// entry of provider 1.
TEST_F(Booking, FindAfterChangingTheClientStartsAtTheBeginning) {
  BookBuilder b = office();
  b.book(appt().on(Aug8).at(hm(9, 0)).client(1).last("Smith").first("John"))
      .book(appt().on(Aug8).at(hm(11, 0)).client(2).last("Jones").first("Mary"));
  b.book(appt().provider(2).on(Aug8).at(hm(10, 0)).client(1).last("Smith").first("John"))
      .book(appt().provider(2).on(Aug9).at(hm(8, 0)).client(2).last("Jones").first("Mary"));
  use(b);
  withClients({folder("1001", "SMITH", "John"), folder("1002", "JONES", "Mary")});
  // The fields are padded with blanks to their fixed widths: 10 for number and first name, 20 for
  // the last name.
  client = clients::CurrentClient{1, "1001      ", "John      ", "SMITH               "};
  term.press({keys::F5, keys::F5});  // Smith: provider 1 at 09:00, provider 2 at 10:00
  term.press(keys::F4);
  term.type("jones");  // over SMITH, the cursor row's client
  term.press({keys::Enter, keys::Enter});
  term.press(keys::F5);              // Jones from the beginning: provider 1 at 11:00
  open();
  EXPECT_EQ(run.currentProvider(), 1);
  EXPECT_EQ(run.viewDate(), Aug8);
  EXPECT_EQ(timeRow(1), "11:00 \xDE \x10JONES,MARY");
  EXPECT_EQ(run.lastFindClient, 2);
}

TEST_F(Booking, FindWithoutAClientAndEscChangesNothing) {
  BookBuilder b = office();
  b.book(appt().on(Aug8).at(hm(8, 0)).client(1).last("Smith").first("John"));
  use(b);
  withClients({folder("1001", "SMITH", "John")});
  // Down moves off Smith's row first, so no client stands under the cursor when F5 asks for one.
  term.press({keys::Down, keys::F5, keys::Esc});
  open();
  EXPECT_EQ(term.toneCount(1000, 2), 1);
  EXPECT_EQ(client.record, 0);
  // findPos stays 0: a search given up at the client box leaves no place to go on from.
  EXPECT_EQ(run.findPos, 0);
  EXPECT_EQ(text(3, 37, 19), "CLIENT:  **NONE**  ");
}

}  // namespace
