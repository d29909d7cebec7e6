// The office check and repair on the damaged offices the program's start is
// tested on: the check finds each, the repair mends it without losing a
// record and keeps what it changed, or says why it left it; a repair killed
// before any of its file changes leaves every file whole.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "dbase/record_layer.h"
#include "office_check.h"
#include "office_commands.h"
#include "office_records.h"
#include "office_repair.h"
#include "platform/office_lock.h"
#include "screens/app/office_fixture.h"
#include "support/damaged_files.h"

namespace {

namespace fs = std::filesystem;

using rixtest::recordsOf;

std::set<std::string> filesFound(const office::CheckResult& r, office::Level atLeast) {
  std::set<std::string> out;
  for (const office::Finding& f : r.findings)
    if (f.level >= atLeast) out.insert(f.file);
  return out;
}

class OfficeCheck : public rixtest::OfficeRun {
 protected:
  office::RepairResult repair() { return office::repairOffice(dir, clock); }
};

TEST_F(OfficeCheck, TheSampleOfficeIsSound) {
  const office::CheckResult r = office::checkOffice(dir);
  EXPECT_EQ(r.exitCode(), 0);
  for (const office::Finding& f : r.findings) ADD_FAILURE() << f.file << ": " << f.what;
}

class DamagedOffice : public OfficeCheck, public ::testing::WithParamInterface<int> {};

// The cut client files lose the records the book still names: the repair
// mends the files and leaves that to a person, saying so.
TEST_P(DamagedOffice, CheckFindsItAndRepairMendsItOrSaysWhy) {
  const std::vector<rixtest::DamageCase> cases = rixtest::damagedFileCases(dir);
  const rixtest::DamageCase& c = cases[std::size_t(GetParam())];
  SCOPED_TRACE(c.what);
  const bool clientsLost = std::string(c.file) == "CLIENTS.DBF";
  c.damage();
  const auto recordsBefore = recordsOf(dir);
  const std::map<std::string, std::string> bytesBefore = [&] {
    std::map<std::string, std::string> m;
    for (const auto& f : fs::directory_iterator(dir))
      if (f.is_regular_file()) m[f.path().filename().string()] = rixtest::slurp(f.path());
    return m;
  }();

  const office::CheckResult found = office::checkOffice(dir);
  EXPECT_EQ(found.exitCode(), clientsLost ? 2 : 1);
  EXPECT_TRUE(filesFound(found, office::Level::Repairable).count(c.file)) << "not found in " << c.file;

  const office::RepairResult r = repair();
  EXPECT_EQ(filesFound(r.after, office::Level::Repairable),
            clientsLost ? std::set<std::string>{"APPTS.SCH"} : std::set<std::string>{});
  if (clientsLost) {
    ASSERT_EQ(r.after.findings.size(), 1u);
    EXPECT_NE(r.after.findings[0].what.find("name client records past the end of CLIENTS.DBF"), std::string::npos);
    EXPECT_NE(r.after.findings[0].why.find("left as is"), std::string::npos);
  }
  EXPECT_EQ(recordsOf(dir), recordsBefore) << "a whole record changed";
  // Each file the repair changed is in its folder as it was before.
  ASSERT_FALSE(r.copies.empty());
  for (const auto& [name, bytes] : bytesBefore) {
    if (rixtest::slurp(dir / name) == bytes) continue;
    ASSERT_TRUE(fs::exists(r.copies / name)) << name << " changed without a copy";
    EXPECT_TRUE(rixtest::slurp(r.copies / name) == bytes) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedOffice, ::testing::Range(0, 13));

// A unique index leaves out a key an earlier record has: an index rebuilt
// from such a file, or one beside a record appended with a key it holds, is
// what a rebuild makes, and the check says nothing of it (the records stay
// for a person to mend).
TEST_F(OfficeCheck, AUniqueIndexLeavingOutARepeatedKeyIsSound) {
  {
    dbase::RecordLayer other{[] { return platform::CivilDate{2026, 12, 22}; }};
    dbase::Handle h = 0;
    ASSERT_EQ(other.DbOpen(dir / "SERVICES.DBF", h), 0);
    std::string first;
    ASSERT_EQ(other.DbRead(h, 1, first), 0);
    double n = 0;
    ASSERT_EQ(other.DbWrite(h, n, first), 0);
    other.DbClose(h);
  }
  for (const office::Finding& f : office::checkOffice(dir).findings) ADD_FAILURE() << f.file << ": " << f.what;
  fs::remove(dir / "SERVICES.NDX");
  EXPECT_TRUE(filesFound(office::checkOffice(dir), office::Level::Repairable).count("SERVICES.NDX"));
  const platform::Ticks before = clock.now();
  const office::RepairResult r = repair();
  for (const office::Finding& f : r.after.findings) ADD_FAILURE() << "after the rebuild: " << f.file << ": " << f.what;
  // The rebuild's box for the duplicate is not waited out: no one sees it.
  EXPECT_LT(double(clock.now() - before), platform::TicksPerSecond);
}

TEST_F(OfficeCheck, ACutBookKeepsItsCutBytesBesideTheCopy) {
  const std::string book = rixtest::slurp(dir / "APPTS.SCH");
  rixtest::spit(dir / "APPTS.SCH", book + "12345");
  const office::RepairResult r = repair();
  EXPECT_TRUE(rixtest::slurp(dir / "APPTS.SCH") == book);
  EXPECT_EQ(rixtest::slurp(r.copies / "APPTS.CUT"), "12345");
  EXPECT_TRUE(rixtest::slurp(r.copies / "APPTS.SCH") == book + "12345");
}

TEST_F(OfficeCheck, SideFilesGoWhenTheirFileIsWholeAndStayWhenItIsMissing) {
  struct Case {
    const char* side;
    const char* removeFirst;  // the file it belongs to, taken away; "" keeps it
    office::Level level;
  };
  const Case cases[] = {
      {"CLIENEW.DBF", "", office::Level::Repairable},
      {"PROVNEW.DBF", "PROVIDER.DBF", office::Level::Damaged},
      {"CLIENTS.ND$", "", office::Level::Repairable},
      {"SERVICES.DB$", "", office::Level::Repairable},
      {"APPTS.TMP", "", office::Level::Repairable},
      {"RIX.$$$", "", office::Level::Repairable},
      {"APPTS.BK$", "", office::Level::Repairable},
      {"CALENDAR.ND$", "CALENDAR.NDX", office::Level::Repairable},  // CALENDAR.NDS is its family too
      {"NOTES.TMP", "", office::Level::Damaged},  // no NOTES.* in the office
      {"PROVCODE.TMP", "", office::Level::Repairable},  // an intent never written: its change had not begun
  };
  fs::copy_file(dir / "APPTS.SCH", dir / "APPTS.BAK");
  for (const Case& c : cases) {
    if (*c.removeFirst) fs::remove(dir / c.removeFirst);
    rixtest::spit(dir / c.side, "partial");
  }
  const office::CheckResult found = office::checkOffice(dir);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    const auto f = std::find_if(found.findings.begin(), found.findings.end(),
                                [&](const office::Finding& f) { return f.file == c.side; });
    ASSERT_NE(f, found.findings.end());
    EXPECT_EQ(f->level, c.level);
  }
  const office::RepairResult r = repair();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    EXPECT_EQ(fs::exists(dir / c.side), c.level == office::Level::Damaged);
    EXPECT_EQ(fs::exists(r.copies / c.side), c.level == office::Level::Repairable);
  }
}

