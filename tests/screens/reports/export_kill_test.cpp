// An export killed just before each of its file calls in turn: what the
// next export does first (finishing one cut short) leaves all three old
// files or all three new ones, and the next export then runs whole. The
// intent goes without a flush of the folder, so a power cut may bring it
// back after a later export has begun its side files: it never moves them.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include "reports/export_files.h"
#include "screens/reports/export_office.h"
#include "support/file_call_kill.h"

namespace {

namespace fs = std::filesystem;
using rixtest::appt;
using rixtest::day;

const char* const SideFiles[] = {"EXPONEW.DBF", "EXPONEW.ICS", "EXPONEW.CSV"};
using Files = rixtest::ExportFileBytes;

struct ExportKill : rixtest::ExportOffice {
  void put(const Files& files) {
    for (const auto& [name, bytes] : files) rixtest::writeBytes(office / name, bytes);
  }
};

TEST_F(ExportKill, BeforeEachFileCallTheFilesAreAllOldOrAllNew) {
  ASSERT_TRUE(reports::exportAppointments(env).written);
  const Files before = exportFiles();
  book(appt().provider(2).on(day(1994, 1, 13)).at(9 * 60).client(2).last("JONES").first("MARY"));
  ASSERT_TRUE(reports::exportAppointments(env).written);
  const Files after = exportFiles();
  ASSERT_NE(after, before);

  int leftIntent = 0;
  long n = 1;
  for (;; ++n) {
    SCOPED_TRACE("killed before file call " + std::to_string(n));
    put(before);
    for (const std::string& name : leftovers()) fs::remove(office / name);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      rixtest::killBeforeFileCall(n);
      reports::exportAppointments(env);
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFSIGNALED(status)) {
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
      EXPECT_EQ(exportFiles(), after);
      EXPECT_EQ(leftovers(), std::vector<std::string>{});
      break;
    }
    if (fs::exists(office / "EXPORT.INT") && exportFiles() == after) {
      // Killed as the intent went, every file renamed: what a power cut
      // leaves when the intent's removal had not reached the disk and a
      // later export has begun its side files before the cut.
      ++leftIntent;
      for (const char* side : SideFiles) rixtest::writeBytes(office / side, "a later export's, cut short");
    }
    ASSERT_TRUE(reports::finishInterruptedExport(office.dir, false).ok());
    const Files now = exportFiles();
    EXPECT_TRUE(now == before || now == after);
    EXPECT_FALSE(fs::exists(office / "EXPORT.INT"));
    // The next export goes through from whatever was left.
    ASSERT_TRUE(reports::exportAppointments(env).written);
    EXPECT_EQ(exportFiles(), after);
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
  }
  EXPECT_GT(n, 10);  // the export's file calls were all reached
  EXPECT_EQ(leftIntent, 1);
}

}  // namespace
