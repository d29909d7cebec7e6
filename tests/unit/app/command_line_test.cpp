#include <gtest/gtest.h>

#include "app/command_line.h"

namespace {

struct SwitchCase {
  const char* line;
  bool sample, exportAtStart, fast;
};

TEST(CommandLine, SwitchesCountAnywhereInAnyCase) {
  const SwitchCase cases[] = {
      {"", false, false, false},
      {"/S", true, false, false},
      {"   /s", true, false, false},
      {"xx/Syy", true, false, false},   // inside another word
      {"/E", false, true, true},        // export implies fast start
      {"/f", false, false, true},
      {"/F/S", true, false, true},
      {"/s /S /s", true, false, false},
      {"S/ E F", false, false, false},  // the two characters must stand together
  };
  for (const SwitchCase& c : cases) {
    settings::RunState run;
    app::applySwitches(c.line, run);
    EXPECT_EQ(run.sampleMode, c.sample) << c.line;
    EXPECT_EQ(run.exportAtStart, c.exportAtStart) << c.line;
    EXPECT_EQ(run.fastStart, c.fast) << c.line;
  }
}

}  // namespace
