/*
 * Checks a terminal with nobody at it: a wait with a deadline runs the clock forward and returns
 * no key, while a wait without one prints a message and throws ProgramEnd.
 */
#include "platform/headless_terminal.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/errors.h"
#include "platform/fake_clock.h"

namespace platform {
namespace {

TEST(HeadlessTerminal, TimedWaitsPassAndAWaitForAKeyEndsTheRun) {
  FakeClock clock;
  std::ostringstream errors;
  HeadlessTerminal terminal(clock, errors, 3);
  const Ticks start = clock.now();
  EXPECT_FALSE(terminal.readKey(start + 91).has_value());
  EXPECT_EQ(clock.now(), start + 91);  // the wait took its time, with no key
  EXPECT_FALSE(terminal.keyWaiting());
  EXPECT_TRUE(errors.str().empty());
  try {
    terminal.readKey(std::nullopt);
    FAIL() << "a wait for a key nobody can press went on";
  } catch (const ProgramEnd& end) {
    // The exit code is the 3 given to the constructor.
    EXPECT_EQ(end.exitCode(), 3);
    EXPECT_TRUE(end.closeRecordFiles());
  }
  EXPECT_NE(errors.str().find("needs someone at the keyboard"), std::string::npos);
}

}  // namespace
}  // namespace platform
