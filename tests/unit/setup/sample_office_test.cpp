// The sample office as the program reads it: every table loads, the
// reference data is varied, and the sample day has what a real office day
// has (groups, blocks, no-shows, slips to print, two services).
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "book/day/day_page.h"
#include "book/store/store.h"
#include "platform/files.h"
#include "sample_office.h"
#include "support/test_book.h"

namespace {

const dates::PackedDate SampleDay = dates::makeDate(1988, 8, 8);

class SampleOffice : public ::testing::Test, public rixtest::TestBook {
 protected:
  SampleOffice() : TestBook({.sample = true}) {}
};

TEST_F(SampleOffice, LoadsAsASampleRunReadsIt) {
  ASSERT_TRUE(makeSampleOffice(dir));
  for (const char* f : {"PROVIDER.DBS", "PROVIDER.NDS", "CALENDAR.DBS", "CALENDAR.NDS", "SERVICES.DBS",
                        "SERVICES.NDS", "CLIENTS.DBS", "CLIENTS.NDS", "APPTS.SCS"})
    EXPECT_TRUE(platform::fileExists(dir / f)) << f;
  // The office's own files are not part of the sample set.
  EXPECT_FALSE(platform::fileExists(dir / "APPTS.SCH"));
  EXPECT_FALSE(platform::fileExists(dir / "CLIENTS.DBF"));

  ASSERT_TRUE(store.loadTables(files, 2800));

  EXPECT_GE(store.providerCount(), 6);
  EXPECT_EQ(store.serviceCount(), 12);
  std::set<std::string> months;
  for (const book::CalendarRow& row : store.CalendarTable) {
    EXPECT_GE(row.provider, 1);
    months.insert(dates::monthKey(row.month));
  }
  EXPECT_EQ(months, (std::set<std::string>{"8807", "8808", "8809"}));
  EXPECT_EQ(store.calendarCount(), 3 * store.providerCount());

  // Different schedules: no two providers share their standard schedules,
  // and the sample day's hours differ between those who work it.
  std::set<book::ProviderSchedules> schedules(store.ProviderHours.begin() + 1, store.ProviderHours.end());
  EXPECT_EQ(static_cast<int>(schedules.size()), store.providerCount());
  std::set<std::array<int, 4>> hours;
  int working = 0;
  for (int p = 1; p <= store.providerCount(); ++p) {
    const book::WorkHours h = store.computeWorkHours(p, SampleDay);
    if (h == book::WorkHours{}) continue;
    ++working;
    hours.insert({h.amStart, h.amEnd, h.pmStart, h.pmEnd});
  }
  EXPECT_GE(working, 5);
  EXPECT_EQ(static_cast<int>(hours.size()), working);

  // The clients: 60 folders, an index over all of them in name order.
  ASSERT_TRUE(files.OpenClientFiles());
  EXPECT_EQ(files.clients.count(), 60);
  std::string previous;
  int indexed = 0;
  for (records::Step s = files.clients.move(records::Move::First); s; s = files.clients.move(records::Move::Next)) {
    const std::string key = files.clients.keyOf(s.record);
    EXPECT_LE(previous, key);
    previous = key;
    ++indexed;
  }
  EXPECT_EQ(indexed, 60);

  // The sample day: most providers booked, each entry naming a real client
  // and real services.
  int bookedProviders = 0, groups = 0, blocks = 0, noShows = 0, printLater = 0, twoServices = 0;
  for (int p = 1; p <= store.providerCount(); ++p) {
    const book::DayRange day = store.computeDayRange(p, SampleDay);
    if (day.dayLast == 0) continue;
    EXPECT_GE(day.dayLast - day.dayFirst + 1, 8) << "provider " << p;
    // The day opens (with a new office's normal start, 09:00) at or before
    // its first entry, so no booking hides above the first page.
    const book::ViewStart view =
        book::computeViewStart(store, p, SampleDay, 9 * 60, store.computeWorkHours(p, SampleDay));
    EXPECT_LE(view.rowTime, store.entry(day.dayFirst).startTime) << "provider " << p;
    ++bookedProviders;
    for (int i = day.dayFirst; i <= day.dayLast; ++i) {
      const book::ApptEntry& e = store.entry(i);
      if (i > day.dayFirst && store.entry(i - 1).startTime == e.startTime) ++groups;
      if (e.isBlock()) {
        ++blocks;
        EXPECT_EQ(e.clientRecord, 0);
        continue;
      }
      noShows += e.noShow();
      printLater += e.printLater();
      twoServices += e.service1 != 0 && e.service2 != 0;
      EXPECT_GE(e.service1, 1);
      EXPECT_LE(e.service2, store.serviceCount());
      ASSERT_GE(e.clientRecord, 1);
      ASSERT_LE(e.clientRecord, 60);
      const records::Step folder = files.clients.read(e.clientRecord);
      ASSERT_TRUE(folder);
      const std::string last = folder.record.field("LASTNAME");
      EXPECT_EQ(e.packedName, book::packName(folder.record.field("FIRSTNAME"), last)) << last;
    }
  }
  EXPECT_GE(bookedProviders, 5);
  EXPECT_GE(groups, 1);
  EXPECT_GE(blocks, 1);
  EXPECT_GE(noShows, 1);
  EXPECT_GE(printLater, 1);
  EXPECT_GE(twoServices, 1);
  files.CloseAllRecordFiles();
}

TEST_F(SampleOffice, WritingAgainGivesTheSameFiles) {
  ASSERT_TRUE(makeSampleOffice(dir));
  const std::string book = platform::readWholeFile(dir / "APPTS.SCS").bytes;
  const std::string clients = platform::readWholeFile(dir / "CLIENTS.DBS").bytes;
  ASSERT_TRUE(makeSampleOffice(dir));
  EXPECT_EQ(platform::readWholeFile(dir / "APPTS.SCS").bytes, book);
  EXPECT_EQ(platform::readWholeFile(dir / "CLIENTS.DBS").bytes, clients);
  EXPECT_EQ(book.size() % book::ApptEntry::Size, 0u);
}

TEST_F(SampleOffice, UnwritableDirectoryIsReported) {
  const std::filesystem::path missing = dir / "no such folder";
  EXPECT_FALSE(makeSampleOffice(missing));
}

}  // namespace
