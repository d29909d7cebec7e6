// Remove deleted killed at random moments: the calendar file is always the
// whole old or the whole new file, never missing, and the next open finds
// (or rebuilds) an index that holds every record, and running it again
// finishes the work.
#include <gtest/gtest.h>

#include "maintenance/maint_file.h"
#include "maintenance/remove_deleted.h"
#include "records/schemas.h"
#include "screens/maintenance/maint_fixture.h"
#include "support/child_process.h"

namespace {

struct RemoveDeletedKilled : rixtest::MaintOffice {
  void removeDeleted() {
    files.calendars.open();
    maintenance::MaintSession s(env, maintenance::CalendarFile());
    maintenance::RemoveDeleted(s);
    files.CloseMaintenanceFiles();
  }
};

TEST_F(RemoveDeletedKilled, DataFileIsWholeOldOrWholeNew) {
  std::vector<std::string> all, kept;
  for (int i = 0; i < 400; ++i) {
    char yymm[8];
    std::snprintf(yymm, sizeof yymm, "%02d%02d", 80 + i / 12 % 20, i % 12 + 1);
    const std::string r = calendar("P" + std::to_string(i / 240), yymm, "1111100", i % 2 ? '*' : ' ');
    all.push_back(r);
    if (r[0] != '*') kept.push_back(r);
  }
  addRecords("CALENDAR", all);
  const std::string original = rixtest::fileBytes(office / "CALENDAR.DBF");
  const std::string originalIndex = rixtest::fileBytes(office / "CALENDAR.NDX");

  rixtest::killRepeatedSaves(
      rixtest::killRounds(300), 7, 6000,
      [&](int) {
        for (const auto& f : std::filesystem::directory_iterator(office.dir)) std::filesystem::remove(f.path());
        rixtest::writeBytes(office / "CALENDAR.DBF", original);
        rixtest::writeBytes(office / "CALENDAR.NDX", originalIndex);
      },
      [&](int) { removeDeleted(); },
      [&](int, int completed) {
        ASSERT_TRUE(std::filesystem::exists(office / "CALENDAR.DBF"));
        const auto rows = records("CALENDAR");
        if (completed > 0) ASSERT_EQ(rows, kept);
        else ASSERT_TRUE(rows == all || rows == kept) << rows.size() << " records";
        // The next open works, rebuilding an index that is missing.
        records::RecordFiles next(office.dir, tk, false);
        ASSERT_TRUE(next.calendars.open());
        next.CloseMaintenanceFiles();
        ASSERT_EQ(indexEntries("CALENDAR").size(), rows.size());
        // Run again after the kill, it deletes any side file left over and
        // ends with the new file.
        removeDeleted();
        ASSERT_EQ(records("CALENDAR"), kept);
        ASSERT_FALSE(std::filesystem::exists(office / (records::SideBaseName("CALENDAR") + ".DBF")));
      });
}

}  // namespace
