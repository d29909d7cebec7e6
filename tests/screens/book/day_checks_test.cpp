// The checks before the appointment and print commands: each missing table
// stops the command with its message; a sample run off the sample day is
// reminded of it and goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book/checks/entry_checks.h"
#include "screens/book/day_book_builder.h"
#include "support/ui_fixture.h"

namespace {

namespace keys = platform::keys;
using rixtest::BookBuilder;
using rixtest::mdy;

// Runs book::appointmentChecksPass against small books that lack one table or another and compares
// its result, message, bells and screen. The call returns only once its box has gone, so a timer
// set beforehand reads the box's row while the box waits. Keys for the box are scripted before the
// call as well. A second test gives no key at all and measures on the clock how long the sample
// reminder stands.
class EntryChecks : public rixtest::UiFixture {};

TEST_F(EntryChecks, MissingTablesAndTheSampleDay) {
  struct Case {
    const char* name;
    int providers, calendars, services;
    bool sample;
    dates::PackedDate viewDate;
    bool passes;
    const char* message;  // on the box's middle row, "" for none
    int bells;
  };
  const dates::PackedDate aug8 = mdy(8, 8, 1988), aug9 = mdy(8, 9, 1988);
  const Case cases[] = {
      {"no providers", 0, 1, 1, false, aug8, false, "YOU MUST ENTER PROVIDERS IN MAINTENANCE FIRST!", 1},
      {"no calendars", 2, 0, 1, false, aug8, false, "YOU MUST MAKE CALENDARS IN MAINTENANCE FIRST!", 1},
      {"no services", 2, 1, 0, false, aug8, false, "YOU HAVE NO SERVICES ON FILE - USE MAINTENANCE!", 1},
      {"providers are checked first", 0, 0, 0, true, aug9, false, "YOU MUST ENTER PROVIDERS IN MAINTENANCE FIRST!", 1},
      {"sample run on another day", 2, 1, 1, true, aug9, true, "For Sample appts use date 08/08/88", 1},
      {"sample run on the sample day", 2, 1, 1, true, aug8, true, "", 0},
      {"own office on any day", 2, 1, 1, false, aug9, true, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BookBuilder b(c.providers);
    // works() adds only a calendar row and never looks at the provider table, so this also serves
    // the cases with 0 providers.
    for (int i = 0; i < c.calendars; ++i) b.works(1, aug8, 1);
    for (int i = 0; i < c.services; ++i) b.service("EST", "Office visit");
    settings::RunState run;
    run.sampleMode = c.sample;
    run.setViewDate(c.viewDate);
    fillPattern();
    term.clearSounds();
    std::string shown;
    tk.setTimer("probe", tk.now() + 2, [&] { shown = rowText(13); });
    term.pause(5);
    term.press(keys::Enter);
    const platform::Ticks before = tk.now();
    EXPECT_EQ(book::appointmentChecksPass(tk, b.t, run), c.passes);
    if (*c.message) {
      EXPECT_NE(shown.find(std::string(c.message)), std::string::npos) << shown;
    } else {
      EXPECT_EQ(tk.now(), before);  // no box waited
      // With no box the probe has not fired yet. It holds a reference to this pass's own string,
      // so it has to go before the unused pause and Enter are read out below and before the next
      // case begins.
      tk.clearTimer("probe");
    }
    EXPECT_EQ(term.bellCount(), c.bells);
    // The screen under the box is back.
    EXPECT_EQ(rowText(13), std::string(80, 'm'));
    while (term.keysLeft() > 0) tk.ReadKey();
  }
}

TEST_F(EntryChecks, SampleReminderLastsThreeSeconds) {
  BookBuilder b(1);
  b.works(1, mdy(8, 8, 1988), 1).service("EST", "Office visit");
  settings::RunState run;
  run.sampleMode = true;
  run.setViewDate(mdy(8, 9, 1988));
  const platform::Ticks before = tk.now();
  EXPECT_TRUE(book::appointmentChecksPass(tk, b.t, run));
  // No key is scripted, so the reminder has to end by itself, after 54 ticks at 18 to the second.
  EXPECT_EQ(tk.now() - before, 3 * 18);
}

}  // namespace
