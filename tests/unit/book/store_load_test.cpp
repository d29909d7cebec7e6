// Loading the tables: the order of the steps, the book's own failures, and
// the question that sends an office without reference data to maintenance.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "support/test_book.h"

namespace fs = std::filesystem;

namespace {

using rixtest::appt;
using Rows = std::vector<std::vector<std::string>>;
using File = book::Store::ReferenceFile;

// Builds one raw provider record: code, name, phone, class, then 20 times. The index modulo 4
// repeats 08:00a, 12:00p, 01:00p, 05:00p five times, so each of the five schedules gives 480-720
// and 780-1020 in minutes.
std::vector<std::string> provider(const std::string& code) {
  std::vector<std::string> f{code, "Dr. " + code + " Jones         ", "(555)555-1212", "GENERAL  "};
  for (int i = 0; i < 20; ++i) f.push_back(i % 4 == 0 ? "08:00a" : i % 4 == 1 ? "12:00p" : i % 4 == 2 ? "01:00p" : "05:00p");
  return f;
}

// Builds a raw calendar record for August 1988 ("8808") with day code 1 on all 31 days, so any day
// of that month uses the provider's schedule 1.
std::vector<std::string> calendar(const std::string& code) {
  std::vector<std::string> f{code, "8808"};
  for (int d = 1; d <= 31; ++d) f.push_back("1");
  return f;
}

// Joins the records exactly in the order given, without sorting, so a test can also make a damaged
// book. The 23 zero bytes at the end are the terminator record; an empty list gives a valid book
// of the terminator alone.
std::string bookWith(const std::vector<book::ApptEntry>& entries) {
  std::string out;
  for (const book::ApptEntry& e : entries) {
    auto b = e.toBytes();
    out.append(reinterpret_cast<const char*>(b.data()), b.size());
  }
  return out + std::string(23, '\0');
}

// Only the appointment book is a real file here, in dir. The three reference files are rows in
// memory, which load() hands to the store through its read callback.
class StoreLoad : public ::testing::Test, public rixtest::TestBook {
 protected:
  void SetUp() override {
    reference[File::Provider] = {provider("AB  "), provider("CD  ")};
    // The calendar code "ab  " differs in case from provider "AB  " on purpose: the hours of
    // provider 1 are found only if the codes are matched without case.
    reference[File::Calendar] = {calendar("ab  "), calendar("CD  ")};
    reference[File::Services] = {{"OV ", "Office visit   ", " 30", "99213"}, {"EX ", "Exam           ", " 45", "99214"}};
  }

