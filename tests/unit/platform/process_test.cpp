/*
 * Checks lookups in a fixed or a real process environment, and the plausibility of the measured
 * memory figures.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/environment.h"
#include "platform/memory_report.h"

namespace platform {
namespace {

TEST(Environment, FixedValuesOrTheProcessEnvironment) {
  const Environment fixed({{"RIX_LPT1", "|lp"}, {"EMPTY", ""}});
  EXPECT_EQ(fixed.get("RIX_LPT1"), "|lp");
  // A variable set to nothing is present with an empty value, unlike an unset one.
  EXPECT_EQ(fixed.get("EMPTY"), "");
  EXPECT_EQ(fixed.get("PATH"), std::nullopt);  // nothing leaks in from the process

  ::setenv("RIX_PLATFORM_TEST_VALUE", "x y", 1);
  ::unsetenv("RIX_PLATFORM_TEST_UNSET");
  const Environment real;
  EXPECT_EQ(real.get("RIX_PLATFORM_TEST_VALUE"), "x y");
  EXPECT_EQ(real.get("RIX_PLATFORM_TEST_UNSET"), std::nullopt);
}

TEST(MemoryReport, FiguresThisPlatformCanMeasure) {
  const MemoryFigures m = measureMemory();
  EXPECT_GT(m.farBytes, 0u);
  EXPECT_GT(m.stackBytes, 0u);
  // Deeper in the stack, less of it is left.
  const auto deeper = [](auto& self, int depth) -> std::uint64_t {
    // Each level holds 4096 volatile bytes, so depth 8 puts nine such frames, 36864 bytes, on the
    // stack before measuring.
    volatile char pad[4096];
    pad[0] = 0;
    // pad[0] is zero, so adding it leaves the figure unchanged.
    return depth == 0 ? measureMemory().stackBytes + pad[0] : self(self, depth - 1);
  };
  EXPECT_LT(deeper(deeper, 8), m.stackBytes);
  EXPECT_EQ(m.dgroupBytes, 0u);
}

}  // namespace
}  // namespace platform
