// Changes that span files, run at full speed in a child process and killed
// (SIGKILL) at a random moment of their run, round after round: after the
// next start every record and its index agree, no provider lacks its
// calendars and none stands under an old code, the help pair matches, no
// side file or intent stays, and what the start finished it said once.
// The offices are large enough that a run lasts long enough for random
// moments to fall in every phase; each test tallies where its kills landed.
// RIX_KILL_ROUNDS sets the rounds for a long run.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "maintenance/provider_code_change.h"
#include "platform/command_lock.h"
#include "records/reindex.h"
#include "screens/app/spanning_change_office.h"
#include "support/child_process.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Phases = std::map<std::string, int>;

struct ChildRun {
  bool killed = false;
  Clock::duration ran{};  // until it ended or was killed
};

// Runs work in a child process and kills it `after` it began, unless it
// ended first; with wholeGroup the child's own process group goes (it and
// every command it started, as at a power cut).
ChildRun killedAfter(Clock::duration after, const std::function<void()>& work, bool wholeGroup = false) {
  const auto start = Clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    if (wholeGroup) ::setpgid(0, 0);
    work();
    ::_exit(0);
  }
  if (wholeGroup) ::setpgid(child, child);  // before the kill, whichever runs first
  int status = 0;
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (Clock::now() - start >= after) {
      ::kill(wholeGroup ? -child : child, SIGKILL);
      ::waitpid(child, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(20));
  }
  const ChildRun run{WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL, Clock::now() - start};
  // The commands it started come to this process when it ends (see
  // killAtRandomMoments): killed with it, they are gone once reaped; left
  // running, they are reaped once they end.
  if (wholeGroup) {
    while (::waitpid(-child, nullptr, 0) > 0 || errno == EINTR) {
    }
  }
  for (pid_t done = 1; done > 0;) done = ::waitpid(-1, nullptr, WNOHANG);
  return run;
}

// Rounds of: restore(), the work killed at a random moment up to a little
// past its whole run, then check(round, killed). How long a whole run takes
// is measured first and then follows the rounds, as the machine's load
// changes it. Returns the rounds run.
int killAtRandomMoments(unsigned seed, const std::function<void()>& restore, const std::function<void()>& work,
                        const std::function<void(int, bool)>& check, bool wholeGroup = false, int usualRounds = 30) {
  // Commands whose program was killed become this process's children, so
  // the test can see them gone rather than wait for init to reap them.
  EXPECT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  std::vector<Clock::duration> runs;
  for (int i = 0; i < 3; ++i) {
    restore();
    const ChildRun run = killedAfter(std::chrono::hours(1), work);
    EXPECT_FALSE(run.killed);
    runs.push_back(run.ran);
  }
  std::sort(runs.begin(), runs.end());
  Clock::duration whole = runs[1];
  std::mt19937 rng(seed);
  const int rounds = rixtest::killRounds(usualRounds);
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    restore();
    const auto after = std::chrono::duration_cast<Clock::duration>(whole * std::uniform_real_distribution<>(0, 1.1)(rng));
    const ChildRun run = killedAfter(after, work, wholeGroup);
    // A run that went through shows how long one takes now; a killed one
    // only that it takes longer than the kill, which may be because the
    // machine has slowed: the span grows a little.
    whole = run.killed ? whole * 103 / 100 : (whole + run.ran) / 2;
    check(round, run.killed);
    if (::testing::Test::HasFatalFailure()) return round + 1;
  }
  return rounds;
}

void report(const std::string& what, int rounds, const Phases& phases) {
  std::string line = what + ": " + std::to_string(rounds) + " rounds;";
  for (const auto& [phase, count] : phases) line += " " + phase + " " + std::to_string(count) + ";";
  std::printf("%s\n", line.c_str());
  ::testing::Test::RecordProperty("kills", line);
}

std::string twoDigits(int n) { return std::string(1, char('0' + n / 10)) + char('0' + n % 10); }

// --- provider code change and re-index -----------------------------------

struct KilledMaintenance : rixtest::CodeChangeOffice {
  // Every month of a century for each of the two providers.
  static constexpr int Months = 1200;

