// The calendar screens: the month grid as drawn, the day fills, the
// existing-month and duplicate-key refusals, F8, moving by index and the
// calendar list.
#include <gtest/gtest.h>

#include "maintenance/calendar_screens.h"
#include "maintenance/maint_file.h"
#include "screens/maintenance/maint_fixture.h"

namespace {

using namespace platform::keys;
using maintenance::CalendarFile;

struct CalendarScreens : rixtest::MaintOffice {
  CalendarScreens() { run.workingDate = dates::packDate("03/15/94"); }

  // Opens the provider pair beside the calendar pair, as the menu does.
  template <typename Screen>
  void runCalendars(Screen screen) {
    ASSERT_TRUE(files.providers.open());
    runOn(CalendarFile(), screen);
    EXPECT_FALSE(files.providers.isOpen());
  }
  // New record: the month shown saved with 5 on day 2, then Esc.
  void saveDayTwoAsFiveAndLeave() {
    term.press({Enter, Enter});
    term.type("5");
    term.press(F10);
    boxTimesOut(1);  // "Saving Data"
    boxTimesOut(2);  // "Already exists"
    term.press(Esc);
  }
  void providers() { addRecords("PROVIDER", {provider("AA", "Dr. Able"), provider("BB", "Dr. Baker")}); }
  std::string days(std::size_t record) { return records("CALENDAR").at(record).substr(9, 31); }
  std::uint8_t yellow() const { return ui::MakeAttribute(14, tk.NormalColours.background); }
};

TEST_F(CalendarScreens, MarchNinetyFourGrid) {
  providers();
  term.press(Esc);
  runCalendars(maintenance::NewCalendars);
  EXPECT_EQ(rowText(1), "MAINTENANCE / NEW RECORD / CALENDAR.DBF");
  EXPECT_EQ(tk.textAt(4, 27, 10), "MAR   1994");
  EXPECT_EQ(tk.textAt(5, 5, 53), "  Sun     Mon     Tue     Wed     Thu     Fri     Sat");
  EXPECT_EQ(tk.textAt(6, 4, 57), "\xDA" + [] {
    std::string s;
    for (int c = 0; c < 7; ++c) s += std::string(7, '\xC4') + (c < 6 ? "\xC2" : "\xBF");
    return s;
  }());
  EXPECT_EQ(tk.textAt(8, 4, 9), "\xC3" + std::string(7, '\xC4') + "\xC5");
  EXPECT_EQ(tk.textAt(18, 4, 1), "\xC0");
  EXPECT_EQ(tk.textAt(18, 60, 1), "\xD9");
  // Day 1 on the Tuesday of the first week, day 31 on Thursday of the fifth.
  EXPECT_EQ(tk.textAt(7, 21, 7), " 1     ");  // the "#" fields show once editing begins
  EXPECT_EQ(tk.attributeAt(7, 22), yellow());
  EXPECT_EQ(tk.textAt(15, 37, 2), "31");
  EXPECT_EQ(tk.textAt(7, 5, 7), "       ");
  EXPECT_EQ(tk.textAt(15, 45, 7), "       ");
  // The provider panel and the legends.
  EXPECT_EQ(tk.textAt(4, 60, 8), "Dr. Able");
  EXPECT_EQ(tk.textAt(5, 60, 6), "(AA  )");
  EXPECT_EQ(tk.textAt(6, 66, 11), "Start   End");
  EXPECT_EQ(tk.textAt(7, 62, 17), "(1) 08:00a 12:00p");
  EXPECT_EQ(tk.textAt(8, 66, 13), "01:00p 05:00p");
  EXPECT_EQ(tk.textAt(19, 4, 56), "F2 = Change Provider               PgUp = Previous month");
  EXPECT_EQ(tk.textAt(21, 4, 19), "F9 = Show Calendars");
  EXPECT_EQ(tk.textAt(22, 39, 21), "End  = Next provider ");
  EXPECT_EQ(rowText(25).find("Enter=begin editing") != std::string::npos, true);
}

TEST_F(CalendarScreens, MonthLengthsAndWeekdaysOnTheGrid) {
  providers();
  struct Case {
    const char* yymm;
    const char* title;
    int row, column;  // of the last day
    const char* last;
  } cases[] = {
      {"9202", "FEB   1992", 15, 53, "29"},  // Saturday the 1st
      {"9302", "FEB   1993", 15, 5, "28"},   // Monday the 1st
      {"2409", "SEPT  2024", 15, 13, "30"},  // Sunday the 1st
  };
  for (const Case& c : cases) {
    term.press(F3);
    term.type(c.yymm);
    term.press({Enter, Esc});
    runCalendars(maintenance::NewCalendars);
    EXPECT_EQ(tk.textAt(4, 27, 10), c.title) << c.yymm;
    EXPECT_EQ(tk.textAt(c.row, c.column, 2), c.last) << c.yymm;
  }
  EXPECT_EQ(tk.textAt(7, 5, 2), " 1");
  EXPECT_EQ(tk.textAt(15, 21, 2), "  ");
  // February 1993 has no 29th.
  term.press(F3);
  term.type("9302");
  term.press({Enter, Esc});
  runCalendars(maintenance::NewCalendars);
  EXPECT_EQ(tk.textAt(15, 13, 7), "       ");
  EXPECT_EQ(form[31].type, "");  // day 29 is no field
}

TEST_F(CalendarScreens, FillStandardCopyWeekAndEsc) {
  providers();
  // January 1994 begins on a Saturday: F5 then F10.
  term.press(F3);
  term.type("9401");
  term.press({Enter, Enter, F5, F10});
  boxTimesOut(1);   // "Saving Data"
  boxTimesOut(2);   // the month is shown again: "Already exists"
  // March: 2 typed on day 3, then Copy Week.
  term.press(PgDn);
  term.press(PgDn);
  term.press({Enter, Enter, Enter});
  term.type("2");
  term.press({Enter, F6, F10});
  boxTimesOut(1);
  boxTimesOut(2);
  // April: Esc right after Fill Standard drops the values without a question.
  term.press({PgDn, Enter, F5, Esc, Esc});
  runCalendars(maintenance::NewCalendars);
  const auto stored = records("CALENDAR");
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].substr(1, 8), "AA  9401");
  EXPECT_EQ(days(0), "0011111001111100111110011111001");
  EXPECT_EQ(stored[1].substr(1, 8), "AA  9403");
  EXPECT_EQ(days(1), "  2      2      2      2      2");
  EXPECT_FALSE(term.seen("Lose Changes?"));
  EXPECT_EQ(indexEntries("CALENDAR"),
            (std::vector<std::pair<std::string, double>>{{"AA  9401 ", 1}, {"AA  9403 ", 2}}));
}