TEST_F(OfficeCheck, WhileTheProgramRunsCheckReadsAndTheWritersRefuse) {
  rixtest::spit(dir / "CLIENEW.DBF", "partial");
  const platform::OfficeLock run(dir);
  ASSERT_TRUE(run.held());
  const auto before = rixtest::slurp(dir / "CLIENEW.DBF");
  struct Case {
    std::vector<std::string> args;
    int code;
  };
  const Case cases[] = {{{"check", dir.string()}, 0},
                        {{"repair", dir.string()}, office::InUseExitCode},
                        {{"export", dir.string()}, office::InUseExitCode}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    std::ostringstream out, err;
    EXPECT_EQ(office::runOfficeTool(c.args, {out, err}, clock), c.code);
    if (c.code == office::InUseExitCode) EXPECT_EQ(err.str(), "rix-office: RIX is running in this office; close it first\n");
  }
  EXPECT_TRUE(fs::exists(dir / "CLIENEW.DBF"));
  EXPECT_FALSE(fs::exists(dir / "REPAIR.001"));
}

// A repair stopped just before each of its file changes in turn: every file
// is whole, nothing is found that was not found before, no record is lost,
// and the next repair finishes the work.
TEST_F(OfficeCheck, ARepairKilledBeforeAnyChangeLeavesTheOfficeWhole) {
  const fs::path pristine = dir / "pristine";
  {
    const std::vector<rixtest::DamageCase> cases = rixtest::damagedFileCases(dir);
    for (int i : {0, 7, 12}) cases[std::size_t(i)].damage();  // client index, service index, book
  }
  rixtest::spit(dir / "CLIENEW.DBF", "partial");
  fs::create_directory(pristine);
  for (const auto& f : fs::directory_iterator(dir))
    if (f.is_regular_file()) fs::copy_file(f.path(), pristine / f.path().filename());
  const auto records = recordsOf(dir);
  const std::set<std::string> foundBefore = filesFound(office::checkOffice(dir), office::Level::Repairable);
  for (int stopAt = 0;; ++stopAt) {
    SCOPED_TRACE("stopped before change " + std::to_string(stopAt));
    for (const auto& f : fs::directory_iterator(dir))
      if (f.path().filename() != "pristine") fs::remove_all(f.path());
    for (const auto& f : fs::directory_iterator(pristine)) fs::copy_file(f.path(), dir / f.path().filename());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      int changes = 0;
      office::repairOffice(dir, clock, [&](std::string_view) {
        if (changes++ == stopAt) ::_exit(9);
      });
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    const office::CheckResult after = office::checkOffice(dir);
    for (const std::string& file : filesFound(after, office::Level::Repairable))
      EXPECT_TRUE(foundBefore.count(file)) << file << " was not damaged before";
    EXPECT_EQ(recordsOf(dir), records);
    EXPECT_EQ(repair().after.exitCode(), 0);
    if (WEXITSTATUS(status) == 0) break;  // the repair ran to its end: every change was stopped before once
    ASSERT_LT(stopAt, 20);
  }
}

}  // namespace