  void SetUp() override {
    addRecords("PROVIDER", {provider("AA", "First"), provider("BB", "Second")});
    std::vector<std::string> calendars;
    for (int m = 0; m < Months; ++m)
      for (const char* code : {"AA", "BB"}) calendars.push_back(calendar(code, twoDigits(m / 12) + twoDigits(m % 12 + 1), "1111100"));
    addRecords("CALENDAR", calendars);
  }
  bool intentLeft(std::string_view name) { return fs::exists(office / (std::string(name) + ".INT")); }
};

TEST_F(KilledMaintenance, ACodeChangeKilledAnywhereIsFinishedOrUndoneAtTheNextStart) {
  const rixtest::OfficeFiles before = rixtest::filesIn(office.dir);
  const std::set<std::string> names = rixtest::namesIn(office.dir);
  Phases phases;
  const int rounds = killAtRandomMoments(
      18, [&] { rixtest::restoreFiles(office.dir, before); }, [&] { changeFirstCode("cc"); },
      [&](int, bool killed) {
        // Where the kill landed, from what it left.
        const bool left = intentLeft("PROVCODE");
        const bool changed = providerCodes().at(0) == "CC  ";
        const auto leftCalendars = calendarsByProvider();
        if (!left) ++phases[changed ? (killed ? "after the change" : "unkilled") : "before the intent"];
        else if (!changed) ++phases["provider not yet saved"];
        else if (leftCalendars.contains("AA  ")) ++phases["calendars being carried"];
        else if (!fs::exists(office / "CALENDAR.NDX")) ++phases["calendar index being rebuilt"];
        else ++phases["carried, intent not yet removed"];

        rixtest::freshStart(term);
        nextStart();
        const auto codes = providerCodes();
        ASSERT_EQ(codes.size(), 2u);
        EXPECT_EQ(codes[1], "BB  ");
        // Every calendar follows its provider: none lost, none under an old code.
        const std::string first = codes[0] == "CC  " ? "CC  " : "AA  ";
        EXPECT_EQ(calendarsByProvider(), (std::map<std::string, int>{{first, Months}, {"BB  ", Months}}))
            << "provider " << codes[0];
        if (left) {
          EXPECT_TRUE(term.seen(changed ? "Provider code AA became CC: its calendars now follow"
                                        : "Provider code AA stays: its change had not begun"));
        } else {
          EXPECT_FALSE(term.seen("Provider code")) << "nothing was left to finish";
        }
        EXPECT_EQ(maintenance::FinishCutShortCodeChange(files), "") << "said once only";
        expectIndexAgrees("PROVIDER");
        expectIndexAgrees("CALENDAR");
        EXPECT_EQ(rixtest::namesIn(office.dir), names) << "a side file or the intent stayed";
      });
  report("provider code change", rounds, phases);
  EXPECT_GT(phases["calendars being carried"], 0);
  EXPECT_GT(phases["before the intent"] + phases["provider not yet saved"], 0);
}

TEST_F(KilledMaintenance, AReindexKilledAnywhereIsDoneAgainAtTheNextStart) {
  // The index the user re-indexes is damaged: cut to its header.
  const std::string damaged = rixtest::fileBytes(office / "CALENDAR.NDX").substr(0, 512);
  rixtest::writeBytes(office / "CALENDAR.NDX", damaged);
  const rixtest::OfficeFiles before = rixtest::filesIn(office.dir);
  const std::set<std::string> names = rixtest::namesIn(office.dir);
  Phases phases;
  const int rounds = killAtRandomMoments(
      19, [&] { rixtest::restoreFiles(office.dir, before); },
      [&] { records::ReindexByCommand(files, "CALENDAR"); },
      [&](int, bool killed) {
        const bool left = intentLeft("REINDEX");
        const bool replaced = rixtest::fileBytes(office / "CALENDAR.NDX") != damaged;
        // The new index is built under its side name and renamed into place.
        const bool building = fs::exists(office / "CALENDAR.ND$");
        if (building) ++phases["index being built"];
        else if (!left) ++phases[replaced ? (killed ? "after the re-index" : "unkilled") : "before the intent"];
        else if (!replaced) ++phases["intent written"];
        else ++phases["index in place, intent not yet removed"];

        rixtest::freshStart(term);
        nextStart();
        EXPECT_EQ(rixtest::namesIn(office.dir), names) << "a side file or the intent stayed";
        EXPECT_EQ(term.seen("The re-index of CALENDAR.NDX was cut short: it is now rebuilt"), left);
        EXPECT_EQ(records::FinishCutShortReindex(files), "") << "said once only";
        // Killed before its intent was whole, the re-index had not begun.
        if (!left && !replaced && !building) return;
        EXPECT_EQ(indexEntries("CALENDAR").size(), std::size_t{2 * Months});
        expectIndexAgrees("CALENDAR");
      });
  report("re-index", rounds, phases);
  EXPECT_GT(phases["index being built"], 0);
}

