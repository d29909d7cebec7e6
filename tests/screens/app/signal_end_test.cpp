// A hang-up or SIGTERM at a key wait ends the run in order: bookings not
// saved yet reach the book file, and the exit code is the signal's.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "office_fixture.h"

namespace {

namespace fs = std::filesystem;
using rixtest::OfficeRun;
using ui::keys::Enter;
using ui::keys::F6;

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void toDaySchedule(platform::ScriptedTerminal& term) {
  term.press(Enter);  // date
  term.press(Enter);  // office-information reminder
  term.type("s");     // no start-up update
  term.type("a");
  term.press(Enter);  // Appts / the day schedule
}

class SignalEnd : public OfficeRun {
 protected:
  void bookThenEndBy(int signal) {
    const std::string before = slurp(dir / "APPTS.SCH");
    toDaySchedule(term);
    term.press(F6);
    term.type("15");
    term.press(Enter);  // a block of 15 minutes
    term.endBySignal(signal);
    EXPECT_EQ(run(""), 128 + signal);
    EXPECT_EQ(term.keysLeft(), 0u);
    // One 23-byte entry more, and the previous book kept as the backup.
    EXPECT_EQ(slurp(dir / "APPTS.SCH").size(), before.size() + 23);
    EXPECT_EQ(slurp(dir / "APPTS.BAK"), before);
    EXPECT_FALSE(term.seen("RIX says '"));  // no farewell: nobody may be there
  }
};

TEST_F(SignalEnd, AHangUpAfterABookingSavesTheBook) { bookThenEndBy(SIGHUP); }

TEST_F(SignalEnd, ATermAfterABookingSavesTheBook) { bookThenEndBy(SIGTERM); }

TEST_F(OfficeRun, ASignalWithNothingChangedLeavesTheBookAsItWas) {
  const auto written = fs::last_write_time(dir / "APPTS.SCH");
  toDaySchedule(term);
  term.endBySignal(SIGHUP);
  EXPECT_EQ(run(""), 128 + SIGHUP);
  EXPECT_EQ(fs::last_write_time(dir / "APPTS.SCH"), written);
  EXPECT_FALSE(fs::exists(dir / "APPTS.BAK"));
}

}  // namespace