  void writeBook(const std::string& name, const std::string& bytes) {
    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // before load() opens it.
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }
  std::string readBook(const std::string& name) {
    std::ifstream in(dir / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Runs the store's load with a callback that stands for the file reader. Each request is noted
  // in reads before anything else, so a file that fails still appears there as the last one.
  bool load(int maxAppts = 2800) {
    return store.loadTablesFrom(
        [this](File f, book::Store::ReferenceRecords& got) {
          reads.push_back(f);
          if (failing && *failing == f) return false;
          got.rows = reference[f];
          // The record count includes records that give no row: no rows and 2 deleted records make
          // 2, while no rows and none deleted make 0, the case that raises the maintenance
          // question.
          got.fileRecords = static_cast<double>(reference[f].size()) + deletedRecords[f];
          return true;
        },
        maxAppts);
  }
  // Whether some row of the page shows the text.
  bool shows(const std::string& text) const {
    for (int r = 1; r <= 25; ++r)
      if (rowText(r).find(text) != std::string::npos) return true;
    return false;
  }
  // The same for what the user saw at the last key wait.
  bool showed(const std::string& text) const {
    for (int r = 1; r <= 25; ++r)
      if (presentedRowText(r).find(text) != std::string::npos) return true;
    return false;
  }

  std::map<File, Rows> reference;  // the rows each reference file gives
  std::map<File, int> deletedRecords;  // records of the file that are not loaded
  std::vector<File> reads;
  // While this is unset every read succeeds; otherwise the named file's read returns false and
  // gives no rows.
  std::optional<File> failing;
};

TEST_F(StoreLoad, BuildsEveryTableInOrder) {
  writeBook("APPTS.SCH", bookWith({appt().at(540), appt().provider(2).at(600), appt().provider(2).at(630)}));
  ASSERT_TRUE(load());
  EXPECT_EQ(reads, (std::vector<File>{File::Provider, File::Calendar, File::Services}));
  EXPECT_TRUE(shows("Initializing..."));
  EXPECT_EQ(store.providerCount(), 2);
  // The count includes the terminator: three appointments plus one.
  EXPECT_EQ(store.apptCount(), 4);
  // Positions start at 1. Provider 1 has the entry at position 1, so provider 2's two entries
  // stand at 2 and 3.
  EXPECT_EQ(store.providerEntry(2).firstAppt, 2);
  EXPECT_EQ(store.providerEntry(2).lastAppt, 3);
  EXPECT_EQ(store.calendarCount(), 2);
  EXPECT_EQ(store.serviceCount(), 2);
  EXPECT_EQ(store.computeWorkHours(1, dates::makeDate(1988, 8, 8)), (book::WorkHours{480, 720, 780, 1020}));
  EXPECT_FALSE(store.apptsChanged());
}

TEST_F(StoreLoad, SampleModeReadsTheSampleBook) {
  run.sampleMode = true;
  writeBook("APPTS.SCH", bookWith({appt().at(540)}));
  writeBook("APPTS.SCS", bookWith({appt().at(540), appt().at(600)}));
  ASSERT_TRUE(load());
  // Two appointments and the terminator. Reading APPTS.SCH instead would give 2.
  EXPECT_EQ(store.apptCount(), 3);
}

TEST_F(StoreLoad, BookThatCannotBeReadOrIsDamagedEndsTheRunUntouched) {
  struct Case {
    const char* what;
    // No value means that no file is written for the case.
    std::optional<std::string> bytes;
    const char* message;
    bool directory = false;  // APPTS.SCH is a directory: refused as access denied
  };
  // Provider 2's entry stands before provider 1's, which breaks the book's order by provider.
  std::string reversed = bookWith({appt().provider(2).at(540), appt().at(540)});
  const Case cases[] = {
      {"missing", std::nullopt, "Error  2 in file APPTS.SCH"},
      {"not a file", std::nullopt, "Error  5 in file APPTS.SCH", true},
      {"out of order", reversed, "APPTS.SCH is damaged: entries out of order"},
      {"too large", std::string(2801 * 23, '\x01'), "APPTS.SCH holds more than 2800 appointments"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the case before left, including the empty directory, which would otherwise stop
    // writeBook from making the file. A missing path is no error.
    fs::remove(dir / "APPTS.SCH");
    if (c.bytes) writeBook("APPTS.SCH", *c.bytes);
    if (c.directory) fs::create_directory(dir / "APPTS.SCH");
    // The key that ends the message's wait has to be queued before load() starts, because load()
    // does not return until the wait is over.
    term.type("x");
    EXPECT_FALSE(load());
    EXPECT_TRUE(showed(c.message));
    EXPECT_EQ(store.providerCount(), 0);
    EXPECT_EQ(store.apptCount(), 0);
    // Nothing is written: no save has a book to write, and the file stays.
    EXPECT_TRUE(store.saveBookIfChanged());
    EXPECT_EQ(fs::exists(dir / "APPTS.SCH"), c.bytes.has_value() || c.directory);
    if (c.bytes) {
      EXPECT_TRUE(readBook("APPTS.SCH") == *c.bytes);
    }
    EXPECT_FALSE(fs::exists(dir / "APPTS.BAK"));
  }
}

// The question's help topic is the load's own: the screen that loaded
// (the settings editor, the menu) has its topic back afterwards.
TEST_F(StoreLoad, TheQuestionsHelpTopicEndsWithTheLoad) {
  // An empty but valid book keeps the missing calendar as the only reason to stop.
  writeBook("APPTS.SCH", bookWith({}));
  reference[File::Calendar].clear();
  tk.HelpTopic = "MENU4-1";
  tk.HelpSubject = "CONFIGURATION";
  term.type("N");
  EXPECT_FALSE(load());
  EXPECT_EQ(tk.HelpTopic, "MENU4-1");
  EXPECT_EQ(tk.HelpSubject, "CONFIGURATION");
}

TEST_F(StoreLoad, MissingReferenceDataOffersMaintenance) {
  writeBook("APPTS.SCH", bookWith({}));
  struct Case {
    const char* what;
    File empty;
    // One key for each time the question appears: in "YN" the Y runs maintenance, which fills
    // nothing, so the question comes again and N ends the load.
    std::string answer;   // keys at the yes/no question
    bool maintenanceFills;
    bool loaded;
  };
  const Case cases[] = {
      {"no providers, No", File::Provider, "N", false, false},
      {"no calendars, Esc", File::Calendar, "\x1b", false, false},
      {"no services, Yes, filled", File::Services, "Y", true, true},
      {"no providers, Yes, still empty then No", File::Provider, "YN", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Kept so that maintenance can put the rows back and the next case starts with full data.
    const Rows kept = reference[c.empty];
    reference[c.empty].clear();
    int maintenanceRuns = 0;
    // Returning false means the user came back from maintenance, so the load tries again; true
    // would end it.
    store.runMaintenance = [&] {
      ++maintenanceRuns;
      EXPECT_EQ(tk.HelpTopic, "USEMAINT");
      EXPECT_EQ(tk.HelpSubject, "SETUP");
      if (c.maintenanceFills) reference[c.empty] = kept;
      return false;
    };
    term.type(c.answer);
    EXPECT_EQ(load(), c.loaded);
    const std::string name = c.empty == File::Provider ? "PROVIDER" : c.empty == File::Calendar ? "CALENDAR" : "SERVICES";
    if (c.loaded) {
      EXPECT_EQ(maintenanceRuns, 1);
      EXPECT_EQ(store.serviceCount(), 2);
    } else {
      EXPECT_TRUE(shows("No " + name + " - go to Maintenance? (F1 for Help)"));
      // Holds for the missing calendar too, although the providers are read before it, and for the
      // last case, which follows a successful load: a load that ends early leaves no providers in
      // the tables.
      EXPECT_EQ(store.providerCount(), 0);
    }
    reference[c.empty] = kept;
  }
}

// Only a file without any record asks; records that are all marked
// deleted load nothing and the load goes on.
TEST_F(StoreLoad, AFileOfDeletedRecordsIsNotMissing) {
  writeBook("APPTS.SCH", bookWith({}));
  for (File f : {File::Calendar, File::Services}) {
    SCOPED_TRACE(f == File::Calendar ? "CALENDAR" : "SERVICES");
    const Rows kept = reference[f];
    reference[f].clear();
    deletedRecords[f] = 2;
    bool asked = false;
    // The assignment also returns true, so a wrongly asked question would both set the flag and
    // end the load.
    store.runMaintenance = [&] { return asked = true; };
    EXPECT_TRUE(load());  // a question would end the load: no key is scripted
    EXPECT_FALSE(asked);
    EXPECT_FALSE(shows("go to Maintenance?"));
    EXPECT_EQ(store.providerCount(), 2);
    EXPECT_EQ(f == File::Calendar ? store.calendarCount() : store.serviceCount(), 0);
    // An empty calendar file does not stop the reading; the services are still asked for.
    EXPECT_EQ(reads.back(), File::Services);
    reference[f] = kept;
    deletedRecords[f] = 0;
  }
}

TEST_F(StoreLoad, MaintenanceExitOrAReportedReadFailureEndsTheLoad) {
  writeBook("APPTS.SCH", bookWith({}));
  reference[File::Services].clear();
  store.runMaintenance = [] { return true; };  // left for DOS
  term.type("Y");
  EXPECT_FALSE(load());
  failing = File::Calendar;
  // Drops the reads of the first load, so that the last one noted belongs to the failing load.
  reads.clear();
  EXPECT_FALSE(load());
  EXPECT_EQ(reads.back(), File::Calendar) << "nothing is read after the failure";
}

}  // namespace