// --- Load new release -----------------------------------------------------

struct KilledRelease : rixtest::ReleaseOffice {
  // Pictures that come between the help index and its text in the copy.
  static constexpr int Pictures = 60;

  void SetUp() override {
    makeHelpPairs(floppy.dir);
    rixtest::writeBytes(floppy / "NEWS.TXT", "What is new\r\n");
    std::mt19937 rng(3);
    for (int i = 0; i < Pictures; ++i) {
      std::string bytes(64 * 1024, '\0');
      for (char& c : bytes) c = static_cast<char>(rng());
      rixtest::writeBytes(floppy / ("RIX.G" + twoDigits(i)), bytes);
    }
  }

  // How many of the release's files the office holds whole.
  static int inPlace(const rixtest::OfficeFiles& release, const rixtest::OfficeFiles& office) {
    int whole = 0;
    for (const auto& [name, bytes] : release) whole += office.contains(name) && office.at(name) == bytes;
    return whole;
  }
  // The next start, with the disk taken out of its drive meanwhile or not.
  void nextStartWith(bool diskOut) {
    if (diskOut) fs::rename(floppy.dir, floppy.dir.string() + ".out");
    rixtest::freshStart(term);
    nextStart();
    if (diskOut) fs::rename(floppy.dir.string() + ".out", floppy.dir);
    EXPECT_TRUE(helpPairMatches()) << "help pair mismatched";
  }
  // Only the office's files and the release's stay, and the start has
  // nothing more to say.
  void expectNothingLeft(const std::set<std::string>& updated) {
    const std::set<std::string> names = rixtest::namesIn(office.dir);
    EXPECT_TRUE(std::includes(updated.begin(), updated.end(), names.begin(), names.end()))
        << "a side file or the intent stayed";
    EXPECT_EQ(app::finishCutShortRelease(releaseEnv()), "") << "said once only";
  }
};

TEST_F(KilledRelease, ACopyKilledAnywhereIsFinishedAtTheNextStartAndTheHelpPairMatches) {
  const rixtest::OfficeFiles before = rixtest::filesIn(office.dir);
  const rixtest::OfficeFiles release = rixtest::filesIn(floppy.dir);
  std::set<std::string> updated = rixtest::namesIn(office.dir);
  for (const auto& [name, bytes] : release) updated.insert(name);
  Phases phases;
  const int rounds = killAtRandomMoments(
      20, [&] { rixtest::restoreFiles(office.dir, before); }, [&] { loadRelease(); },
      [&](int round, bool killed) {
        const bool left = fs::exists(office / "RELEASE.INT");
        const rixtest::OfficeFiles now = rixtest::filesIn(office.dir);
        const int copied = inPlace(release, now);
        const bool split = now.at("RIX.BTR") == release.at("RIX.BTR") && now.at("RIX.HLP") != release.at("RIX.HLP");
        if (!left) ++phases[copied == 0 ? "before the intent" : killed ? "after the update" : "unkilled"];
        else if (split) ++phases["copying, help index new and text old"];
        else if (copied == 0) ++phases["intent written"];
        else if (copied < int(release.size())) ++phases["copying"];
        else ++phases["copied, intent not yet removed"];

        // Every other time the disk has been taken out before the restart.
        const bool diskOut = round % 2 == 1;
        nextStartWith(diskOut);
        const rixtest::OfficeFiles after = rixtest::filesIn(office.dir);
        if (left && !diskOut) {
          EXPECT_EQ(inPlace(release, after), int(release.size())) << "the update is not whole";
        }
        if (!left && copied == 0) {
          EXPECT_EQ(after, before);
        }
        if (left) {
          EXPECT_TRUE(term.seen(diskOut ? "The program update was cut short: load the new release again"
                                        : "The program update was cut short: its files are now all copied in"));
        } else {
          EXPECT_FALSE(term.seen("The program update was cut short"));
        }
        expectNothingLeft(updated);
      });
  report("release copy", rounds, phases);
  EXPECT_GT(phases["copying, help index new and text old"], 0);
}