TEST_F(CalendarScreens, ADeletedMonthStillExists) {
  providers();
  addRecords("CALENDAR", {calendar("AA", "9403", "", '*')});
  boxTimesOut(2);  // "Already exists"
  term.press({Enter, F5, F10});
  boxTimesOut(2);  // "Cannot save duplicate"
  boxTimesOut(2);
  term.press(Esc);
  runCalendars(maintenance::NewCalendars);
  EXPECT_TRUE(term.seen("Already exists"));
  EXPECT_TRUE(term.seen("Cannot save duplicate"));
  EXPECT_EQ(records("CALENDAR").size(), 1u);
}

TEST_F(CalendarScreens, ProvidersByCodeAndByIndex) {
  providers();
  term.press(F2);
  term.type("zz");
  term.press(Enter);
  boxTimesOut(2);  // "No such provider", and the question again
  term.type("\b\bbb");
  term.press(Enter);
  term.press(End);  // past the last provider: the bell
  term.press(Home);
  saveDayTwoAsFiveAndLeave();
  runCalendars(maintenance::NewCalendars);
  EXPECT_TRUE(term.seen("No such provider"));
  EXPECT_EQ(records("CALENDAR").at(0).substr(1, 8), "AA  9403");
  EXPECT_EQ(days(0).substr(0, 2), " 5");
}

TEST_F(CalendarScreens, HomeAfterAnUnknownCodeGoesToTheProviderBeforeTheOneShown) {
  addRecords("PROVIDER", {provider("AA", "Dr. Able"), provider("BB", "Dr. Baker"), provider("CC", "Dr. Cole")});
  term.press({End, F2});  // BB shown
  term.type("\b\bzz");
  term.press(Enter);
  boxTimesOut(2);  // "No such provider"
  term.press({Esc, Home});
  saveDayTwoAsFiveAndLeave();
  runCalendars(maintenance::NewCalendars);
  EXPECT_TRUE(term.seen("No such provider"));
  EXPECT_EQ(records("CALENDAR").at(0).substr(1, 8), "AA  9403");
}

