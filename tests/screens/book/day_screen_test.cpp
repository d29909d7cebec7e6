// The day schedule screen driven by scripted keys: row layout, the view
// start rules, paging, provider and day stepping, date entry, the "Appts:"
// line and the saves.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "book/checks/entry_checks.h"
#include "book/day/day_screen.h"
#include "platform/files.h"
#include "records/record_files.h"
#include "screens/book/day_book_builder.h"
#include "screens/book/day_fixture.h"
#include "support/ui_fixture.h"

namespace {

namespace keys = platform::keys;
using rixtest::appt;
using rixtest::BookBuilder;
using rixtest::hm;
using rixtest::mdy;

// Drives book::openDaySchedule with scripted keys and checks what is left on the screen, in the
// run state and in the store. Each test builds a book, copies it into the store with use(), sets
// config and run, queues its keys and then calls open(), which adds the closing Esc and plays the
// script. What shows only in the middle of a script is caught by timers set before open(). Store,
// run state, config and sounds last through a whole test, so tests that open the screen several
// times set them anew or rely on what the last opening left.
const dates::PackedDate Aug8 = mdy(8, 8, 1988);

class DayScreen : public rixtest::DayFixture {};

// An 80-column row of the frame (full blocks at both ends) with texts at
// their columns, trailing blanks removed.
std::string frameRow(std::initializer_list<std::pair<int, std::string>> parts) {
  std::string s(80, ' ');
  s[0] = s[79] = '\xDB';
  // Columns count from 1, so column 3 writes from s[2]. As many characters go out as come in,
  // which keeps the closing block at column 80 as long as a text ends before it.
  for (const auto& [column, t] : parts) s.replace(static_cast<std::size_t>(column - 1), t.size(), t);
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

TEST_F(DayScreen, LayoutOfAFullDay) {
  BookBuilder b(2);
  b.service("EST", "Office visit").service("LAB", "Lab draw");
  // The day needs both calls: schedule() gives the hours and works() puts them on the date. They
  // bring the \xDE mark beside the times, which days without a schedule do not show.
  b.schedule(1, 1, hm(8, 0), hm(12, 0), hm(13, 0), hm(17, 0)).works(1, Aug8, 1);
  // Service numbers are positions in the service table, whose slot 0 the builder leaves empty, so
  // 1 is EST and 2 is LAB.
  b.book(appt().on(Aug8).at(hm(8, 0)).client(7).last("O'Neil").first("Mary").services(1, 2).noShow().printLater());
  b.block(1, Aug8, hm(8, 30), 30);
  b.book(appt().on(Aug8).at(hm(9, 0)).length(15).client(8).last("St. John").first("Al").services(2).printLater());
  use(b);
  config.providerTitle = "Doctor";
  // The fields come padded with blanks to their width. The expected rows show the name and number
  // without the padding.
  client = clients::CurrentClient{7, "1007      ", "Mary      ", "O'Neil              "};
  run.titleLabel = "** Sample data **";
  open();

  EXPECT_EQ(rowText(1), "RIX / APPOINTMENTS               ** Sample data **");
  EXPECT_EQ(rowText(2), "\xDB" + std::string(78, '\xDF') + "\xDB");
  EXPECT_EQ(rowText(3), frameRow({{3, "DOCTOR: Provider 1 (DR1 )"}, {37, "CLIENT: Mary O'Neil"}}));
  EXPECT_EQ(rowText(4), frameRow({{21, "Mon. Aug. 8, 1988"}, {45, "#1007"}}));
  EXPECT_EQ(rowText(5), frameRow({{3, std::string(52, '\xCD') + "\xCB" + std::string(23, '\xCD')}}));
  // Column 11 holds the cursor arrow, the name follows from 12, the services stand at 32 and 37
  // and the flags at 42 and 46. The apostrophe of O'Neil becomes a blank in the grid, while the
  // client line above keeps it.
  EXPECT_EQ(rowText(6), frameRow({{3, " 8:00 \xDE \x10O NEIL,MARY"}, {32, "EST  LAB  N/S P/L"}, {55, "\xBA"}}));
  EXPECT_EQ(timeRow(2), " 8:30    -NOT AVAILABLE-");
  EXPECT_EQ(rowText(8), frameRow({{3, " 9:00 \xDE  ST  JOHN,AL"}, {32, "LAB"}, {46, "P/L"}, {55, "\xBA"}}));
  EXPECT_EQ(timeRow(4), " 9:15 \xDE");
  EXPECT_EQ(timeRow(5), " 9:30 \xDE");
  EXPECT_EQ(rowText(10), frameRow({{3, " 9:30 \xDE"}, {55, "\xBA"}, {58, "ACTIVE FUNCTION KEYS"}}));
  EXPECT_EQ(rowText(11), frameRow({{3, " 9:45 \xDE"}, {55, "\xBA"}, {61, "F2 Overview"}}));
  // Time row 14: from 9:15 on row 4, ten steps of 15 minutes lead to 11:45.
  EXPECT_EQ(rowText(19), frameRow({{3, "11:45 \xDE"}, {55, "\xBA"}, {61, "F10 Special"}}));
  const char* panel[] = {"F3 Chg date", "F4 Chg client", "F5 Find appt", "F6 Make NA", "F7 Make appt",
                         "F8 Del appt", "F9 Services"};
  // frameRow pads the label with blanks and substr drops the closing block, so columns 61 to 79
  // are compared in full and anything left behind a label would fail.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(text(12 + i, 61, 19), frameRow({{61, panel[i]}}).substr(60, 19));
  // The 3 counts the blocked time as well as the two appointments.
  EXPECT_EQ(rowText(23), frameRow({{55, "\xBA"}, {61, "Appts: 3 / 2800"}}));
  EXPECT_EQ(rowText(24), "\xDB" + std::string(78, '\xDC') + "\xDB");
  EXPECT_EQ(rowText(25), "  \x1B,\x1A=chg prov  Home,End=chg day  \x18,\x19,PgDn,PgUp=chg time  F1=Help  Esc=exit");

  // Colours: text 15 on 1, services and flags 0 on 7, the arrow blinking light red.
  EXPECT_EQ(attrRuns(6, 3, 52), "1F*8 9C*1 1F*20 70*3 1F*2 70*3 1F*2 70*7 1F*6");
  EXPECT_EQ(attrRuns(1, 34, 17), "1C*17");
  EXPECT_EQ(attrRuns(2, 2, 78), "17*78");
}

TEST_F(DayScreen, NoClientShowsNone) {
  BookBuilder b(1);
  use(b);
  open();
  EXPECT_EQ(text(3, 37, 20), "CLIENT:  **NONE**   ");
  EXPECT_EQ(text(4, 45, 3), "#  ");
}

TEST_F(DayScreen, AProviderTitleLongerThanItsFieldIsCutAndLeavesTheClientInPlace) {
  BookBuilder b(1);
  use(b);
  config.providerTitle = std::string(10000, 't');
  open();
  // Ten characters of the title remain, in capitals, before the colon.
  EXPECT_EQ(text(3, 3, 12), "TTTTTTTTTT: ");
  EXPECT_EQ(text(3, 37, 20), "CLIENT:  **NONE**   ");
}

// setup is a plain function pointer, so its lambdas cannot capture and reach only constants of the
// file such as Aug8. Just as many rows are compared as a case lists.
struct StartCase {
  const char* name;
  void (*setup)(BookBuilder&);
  int increment;
  std::vector<std::string> rows;  // time rows from row 1
};

TEST_F(DayScreen, ViewStartAndRowRhythm) {
  const StartCase cases[] = {
      {"no work and no entries: 17 empty rows from the normal start",
       [](BookBuilder&) {},
       15,
       {" 8:00", " 8:15", " 8:30", " 8:45", " 9:00", " 9:15", " 9:30", " 9:45", "10:00", "10:15", "10:30", "10:45",
        "11:00", "11:15", "11:30", "11:45", "12:00p"}},
      {"07:30 appointment before an 08:00 start",
       [](BookBuilder& b) { b.book(appt().on(Aug8).at(hm(7, 30)).length(45).client(3).last("LEE").first("ANN")); },
       15,
       {" 7:30    LEE,ANN", " 8:15", " 8:30"}},
      {"with the AM start at 07:00 the page opens there",
       [](BookBuilder& b) {
         // The same 07:30 appointment as in the case before, but now the page opens at the 07:00
         // start of work instead of at the appointment. Its 45 minutes cover 08:00, so the next
         // row is 8:15.
         b.schedule(1, 1, hm(7, 0), hm(12, 0), 0, 0).works(1, Aug8, 1);
         b.book(appt().on(Aug8).at(hm(7, 30)).length(45).client(3).last("LEE").first("ANN"));
       },
       15,
       {" 7:00 \xDE", " 7:15 \xDE", " 7:30 \xDE  LEE,ANN", " 8:15 \xDE", " 8:30 \xDE"}},
      {"09:10 appointment with a 30-minute increment",
       [](BookBuilder& b) { b.book(appt().on(Aug8).at(hm(9, 10)).client(3).last("LEE").first("ANN")); },
       30,
       {" 8:00", " 8:30", " 9:00", " 9:10    LEE,ANN", " 9:40", "10:00", "10:30"}},
      {"two entries at 10:00: the second without its time",
       [](BookBuilder& b) {
         // The entry booked last stands first, so KIM comes above LEE. The row after them is
         // 10:30, off the hourly rhythm, and 11:00 is back on it.
         b.book(appt().on(Aug8).at(hm(10, 0)).client(3).last("LEE").first("ANN"))
             .book(appt().on(Aug8).at(hm(10, 0)).client(4).last("KIM").first("BO"));
       },
       60,
       {" 8:00", " 9:00", "10:00    KIM,BO", "         LEE,ANN", "10:30", "11:00"}},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.name);
    BookBuilder b(1);
    c.setup(b);
    use(b);
    config.minIncrement = c.increment;
    open();
    std::vector<std::string> rows = timeRows(1, static_cast<int>(c.rows.size()));
    // timeRow starts at column 3, so the arrow of column 11 is character 8. On a row without an
    // entry the blanks before it then become trailing ones, which is why the row is trimmed again:
    // nine characters shrink to " 8:00".
    rows[0].replace(8, 1, " ");  // the cursor arrow on row 1
    rows[0].erase(rows[0].find_last_not_of(' ') + 1);
    EXPECT_EQ(rows, c.rows);
  }
}

TEST_F(DayScreen, DayStepping) {
  struct Case { dates::PackedDate from; platform::Key key; dates::PackedDate to; const char* shown; int tones; };
  const Case cases[] = {
      {mdy(2, 28, 1992), keys::End, mdy(2, 29, 1992), "Sat. Feb. 29, 1992  ", 0},
      {mdy(2, 28, 1993), keys::End, mdy(3, 1, 1993), "Mon. Mar. 1, 1993   ", 0},
      {mdy(1, 1, 1993), keys::Home, mdy(12, 31, 1992), "Thu. Dec. 31, 1992  ", 0},
      {mdy(12, 31, 1999), keys::End, mdy(1, 1, 2000), "Sat. Jan. 1, 2000   ", 0},
      // The ends of the date window: the error tone, the day stays.
      {mdy(1, 1, 1980), keys::Home, mdy(1, 1, 1980), "Tue. Jan. 1, 1980   ", 1},
      {mdy(12, 31, 2079), keys::End, mdy(12, 31, 2079), "Sun. Dec. 31, 2079  ", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    BookBuilder b(1);
    use(b);
    // The screen leaves its last day in the run state, so each case sets its own.
    run.setViewDate(c.from);
    term.clearSounds();
    term.press(c.key);
    open();
    // The expected texts are padded to 20 columns, so the tail of a longer date drawn before the
    // step would show up as a difference.
    EXPECT_EQ(text(4, 21, 20), c.shown);
    EXPECT_EQ(run.viewDate(), c.to);
    EXPECT_EQ(term.toneCount(1000, 2), c.tones);
  }
}

TEST_F(DayScreen, ProviderStepsStopAtTheEnds) {
  BookBuilder b(2);
  b.book(appt().provider(2).on(Aug8).at(hm(8, 0)).client(3).last("LEE").first("ANN"));
  use(b);
  term.press({keys::Left, keys::Right, keys::PgDn, keys::Down, keys::Right});
  open();
  // Left at provider 1 and Right at the last beep; the view stays, even the
  // page and the cursor row reached before the refused Right.
  EXPECT_EQ(term.toneCount(1000, 2), 2);
  EXPECT_EQ(run.currentProvider(), 2);
  EXPECT_EQ(text(3, 3, 24), "DOCTOR: Provider 2 (DR2 ");
  // The 8:00 appointment is followed by 8:30 on row 2, so row 17 is 12:15 and the second page
  // begins at 12:30.
  EXPECT_EQ(timeRow(1), "12:30p");
  EXPECT_EQ(text(7, 11, 1), "\x10");

  // A provider number from before a reload with fewer providers opens provider 1.
  run.setCurrentProvider(5);
  open();
  EXPECT_EQ(run.currentProvider(), 1);
  EXPECT_EQ(text(3, 3, 24), "DOCTOR: Provider 1 (DR1 ");
}

TEST_F(DayScreen, PagingAndTheCursor) {
  struct Case {
    const char* name;
    std::vector<platform::Key> keys;
    std::vector<std::string> rows;  // time rows 1 .. 3 (the arrow blanked)
    int drawnRows, cursorRow, tones;
  };
  // From 6:00p the 17 rows of a page end at 10:00p. The next page begins at 10:15p and has only 7
  // rows, since 11:45p is the last time before midnight. Six Downs reach row 7 there and the
  // seventh sounds the tone. Each PgUp on the first page moves its start by 15 minutes, so two of
  // them give 5:30p.
  const Case cases[] = {
      {"first page", {}, {" 6:00p", " 6:15p", " 6:30p"}, 17, 1, 0},
      {"PgDn goes on where the page stopped", {keys::PgDn}, {"10:15p", "10:30p", "10:45p"}, 7, 1, 0},
      {"PgDn at the end of the day keeps the page", {keys::PgDn, keys::PgDn}, {"10:15p", "10:30p", "10:45p"}, 7, 1, 0},
      {"Down stops at the last drawn row",
       {keys::PgDn, keys::Down, keys::Down, keys::Down, keys::Down, keys::Down, keys::Down, keys::Down},
       {"10:15p", "10:30p", "10:45p"}, 7, 7, 1},
      {"Up stops at row 1", {keys::Down, keys::Up, keys::Up}, {" 6:00p", " 6:15p", " 6:30p"}, 17, 1, 1},
      {"PgUp from a later page goes back to the first", {keys::PgDn, keys::Down, keys::PgUp},
       {" 6:00p", " 6:15p", " 6:30p"}, 17, 1, 0},
      {"PgUp on the first page starts one increment earlier", {keys::PgUp, keys::PgUp},
       {" 5:30p", " 5:45p", " 6:00p"}, 17, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BookBuilder b(1);
    use(b);
    config.normalStart = hm(18, 0);
    term.clearSounds();
    for (platform::Key k : c.keys) term.press(k);
    open();
    std::vector<std::string> rows = timeRows(1, 3);
    for (std::string& r : rows) r = r.substr(0, 6);
    EXPECT_EQ(rows, c.rows);
    // A bare time is 6 characters long. The arrow, as character 8, makes it 9, which is the 3
    // added when the cursor is on the last drawn row.
    EXPECT_EQ(timeRow(c.drawnRows).size(), 6u + 3 * (c.cursorRow == c.drawnRows));
    if (c.drawnRows < 17) {
      EXPECT_EQ(timeRow(c.drawnRows + 1), "");
    }
    EXPECT_EQ(text(c.cursorRow + 5, 11, 1), "\x10");
    EXPECT_EQ(term.toneCount(1000, 2), c.tones);
  }
}

TEST_F(DayScreen, LaterPageOfAOneEntryDayIsDrawnAgainAsItWas) {
  // The day's only entry is on the first page (06:30p); the later page is
  // drawn again from its own first row, never from that entry.
  struct Case { const char* name; std::vector<platform::Key> keys; const char* row1; };
  // The entry at 6:30p leads to 7:00p on row 4, so row 17 is 10:15p and the later page begins at
  // 10:30p, a quarter of an hour after that of an empty day.
  const Case cases[] = {
      {"PgDn past the end of the day", {keys::PgDn, keys::PgDn}, "10:30p"},
      {"a command on the later page", {keys::PgDn, keys::F8, keys::Enter}, "10:30p"},
      {"a command on the first page", {keys::F8, keys::Enter}, " 6:00p"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BookBuilder b(1);
    b.book(appt().on(Aug8).at(hm(18, 30)).client(3).last("LEE").first("ANN"));
    use(b);
    config.normalStart = hm(18, 0);
    for (platform::Key k : c.keys) term.press(k);
    open();
    EXPECT_EQ(timeRow(1).substr(0, 6), c.row1);
    // row1 is a char pointer. The std::string makes this a comparison of texts, not of addresses.
    EXPECT_EQ(timeRow(2).substr(0, 6), c.row1 == std::string(" 6:00p") ? " 6:15p" : "10:45p");
  }
}

}  // namespace

namespace {

TEST_F(DayScreen, DateEntry) {
  BookBuilder b(1);
  b.book(appt().on(Aug8).at(hm(8, 0)).client(3).last("LEE").first("ANN"));
  use(b);
  // F3 then Esc: the prompt goes, the grid and the day stay.
  std::vector<std::string> inField;
  // The pause keeps the field open and untouched for 5 ticks, and the snapshot at tick 2 falls
  // into it. It therefore shows the date offered, before the "0" is typed.
  term.press(keys::F3);
  term.pause(5);
  term.type("0");
  term.press(keys::Esc);
  snapshotAt(2, inField);
  open();
  // Stops the test if the probe never fired, as the lines below index the rows. inField[5] is
  // screen row 6.
  ASSERT_EQ(inField.size(), 25u);
  EXPECT_EQ(inField[5].substr(60), "Enter New Date     \xDB");
  EXPECT_EQ(inField[6].substr(63, 8), "08/08/88");
  EXPECT_EQ(inField[24], std::string(23, ' ') + "Enter date to view     Esc=exit");
  EXPECT_EQ(run.viewDate(), Aug8);
  EXPECT_EQ(text(6, 56, 23), std::string(23, ' '));
  EXPECT_EQ(text(7, 56, 23), std::string(23, ' '));
  EXPECT_EQ(timeRow(1), " 8:00   \x10LEE,ANN");
  EXPECT_EQ(text(25, 3, 12), "\x1B,\x1A=chg prov");

  // A date typed over the field and Enter: that day opens.
  term.press(keys::F3);
  // Only the digits are typed, without the slashes the field shows.
  term.type("022992");
  term.press(keys::Enter);
  open();
  EXPECT_EQ(run.viewDate(), mdy(2, 29, 1992));
  EXPECT_EQ(text(4, 21, 20), "Sat. Feb. 29, 1992  ");
  EXPECT_EQ(timeRow(1), " 8:00   \x10");
  EXPECT_EQ(text(7, 56, 23), std::string(23, ' '));
}

TEST_F(DayScreen, ApptsLineBlinksNearFull) {
  struct Case { int entries; bool blinks; const char* shown; };
  // With 30 places, 9 entries leave the line steady and 10 make it blink. The empty book comes
  // last, after the blinking one, and has to be steady again. The blank ending each text would
  // catch a further digit.
  const Case cases[] = {{9, false, "Appts: 9 / 30 "}, {10, true, "Appts: 10 / 30 "}, {0, false, "Appts: 0 / 30 "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    BookBuilder b(1, 30);
    for (int i = 0; i < c.entries; ++i) b.book(appt().on(Aug8).at(hm(8, 0) + 15 * i).length(15).client(3 + i));
    use(b);
    open();
    const std::string shown = c.shown;
    EXPECT_EQ(text(23, 61, static_cast<int>(shown.size())), shown);
    // 9F is 1F with the blink bit 80 set.
    EXPECT_EQ(attrRuns(23, 61, static_cast<int>(shown.size())),
              (c.blinks ? "9F*" : "1F*") + std::to_string(shown.size()));
  }
}

TEST_F(DayScreen, SavesChangesOnLeavingAndWhenIdle) {
  BookBuilder b(1);
  b.book(appt().on(Aug8).at(hm(8, 0)).client(3).last("LEE").first("ANN"));
  use(b);
  const std::filesystem::path book = dir / "APPTS.SCH";

  // No change: nothing is written.
  open();
  EXPECT_FALSE(platform::fileExists(book));

  // A change left unsaved (a save that failed earlier) is saved on leaving.
  store.markBookChanged();
  // The entries are the same as before, so the changed mark alone brings about this save.
  open();
  EXPECT_FALSE(store.apptsChanged());
  EXPECT_EQ(platform::readWholeFile(book).bytes, store.bookBytes());

  // Idle: 90 seconds without a key save; each key starts the 90 seconds again.
  std::filesystem::remove(book);
  // The file was removed just before, so its presence from here on means a new write.
  store.markBookChanged();
  const platform::Ticks second = 18;  // a little under a second
  // Each flag starts as the opposite of what is expected, so a probe that never ran fails the
  // test.
  bool savedAt80 = true, savedAt140 = true, savedAt180 = false;
  tk.setTimer("probe 1", tk.now() + 80 * second, [&] { savedAt80 = platform::fileExists(book); });
  tk.setTimer("probe 2", tk.now() + 140 * second, [&] { savedAt140 = platform::fileExists(book); });
  tk.setTimer("probe 3", tk.now() + 180 * second, [&] { savedAt180 = platform::fileExists(book); });
  // The key comes at 60 seconds, so the save is due at 150. The probe at 140 would find a file if
  // the wait still counted from the opening, when it would end at 90. The pauses run on to 185, so
  // the file seen at 180 comes from the idle save and not from the closing Esc.
  term.pause(60 * second);
  term.type("x");
  term.pause(85 * second);
  term.pause(40 * second);
  open();
  EXPECT_FALSE(savedAt80);
  EXPECT_FALSE(savedAt140);
  EXPECT_TRUE(savedAt180);
}

}  // namespace
