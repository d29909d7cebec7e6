#pragma once
// An office directory for a help test, with the help files put in it.
#include <gtest/gtest.h>

#include <string_view>

#include "help/help_index_writer.h"
#include "support/temp_office.h"

namespace helptest {

struct HelpOffice : rixtest::TempOffice {
  // RIX.HLP with the given text and RIX.BTR built from it.
  void installHelp(std::string_view text) const {
    write("RIX.HLP", text);
    const auto problems = help::writeHelpIndexFile(path("RIX.HLP"), path("RIX.BTR"));
    ASSERT_TRUE(problems.empty()) << problems.front();
  }
};

}  // namespace helptest
