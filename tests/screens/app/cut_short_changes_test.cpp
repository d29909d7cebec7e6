// Changes that span files, stopped just before each of their file-changing
// calls in turn: after the next start (side files removed, cut-short
// changes finished or undone) every provider keeps its calendars, every
// index agrees with its file, no archive holds a line twice, the help pair
// matches, and no side file or intent stays.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "support/child_process.h"
#include "support/file_call_kill.h"

#include "maintenance/provider_code_change.h"
#include "platform/command_lock.h"
#include "records/intent.h"
#include "records/reindex.h"
#include "reports/archive_file.h"
#include "reports/delete_old.h"
#include "screens/app/spanning_change_office.h"
#include "screens/reports/book_office.h"

namespace {

namespace fs = std::filesystem;
using namespace platform::keys;
using rixtest::appt;
using Files = rixtest::OfficeFiles;
using rixtest::filesIn;
using rixtest::namesIn;

// Runs work in a child killed before its n-th file-changing call, for n = 1,
// 2, ... until a run goes through; restoreOffice() before each, check(n,
// killed) after. Returns how many runs were killed.
template <typename Restore, typename Work, typename Check>
long cutBeforeEachFileCall(Restore restoreOffice, Work work, Check check) {
  for (long n = 1; n < 5000; ++n) {
    SCOPED_TRACE("killed before file call " + std::to_string(n));
    restoreOffice();
    const pid_t child = ::fork();
    if (child == 0) {
      rixtest::killBeforeFileCall(n);
      work();
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (!killed) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    check(n, killed);
    if (::testing::Test::HasFatalFailure() || !killed) return n - 1;
  }
  ADD_FAILURE() << "the work never went through";
  return 0;
}

// --- provider code change and re-index -----------------------------------

struct CutMaintenance : rixtest::CodeChangeOffice {
  void SetUp() override {
    addRecords("PROVIDER", {provider("AA", "First"), provider("BB", "Second")});
    addRecords("CALENDAR", {calendar("AA", "9403", "1111100"), calendar("BB", "9403"), calendar("aa", "9404"),
                            calendar("AA", "9405"), calendar("BB", "9405")});
  }
};

TEST_F(CutMaintenance, ACodeChangeCutAnywhereIsFinishedOrUndoneAtTheNextStart) {
  const Files before = filesIn(office.dir);
  const std::set<std::string> names = namesIn(office.dir);
  int finished = 0, undone = 0;
  const long cuts = cutBeforeEachFileCall(
      [&] { rixtest::restoreFiles(office.dir, before); },
      [&] { changeFirstCode("cc"); },
      [&](long, bool killed) {
        nextStart();
        const auto codes = providerCodes();
        const auto calendars = calendarsByProvider();
        ASSERT_EQ(codes.size(), 2u);
        EXPECT_EQ(codes[1], "BB  ");
        EXPECT_EQ(calendars.at("BB  "), 2);
        if (codes[0] == "CC  ") {
          ++finished;
          EXPECT_EQ(calendars, (std::map<std::string, int>{{"BB  ", 2}, {"CC  ", 3}})) << "no calendar orphaned";
          EXPECT_EQ(records("CALENDAR")[0].substr(9, 7), "1111100");
        } else {
          ++undone;
          EXPECT_EQ(codes[0], "AA  ");
          EXPECT_EQ(calendars, (std::map<std::string, int>{{"AA  ", 3}, {"BB  ", 2}}));
        }
        if (killed && filesIn(office.dir) != before) {
          // A start that had something to finish said so once.
          EXPECT_TRUE(term.seen("Provider code AA became CC: its calendars now follow") ||
                      term.seen("Provider code AA stays: its change had not begun"));
        }
        expectIndexAgrees("PROVIDER");
        expectIndexAgrees("CALENDAR");
        EXPECT_EQ(namesIn(office.dir), names) << "a side file or the intent stayed";
        EXPECT_EQ(maintenance::FinishCutShortCodeChange(files), "") << "said once only";
      });
  EXPECT_GT(cuts, 10);
  EXPECT_GT(finished, 0);
  EXPECT_GT(undone, 0);
}

TEST_F(CutMaintenance, AReindexCutAnywhereIsDoneAgainAtTheNextStart) {
  // The index the user re-indexes is damaged: cut to its header.
  rixtest::writeBytes(office / "CALENDAR.NDX", rixtest::fileBytes(office / "CALENDAR.NDX").substr(0, 512));
  const Files before = filesIn(office.dir);
  const std::set<std::string> names = namesIn(office.dir);
  const long cuts = cutBeforeEachFileCall(
      [&] { rixtest::restoreFiles(office.dir, before); },
      [&] { records::ReindexByCommand(files, "CALENDAR"); },
      [&](long, bool) {
        nextStart();
        EXPECT_EQ(namesIn(office.dir), names);
        // Cut before its intent was whole, the re-index had not begun.
        if (rixtest::fileBytes(office / "CALENDAR.NDX") == before.at("CALENDAR.NDX")) return;
        EXPECT_EQ(indexEntries("CALENDAR").size(), 5u);
        expectIndexAgrees("CALENDAR");
      });
  EXPECT_GT(cuts, 2);
}

TEST_F(CutMaintenance, ACodeChangeInAReadOnlyOfficeChangesNothingAndSaysWhy) {
  const Files before = filesIn(office.dir);
  rixtest::inChild([&] {
    rixtest::runAsUnprivileged(office.dir);
    ::chmod(office.dir.c_str(), 0500);
    term.press(Enter);
    term.type("cc");
    term.press(F10);
    boxTimesOut(1);
    term.press(Enter);  // the error box
    term.press(Esc);
    runOn(maintenance::ProviderFile(), maintenance::ViewEditFormRecords);
    ::chmod(office.dir.c_str(), 0700);
    EXPECT_TRUE(term.seen("File PROVCODE.INT cannot be written."));
    EXPECT_EQ(filesIn(office.dir), before);
  });
}

// --- Delete old ----------------------------------------------------------

struct CutDeleteOld : rixtest::BookOffice {
  reports::DeleteOldEnv env{tk, store, files, run, config, client};
  platform::Environment environment{{}};
  platform::Drives drives{environment, office.dir};
  platform::Shell shell;
  const dates::PackedDate cutOff = rixtest::day(1993, 12, 31);

  void SetUp() override {
    for (int i = 0; i < 24; ++i) {
      const auto date = *dates::addDays(rixtest::day(1993, 12, 20), i);
      if (i % 7 == 3)
        book(book::makeBlock(1 + i % 2, date, 12 * 60, 30));
      else
        book(appt().provider(1 + i % 2).on(date).at(9 * 60 + 15 * i).client(1 + i)
                 .last("CLIENT" + std::to_string(i)).first("ANN").services(1));
    }
    store.saveBook();
  }

  void nextStart() {
    app::removeSideFiles(office.dir, drives);
    store.loadBookBytes(rixtest::fileBytes(office / "APPTS.SCH"), 2800);
    app::finishAfterLoad({tk, files, store, run, office.dir, term, shell, drives});
  }
};

TEST_F(CutDeleteOld, CutAnywhereThenRunAgainArchivesEachAppointmentOnce) {
  for (const char* kind : {"A", "D"}) {
    SCOPED_TRACE(std::string("archive kind ") + kind);
    config.exportType = kind;
    const std::string archive = std::string("AD123193.") + (*kind == 'D' ? "DBF" : "ASC");
    // A text archive of that date from an earlier deletion keeps its lines.
    if (*kind == 'A') rixtest::writeBytes(office / archive, std::string(55, 'E') + "\r\n");
    const Files before = filesIn(office.dir);
    // What a run that is not cut leaves.
    ASSERT_TRUE(reports::deleteThrough(env, cutOff));
    const Files whole = filesIn(office.dir);
    ASSERT_NE(whole.at("APPTS.SCH"), before.at("APPTS.SCH"));
    std::set<std::string> names = namesIn(office.dir);

    int finished = 0;
    const long cuts = cutBeforeEachFileCall(
        [&] {
          rixtest::restoreFiles(office.dir, before);
          store.loadBookBytes(before.at("APPTS.SCH"), 2800);
        },
        [&] { reports::deleteThrough(env, cutOff); },
        [&](long, bool) {
          nextStart();
          if (term.seen("Delete old thru 12/31/93 finished: " + archive + " holds what it removed")) ++finished;
          // The user runs the same Delete old again.
          reports::deleteThrough(env, cutOff);
          EXPECT_EQ(rixtest::fileBytes(office / archive), whole.at(archive)) << "archive lines twice or missing";
          EXPECT_EQ(rixtest::fileBytes(office / "APPTS.SCH"), whole.at("APPTS.SCH"));
          EXPECT_EQ(namesIn(office.dir), names) << "a side file or the intent stayed";
        });
    EXPECT_GT(cuts, 3);
    EXPECT_GT(finished, 0) << "no cut fell between the archive and the book";
    rixtest::restoreFiles(office.dir, before);
    fs::remove(office / archive);
    store.loadBookBytes(before.at("APPTS.SCH"), 2800);
  }
}

// --- Load new release ----------------------------------------------------

struct CutRelease : rixtest::ReleaseOffice {
  void SetUp() override {
    makeHelpPairs(floppy.dir);
    rixtest::writeBytes(floppy / "NEWS.TXT", "What is new\r\n");
  }

  // Loads the release in a child that its UPDATE.BAT kills; true when it was.
  bool releaseKilledByItsScript() {
    const pid_t child = ::fork();
    if (child == 0) {
      loadRelease();
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status);
  }
};

TEST_F(CutRelease, CutAnywhereTheNextStartFinishesItAndTheHelpPairMatches) {
  const Files before = filesIn(office.dir);
  const Files release = filesIn(floppy.dir);
  const long cuts = cutBeforeEachFileCall(
      [&] { rixtest::restoreFiles(office.dir, before); },
      [&] { loadRelease(); },
      [&](long n, bool killed) {
        // Every other time the disk has been taken out before the restart.
        const bool diskOut = killed && n % 2 == 0;
        if (diskOut) fs::rename(floppy.dir, floppy.dir.string() + ".out");
        nextStart();
        if (diskOut) fs::rename(floppy.dir.string() + ".out", floppy.dir);
        EXPECT_TRUE(helpPairMatches()) << "help pair mismatched";
        // With the disk in, the update is either whole or had not begun.
        const Files now = filesIn(office.dir);
        if (!diskOut && now != before) {
          for (const auto& [name, bytes] : release) EXPECT_EQ(now.count(name) ? now.at(name) : "", bytes) << name;
        }
        std::set<std::string> names = namesIn(office.dir);
        names.erase("NEWS.TXT");
        EXPECT_EQ(names, (std::set<std::string>{"RIX.BTR", "RIX.HLP"})) << "a side file or the intent stayed";
      });
  EXPECT_GT(cuts, 5);
  EXPECT_TRUE(term.seen("The program update was cut short: its files are now all copied in"));
  EXPECT_TRUE(term.seen("The program update was cut short: load the new release again"));
}

// The script ends the program that ran it the first time, then notes each
// run. The next start runs UPDATE.BAT again only when the same script is
// in the drive the intent names.
TEST_F(CutRelease, AScriptCutShortRunsAgainOnlyWhenTheSameOneIsInItsDrive) {
  const std::string script =
      "[ -e RAN.ONE ] || { : > RAN.ONE; kill -KILL $PPID; }\n"
      "echo ran >> RUNS\n";
  const struct {
    const char* what;
    std::function<void()> change;  // between the kill and the next start
    bool runAgain;
  } cases[] = {
      {"the same disk", [] {}, true},
      {"another release's script",
       [&] {
         fs::remove(floppy / "UPDATE.BAT");  // a new file: the first run may still be reading its own
         rixtest::writeBytes(floppy / "UPDATE.BAT", "echo other >> RUNS\n");
       },
       false},
      {"the disk taken out", [&] { fs::remove(floppy / "UPDATE.BAT"); }, false},
      {"an intent naming another drive",
       [&] {
         std::string intent = rixtest::fileBytes(office / "RELEASE.INT");
         intent.replace(intent.find("DRIVE=A:"), 8, "DRIVE=C:");
         rixtest::writeBytes(office / "RELEASE.INT", intent);
       },
       false},
  };
  const Files before = filesIn(office.dir);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rixtest::restoreFiles(office.dir, before);
    rixtest::writeBytes(floppy / "UPDATE.BAT", script);
    ASSERT_TRUE(releaseKilledByItsScript()) << "the script did not end the program";
    c.change();
    term.forgetSeen();
    nextStart();  // waits for the first run of the script to end
    EXPECT_EQ(rixtest::fileBytes(office / "RUNS"), c.runAgain ? "ran\nran\n" : "ran\n");
    EXPECT_TRUE(term.seen(c.runAgain ? "The program update was cut short: UPDATE.BAT has now run again"
                                     : "The program update was cut short: load the new release again"));
    EXPECT_FALSE(fs::exists(office / "RELEASE.INT"));
  }
}

// A command the script left in the background holds its lock for as long as
// it runs: Esc at the next start goes on without waiting (the intent stays),
// and the start after the command has gone runs the script again.
TEST_F(CutRelease, EscGoesOnWhileACommandTheScriptLeftHoldsItsLock) {
  rixtest::writeBytes(floppy / "UPDATE.BAT",
                      "[ -e RAN.ONE ] || { : > RAN.ONE; sleep 60 & echo $! > SLEEPER; kill -KILL $PPID; }\n"
                      "echo ran >> RUNS\n");
  ASSERT_TRUE(releaseKilledByItsScript()) << "the script did not end the program";
  for (int tries = 0; tries < 100 && !fs::exists(office / "RUNS"); ++tries) ::usleep(50'000);
  ASSERT_TRUE(platform::commandLockHeld(office / "RELEASE.INT")) << "the background command holds the lock";

  term.forgetSeen();
  term.press(Esc);
  nextStart();
  EXPECT_TRUE(term.seen("The program update is still running: waiting for it to end (Esc: go on)"));
  EXPECT_TRUE(term.seen("The program update is still running: restart RIX once it has ended"));
  EXPECT_TRUE(fs::exists(office / "RELEASE.INT"));
  EXPECT_EQ(rixtest::fileBytes(office / "RUNS"), "ran\n");
  EXPECT_TRUE(helpPairMatches());

  ::kill(std::stoi(rixtest::fileBytes(office / "SLEEPER")), SIGKILL);
  for (int tries = 0; tries < 100 && platform::commandLockHeld(office / "RELEASE.INT"); ++tries) ::usleep(50'000);
  term.forgetSeen();
  nextStart();
  EXPECT_FALSE(term.seen("still running"));
  EXPECT_TRUE(term.seen("The program update was cut short: UPDATE.BAT has now run again"));
  EXPECT_EQ(rixtest::fileBytes(office / "RUNS"), "ran\nran\n");
  EXPECT_FALSE(fs::exists(office / "RELEASE.INT"));
}

TEST_F(CutRelease, AFileThatWasNotCopiedIsSaidAndTheUpdateIsNotCalledComplete) {
  fs::create_directory(office / "NEWS.TXT");  // in the way of the copy
  loadRelease(true);
  EXPECT_TRUE(term.seen("File copy error  5 (NEWS.TXT)"));
  EXPECT_FALSE(term.seen("Update completed"));
  EXPECT_TRUE(term.seen("Update not completed. Program will end. Restart RIX to finish it."));
  // The files that did arrive make a matching pair already.
  EXPECT_TRUE(helpPairMatches());
  fs::remove(office / "NEWS.TXT");
  nextStart();
  EXPECT_TRUE(term.seen("The program update was cut short: its files are now all copied in"));
  EXPECT_EQ(rixtest::fileBytes(office / "NEWS.TXT"), "What is new\r\n");
  EXPECT_FALSE(fs::exists(office / "RELEASE.INT"));
}

// --- side files ----------------------------------------------------------

TEST(SideFiles, EveryWritersSideFileGoesAtStartAndNothingElse) {
  const struct {
    const char* name;
    bool side;
  } cases[] = {
      {"APPTS.TMP", true},     {"RIX.TMP", true},      {"NEWS.TMP", true},      {"AD122026.TMP", true},
      {"PROVCODE.TMP", true},  {"CLIENTS.ND$", true},  {"CALENDAR.NS$", true},  {"APPTS.BK$", true},
      {"EXPONEW.DBF", true},   {"CLIENEW.DBF", true},  {"PROVNEW.DBS", true},   {"AD12NEW.DBF", true},
      {"CLIENTS.DBF", false},  {"CLIENTS.NDX", false}, {"APPTS.SCH", false},    {"APPTS.BAK", false},
      {"AD122026.DBF", false}, {"AD122026.ASC", false}, {"RIX.CFG", false},     {"PROVCODE.INT", false},
      {"CLIENTS.KEY", false},  {"FILLER.$$$", false},  {"NEWS.TXT", false},     {"README", false},
      {"RENEW.DBF", false},
  };
  rixtest::TempOffice office, floppy;
  std::set<std::string> kept;
  for (const auto& c : cases) {
    EXPECT_EQ(app::isOfficeSideFile(c.name), c.side) << c.name;
    rixtest::writeBytes(office / c.name, "x");
    if (!c.side) kept.insert(c.name);
  }
  fs::create_directory(office / "DATA.TMP");  // a folder is never the program's side file
  kept.insert("DATA.TMP");
  for (const char* name : {"APPTS.TMP", "APPT1.TMP", "NOTES.TMP", "APPTS.SCH"}) rixtest::writeBytes(floppy / name, "x");
  const platform::Environment environment{{{"RIX_DRIVE_A", floppy.dir.string()}, {"RIX_DRIVE_B", "/nonexistent"}}};
  app::removeSideFiles(office.dir, platform::Drives(environment, office.dir));
  EXPECT_EQ(namesIn(office.dir), kept);
  EXPECT_EQ(namesIn(floppy.dir), (std::set<std::string>{"APPTS.SCH", "NOTES.TMP"}));
}

}  // namespace
