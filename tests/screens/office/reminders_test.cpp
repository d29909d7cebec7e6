// The reminder list reads the office without writing it, yet sees the
// tables the program's own loader builds for the day schedule.
#include <gtest/gtest.h>

#include <sstream>

#include "office_commands.h"
#include "office_reader.h"
#include "reminders.h"
#include "tool_run.h"
#include "support/test_book.h"

namespace {

namespace fs = std::filesystem;

// Compares the reminder list's read-only view of the office with what the program's own loader
// builds from the same folder, then pins the printed forms. The first test loads both ways and
// compares appointments and reminders; the others go through the command line with tool(). The
// date comes from --date or, without it, from the fixture's clock, so a test of the default must
// set that clock first.
class Reminders : public rixtest::OfficeToolRun {};

TEST_F(Reminders, SeeWhatTheProgramsLoaderLoadsOnEachSet) {
  for (bool sample : {false, true}) {
    SCOPED_TRACE(sample ? "sample set" : "own set");
    rixtest::TestBook loaded({.sample = sample, .folder = dir});
    book::Store& program = loaded.store;
    ASSERT_TRUE(program.loadTables(loaded.files, book::ApptCapacity));
    const office::LoadedOffice read = office::loadOffice(dir, sample, clock);
    ASSERT_EQ(read.problem, "");
    ASSERT_EQ(read.tables.apptCount(), program.apptCount());
    // Entries are numbered from 1 up to and including apptCount(). The counts were asserted equal
    // first, so both tables are read within their range.
    for (int i = 1; i <= program.apptCount(); ++i) EXPECT_EQ(read.tables.entry(i), program.entry(i)) << i;
    const fs::path clients = dir / (sample ? "CLIENTS.DBS" : "CLIENTS.DBF");
    for (const char* day : {"08/08/88", "08/09/88", "08/10/88"}) {
      const auto expected = office::remindersOf(program, dates::packDate(day), clients);
      EXPECT_TRUE(expected == office::remindersOf(read.tables, dates::packDate(day), clients)) << day;
      // Guards against two empty lists passing as equal; just this day is known here to be busy.
      if (std::string(day) == "08/08/88") EXPECT_GT(expected.size(), 20u);
    }
  }
}

TEST_F(Reminders, PrintTheDayForPeopleForASpreadsheetAndForAScript) {
  struct Case {
    std::vector<std::string> options;
    const char* firstLines;
  };
  // Just the beginning of each output is compared. Services are joined by a space in the plain and
  // CSV forms but are an array in JSON, and the CSV rows end in CR LF.
  const Case cases[] = {
      {{}, "Appointments on Mon. Aug. 8, 1988: 66\n"
           "8:00  Dr. R. Anderson  Margaret Abbott  (503)237-1613  work (503)555-2017  PHY LAB\n"
           "8:30  Dr. R. Anderson  Thomas Baker  (503)274-2226  work (503)555-2034  EST\n"},
      {{"--csv"}, "date,time,provider,client,home_phone,work_phone,services\r\n"
                  "08/08/88,8:00,Dr. R. Anderson,Margaret Abbott,(503)237-1613,(503)555-2017,PHY LAB\r\n"},
      {{"--json"}, "{\"date\":\"08/08/88\",\"appointments\":[{\"time\":\"8:00\",\"provider\":\"Dr. R. Anderson\","
                   "\"client\":\"Margaret Abbott\",\"home_phone\":\"(503)237-1613\",\"work_phone\":\"(503)555-2017\","
                   "\"services\":[\"PHY\",\"LAB\"]},"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"reminders", dir.string(), "--date", "08/08/88"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const std::string out = tool(args);
    EXPECT_EQ(out.substr(0, std::string(c.firstLines).size()), c.firstLines);
  }
}

TEST_F(Reminders, TomorrowByDefaultAndABadDateIsAUsageError) {
  // The day after this date is 08/08/88, so the default must give the same heading as the explicit
  // date above.
  clock.setMachineDate({1988, 8, 7});
  // The heading is 38 characters long with its line end, so the comparison covers exactly that
  // line.
  EXPECT_EQ(tool({"reminders", dir.string()}).substr(0, 38), "Appointments on Mon. Aug. 8, 1988: 66\n");
  EXPECT_EQ(tool({"reminders", dir.string(), "--date", "13/45/88"}, office::UsageExitCode),
            "rix-office reminders: 13/45/88 is not a date (MM/DD/YY)\n");
}

}  // namespace
