#pragma once
// rix-office run in the test's process over the temporary office.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "office_commands.h"
#include "screens/app/office_fixture.h"

namespace rixtest {

class OfficeToolRun : public OfficeRun {
 protected:
  // What the tool printed, standard output then errors; the exit code is expected.
  std::string tool(std::vector<std::string> args, int expectCode = 0) {
    std::ostringstream out, err;
    EXPECT_EQ(office::runOfficeTool(args, {out, err}, clock), expectCode) << err.str();
    return out.str() + err.str();
  }
};

}  // namespace rixtest