TEST_F(CalendarScreens, DeleteAndUndelete) {
  providers();
  addRecords("CALENDAR", {calendar("AA", "9403", "111"), calendar("AA", "9404")});
  // F8 twice on the first calendar.
  term.press(F8);
  boxTimesOut(1);
  term.press(F8);
  boxTimesOut(1);
  // PgDn, PgDn: the provider's last month, then "END OF LIST".
  term.press(PgDn);
  term.press(PgDn);
  boxTimesOut(1);
  term.press(F8);
  boxTimesOut(1);
  term.press(Esc);
  runCalendars(maintenance::ViewEditDeleteCalendars);
  EXPECT_EQ(rowText(1).substr(0, 41), "MAINTENANCE / VIEW-EDIT-DELETE / CALENDAR");
  EXPECT_TRUE(term.seen("END OF LIST"));
  EXPECT_TRUE(term.seen("*MARKED FOR DELETION*"));
  EXPECT_EQ(tk.textAt(2, 50, 21), "*MARKED FOR DELETION*");
  EXPECT_EQ(tk.attributeAt(2, 50), 0xF0);
  const auto stored = records("CALENDAR");
  EXPECT_EQ(stored[0].substr(0, 12), " AA  9403111");
  EXPECT_EQ(stored[1].substr(0, 9), "*AA  9404");
  EXPECT_EQ(indexEntries("CALENDAR"),
            (std::vector<std::pair<std::string, double>>{{"AA  9403 ", 1}, {"AA  9404*", 2}}));
}

TEST_F(CalendarScreens, UndeleteRefusedBesideTheUndeletedMonth) {
  providers();
  addRecords("CALENDAR", {calendar("AA", "9403", "1"), calendar("AA", "9403", "2", '*')});
  term.press(PgDn);  // the deleted one follows the undeleted one
  term.press(F8);
  boxTimesOut(1);
  boxTimesOut(2);
  term.press(Esc);
  runCalendars(maintenance::ViewEditDeleteCalendars);
  EXPECT_TRUE(term.seen("Duplicate index...Can't save!"));
  const auto stored = records("CALENDAR");
  EXPECT_EQ(stored[0][0], ' ');
  EXPECT_EQ(stored[1][0], '*');
  EXPECT_EQ(tk.textAt(2, 50, 21), "*MARKED FOR DELETION*");
}

TEST_F(CalendarScreens, ListPicksTheUndeletedMonthAndHomeEndChangeProvider) {
  providers();
  addRecords("CALENDAR", {calendar("AA", "9403", "1"), calendar("AA", "9403", "2", '*'), calendar("BB", "9401"),
                          calendar("BB", "9402")});
  term.press({F9, Down, Enter});  // the deleted March of AA picked
  term.press(End);                // the earliest month of BB
  term.press(Esc);
  runCalendars([&](maintenance::MaintSession& s) {
    maintenance::ViewEditDeleteCalendars(s);
    EXPECT_EQ(tk.textAt(5, 60, 6), "(BB  )");
    EXPECT_EQ(tk.textAt(4, 27, 10), "JAN   1994");
  });
  EXPECT_TRUE(term.seen(" AA  9403\xB3 "));
  EXPECT_TRUE(term.seen("**Deleted**"));
  // The list showed the deleted one, the screen the undeleted one.
  EXPECT_TRUE(term.seen("MAR   1994"));
  term.forgetSeen();
  term.press({F9, Down, Enter, Esc});
  runCalendars(maintenance::ViewEditDeleteCalendars);
  EXPECT_FALSE(term.seen("*MARKED FOR DELETION*"));
}

TEST_F(CalendarScreens, ChangeProviderAndDateWithTheList) {
  providers();
  addRecords("CALENDAR", {calendar("AA", "9403"), calendar("BB", "9405")});
  term.press(F2);
  term.type("\b\bzz");
  term.press(Enter);
  boxTimesOut(2);            // "Incorrect Provider code", then the list
  term.press({Down, Enter}); // BB 9405 picked: its code is proposed
  term.press(Enter);         // the code
  term.press(Enter);         // and its month
  term.press(Esc);
  runCalendars(maintenance::ViewEditDeleteCalendars);
  EXPECT_TRUE(term.seen("Incorrect Provider code"));
  EXPECT_EQ(tk.textAt(5, 60, 6), "(BB  )");
  EXPECT_EQ(tk.textAt(4, 27, 10), "MAY   1994");
}

TEST_F(CalendarScreens, ListPagesPastOneHundredNinetyTwo) {
  providers();
  std::vector<std::string> many;
  for (int m = 0; m < 200; ++m) many.push_back(calendar(m < 100 ? "AA" : "BB", [m] {
    char t[8];
    std::snprintf(t, sizeof t, "%02d%02d", 80 + m % 100 / 12, m % 100 % 12 + 1);
    return std::string(t);
  }()));
  addRecords("CALENDAR", many);
  term.press({F9, Enter, Enter, Esc});  // the list without selection: a key per page
  runCalendars(maintenance::NewCalendars);
  EXPECT_TRUE(term.seen(" AA  8001\xB3 AA  8201\xB3"));
  // Entries 193-200 on the second page, in its first column.
  EXPECT_TRUE(term.seen(" BB  8709\xB3" + std::string(70, ' ')));
  EXPECT_TRUE(term.seen(" BB  8804\xB3" + std::string(70, ' ')));

}

}  // namespace
