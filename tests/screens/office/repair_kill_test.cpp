// The real rix-office repair cut short at each of its file-changing calls in
// turn, killed there or refused as on a full disk: every file stays whole,
// nothing is damaged that was not before, no record is lost, and the next
// repair finishes the work.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "office_check.h"
#include "office_records.h"
#include "office_repair.h"
#include "screens/app/office_fixture.h"
#include "support/damaged_files.h"

namespace {

namespace fs = std::filesystem;

class RepairKill : public rixtest::OfficeRun {
 protected:
  void SetUp() override {
    OfficeRun::SetUp();
    const std::vector<rixtest::DamageCase> cases = rixtest::damagedFileCases(dir);
    for (int i : {7, 12}) cases[std::size_t(i)].damage();  // service index, book
    rixtest::spit(dir / "CLIENEW.DBF", "partial");
    for (const auto& f : fs::directory_iterator(dir)) fs::copy_file(f.path(), pristine.dir / f.path().filename());
  }
  void restore() {
    for (const auto& f : fs::directory_iterator(dir)) fs::remove_all(f.path());
    for (const auto& f : fs::directory_iterator(pristine.dir)) fs::copy_file(f.path(), dir / f.path().filename());
  }
  // The program under the shim; its exit code, or -1 when it was killed.
  int repairCutAt(long at, const char* what) {
    const pid_t child = ::fork();
    if (child == 0) {
      ::setenv("LD_PRELOAD", RIX_FILE_CALL_SHIM, 1);
      ::setenv("RIX_SHIM_AT", std::to_string(at).c_str(), 1);
      ::setenv("RIX_SHIM_DO", what, 1);
      if (::freopen("/dev/null", "w", stdout) == nullptr || ::freopen("/dev/null", "w", stderr) == nullptr) ::_exit(126);
      ::execl(RIX_OFFICE_PROGRAM, "rix-office", "repair", dir.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // What the check finds to repair, but the side files a write cut short
  // leaves (the check finds them too, and the next repair moves them out).
  std::set<std::string> repairable() {
    std::set<std::string> out;
    for (const office::Finding& f : office::checkOffice(dir).findings)
      if (f.level >= office::Level::Repairable && (f.fix != office::Fix::RemoveSideFile || f.file == "CLIENEW.DBF"))
        out.insert(f.file);
    return out;
  }

  rixtest::TempOffice pristine;
};

TEST_F(RepairKill, CutShortAtEachFileCallTheOfficeStaysWholeAndTheNextRepairFinishes) {
  const auto records = rixtest::recordsOf(dir);
  const std::set<std::string> before = repairable();
  ASSERT_EQ(before.size(), 3u);
  long calls = 0;
  for (const char* what : {"kill", "enospc"}) {
    for (long at = 1;; ++at) {
      SCOPED_TRACE(std::string(what) + " at file call " + std::to_string(at));
      restore();
      const int code = repairCutAt(at, what);
      for (const std::string& file : repairable())
        EXPECT_TRUE(before.count(file)) << file << " was not damaged before";
      for (const office::Finding& f : office::checkOffice(dir).findings)
        EXPECT_NE(f.level, office::Level::Damaged) << f.file << ": " << f.what;
      EXPECT_EQ(rixtest::recordsOf(dir), records);
      EXPECT_EQ(office::repairOffice(dir, clock).after.exitCode(), 0);
      EXPECT_EQ(rixtest::recordsOf(dir), records);
      if (std::string(what) == "kill" && code != -1) {
        // Past the last call: the repair ran whole.
        EXPECT_EQ(code, 0);
        calls = at - 1;
        break;
      }
      if (std::string(what) == "enospc" && at >= calls) break;
      ASSERT_LT(at, 500);
    }
  }
  EXPECT_GT(calls, 4);
}

}  // namespace
