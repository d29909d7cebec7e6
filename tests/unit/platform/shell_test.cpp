/*
 * Checks that a command runs through a shell while the terminal is suspended, and that its exit
 * status comes back.
 */
#include "platform/shell.h"

#include <gtest/gtest.h>

#include "platform/scripted_terminal.h"
#include "support/temp_office.h"

namespace platform {
namespace {

TEST(Shell, RunsTheCommandWithTheTerminalSuspended) {
  rixtest::TempOffice dir;
  FakeClock clock;
  ScriptedTerminal term(clock);
  Shell shell;
  struct Case {
    std::string command;
    int status;
  };
  // Death by a signal is reported as 128 plus its number, here 143, and an unknown command as the
  // shell's 127.
  const Case cases[] = {
      {"true", 0},
      {"exit 3", 3},
      {"printf '%s' \"$((6*7))\" > '" + (dir / "out").string() + "'", 0},
      {"kill -TERM $$", 128 + 15},
      {"no-such-command-anywhere 2>/dev/null", 127},
  };
  int runs = 0;
  for (const auto& c : cases) {
    EXPECT_EQ(shell.run(c.command, term), c.status) << c.command;
    // One suspend per run, even when the command fails.
    EXPECT_EQ(term.suspendCount(), ++runs);
  }
  EXPECT_EQ(rixtest::fileBytes(dir / "out"), "42");
}

}  // namespace
}  // namespace platform
