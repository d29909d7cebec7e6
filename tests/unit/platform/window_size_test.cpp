#include "platform/window_size.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// The terminal is asked to grow to at least 80x25, never to shrink.
TEST(WindowSize, RequestOnlyWhenSmallerThanThePage) {
  struct Case {
    int rows, columns;
    const char* request;
  };
  const Case cases[] = {
      {24, 80, "\x1b[8;25;80t"},
      {25, 80, ""},
      {50, 132, ""},
      {24, 132, "\x1b[8;25;132t"},
      {40, 79, "\x1b[8;40;80t"},
      {10, 20, "\x1b[8;25;80t"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(windowSizeRequest(c.rows, c.columns), c.request) << c.rows << "x" << c.columns;
}

}  // namespace
}  // namespace platform