// A disk with UPDATE.BAT: the script copies the release's files one by one.
// Killed with the program (a power cut) it stops part-way; with the program
// alone it goes on running while the next start begins.
TEST_F(KilledRelease, AScriptKilledAnywhereIsRunAgainFromItsDiskAtTheNextStart) {
  const rixtest::OfficeFiles release = rixtest::filesIn(floppy.dir);
  rixtest::writeBytes(floppy / "UPDATE.BAT",
                      "for f in \"${0%/*}\"/*; do\n"
                      "  case \"$f\" in */UPDATE.BAT) ;; *) cp \"$f\" . || exit 1 ;; esac\n"
                      "done\n");
  const rixtest::OfficeFiles before = rixtest::filesIn(office.dir);
  std::set<std::string> updated = rixtest::namesIn(office.dir);
  for (const auto& [name, bytes] : release) updated.insert(name);
  Phases phases;
  int waited = 0;  // starts that found the script still running
  auto check = [&](bool powerCut, int round, bool killed) {
    const bool left = fs::exists(office / "RELEASE.INT");
    const bool stillRunning = platform::commandLockHeld(office / "RELEASE.INT");
    const rixtest::OfficeFiles now = rixtest::filesIn(office.dir);
    const int copied = inPlace(release, now);
    if (!left) ++phases[copied == 0 ? "before the intent" : killed ? "after the update" : "unkilled"];
    else if (stillRunning) ++phases["script left running"];
    else if (copied < int(release.size())) ++phases["script cut short"];
    else ++phases["script done, intent not yet removed"];

    // Every other power cut the disk has been taken out before the restart.
    const bool diskOut = powerCut && round % 2 == 1;
    nextStartWith(diskOut);
    const rixtest::OfficeFiles after = rixtest::filesIn(office.dir);
    if (left && !diskOut) {
      EXPECT_EQ(inPlace(release, after), int(release.size())) << "the update is not whole";
      EXPECT_TRUE(term.seen("The program update was cut short: UPDATE.BAT has now run again"));
    }
    if (left && diskOut) {
      EXPECT_TRUE(term.seen("The program update was cut short: load the new release again"));
    }
    // The script may end between that look and the start's.
    if (term.seen("The program update is still running: waiting for it to end")) {
      EXPECT_TRUE(stillRunning);
      ++waited;
    }
    if (!left) {
      EXPECT_FALSE(term.seen("The program update was cut short"));
      if (copied == 0) {
        EXPECT_EQ(after, before);
      }
    }
    expectNothingLeft(updated);
  };
  for (const bool powerCut : {false, true}) {
    SCOPED_TRACE(powerCut ? "killed with its script" : "killed, its script left running");
    const int rounds = killAtRandomMoments(
        powerCut ? 22 : 21, [&] { rixtest::restoreFiles(office.dir, before); }, [&] { loadRelease(); },
        [&](int round, bool killed) { check(powerCut, round, killed); }, powerCut, 15);
    phases["start waited for the script"] = waited;
    report(powerCut ? "release script, killed with its script" : "release script, left running", rounds, phases);
    if (!powerCut) {
      EXPECT_GT(waited, 0);
    }
    phases.clear();
    waited = 0;
  }
}

}  // namespace
