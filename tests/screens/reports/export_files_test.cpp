// The three export files change together or not at all: whatever stops one
// of them leaves all the old ones in place, and an export killed at any
// moment leaves (once the next export has finished its renames) either all
// old or all new files.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <functional>

#include "reports/export_files.h"
#include "screens/reports/export_office.h"
#include "support/child_process.h"

namespace {

namespace fs = std::filesystem;
using rixtest::appt;
using rixtest::day;

using rixtest::ExportFiles;

struct ExportFiles_ : rixtest::ExportOffice {};

TEST_F(ExportFiles_, WhatStopsOneFileLeavesAllTheOldOnes) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> put;
    rlim_t fileSizeLimit;  // 0: none
  };
  const Case cases[] = {
      {"EXPORT.DBF is a folder", [](const fs::path& o) { fs::remove(o / "EXPORT.DBF"); fs::create_directory(o / "EXPORT.DBF"); }, 0},
      {"EXPORT.ICS is a folder", [](const fs::path& o) { fs::remove(o / "EXPORT.ICS"); fs::create_directory(o / "EXPORT.ICS"); }, 0},
      {"EXPORT.CSV is a folder", [](const fs::path& o) { fs::remove(o / "EXPORT.CSV"); fs::create_directory(o / "EXPORT.CSV"); }, 0},
      {"EXPORT.ICS is not a calendar", [](const fs::path& o) { rixtest::writeBytes(o / "EXPORT.ICS", "PK\x03\x04 zip"); }, 0},
      {"OFFICE.ID is damaged", [](const fs::path& o) { rixtest::writeBytes(o / "OFFICE.ID", "not an id\n"); }, 0},
      // Side files that cannot be written (a folder in the way).
      {"EXPONEW.ICS cannot be written", [](const fs::path& o) { fs::create_directory(o / "EXPONEW.ICS"); }, 0},
      {"EXPONEW.CSV cannot be written", [](const fs::path& o) { fs::create_directory(o / "EXPONEW.CSV"); }, 0},
      {"the disk takes not even the DBF", [](const fs::path&) {}, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* name : ExportFiles) fs::remove_all(office / name);
    fs::remove(office / "OFFICE.ID");
    ASSERT_TRUE(reports::exportAppointments(env).written);
    c.put(office.dir);
    const auto before = exportFiles();
    const std::string identity = rixtest::fileBytes(office / "OFFICE.ID");
    book(appt().provider(2).on(day(1994, 1, 13)).at(9 * 60).client(2).last("JONES").first("MARY"));
    rixtest::inChild([&] {
      if (c.fileSizeLimit != 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit l {};
        ::getrlimit(RLIMIT_FSIZE, &l);
        l.rlim_cur = c.fileSizeLimit;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &l), 0);
      }
      EXPECT_FALSE(reports::exportAppointments(env).written);
    });
    EXPECT_EQ(exportFiles(), before);
    EXPECT_EQ(rixtest::fileBytes(office / "OFFICE.ID"), identity);
    for (const char* side : {"EXPONEW.ICS", "EXPONEW.CSV"}) fs::remove(office / side);
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
    store.deleteAppt(2, day(1994, 1, 13), 9 * 60, 2);
  }
}

TEST_F(ExportFiles_, AKilledExportLeavesAllOldOrAllNewFiles) {
  for (int i = 0; i < 120; ++i)
    book(appt().provider(1 + i % 2).on(day(1994, 1, 14 + i / 30)).at(8 * 60 + (i % 30) * 15).length(15)
             .client(1 + i % 2).last("ABBOTT").first("MARGAR"));
  // Exports that alternate between two books of different sizes.
  const book::ApptEntry extra = appt().provider(2).on(day(1994, 2, 1)).at(9 * 60).client(2).last("JONES").first("MARY");
  ASSERT_TRUE(reports::exportAppointments(env).written);
  const auto small = exportFiles();
  book(extra);
  ASSERT_TRUE(reports::exportAppointments(env).written);
  const auto large = exportFiles();
  auto sameAsOneOf = [&](const std::map<std::string, std::string>& now) {
    // The ICS stamps and cancellations differ between runs; the DBF and CSV
    // rows do not, and the calendar must hold as many live events as they.
    auto live = [](const std::string& ics) {
      int n = 0;
      for (std::size_t at = ics.find("STATUS:CONFIRMED"); at != std::string::npos; at = ics.find("STATUS:CONFIRMED", at + 1)) ++n;
      return n;
    };
    for (const auto* v : {&small, &large})
      if (now.at("EXPORT.DBF") == v->at("EXPORT.DBF") && now.at("EXPORT.CSV") == v->at("EXPORT.CSV") &&
          live(now.at("EXPORT.ICS")) == live(v->at("EXPORT.ICS")))
        return true;
    return false;
  };
  rixtest::killRepeatedSaves(
      rixtest::killRounds(40), 7, 3000, [](int) {},
      [&](int i) {
        if (i % 2 == 0)
          store.deleteAppt(2, day(1994, 2, 1), 9 * 60, 2);
        else
          book(extra);
        reports::exportAppointments(env);
      },
      [&](int, int) {
        ASSERT_TRUE(reports::finishInterruptedExport(office.dir, false).ok());
        const auto now = exportFiles();
        ASSERT_EQ(now.size(), 3u);
        EXPECT_TRUE(sameAsOneOf(now));
      });
}

}  // namespace
