#pragma once
// The office repair: what the check found repairable is mended, nothing
// else. Indexes are rebuilt from their data files, an unfinished side file
// whose own file is whole is moved out, a data file or book cut inside a
// record is cut back to its whole records. Before any file changes, it is
// kept whole in a folder REPAIR.NNN of the office (the cut bytes too, as
// <BASE>.CUT or .CUS for the sample set). Every change is a rename of a
// finished file, so a kill at any moment leaves each file whole: the office
// as the check found it, or partly or fully repaired.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "office_check.h"
#include "platform/clock.h"

namespace office {

struct RepairLine {
  Finding finding;
  bool done = false;
  std::string said;  // what was done, or why it was left
};

struct RepairResult {
  std::vector<RepairLine> lines;
  std::filesystem::path copies;  // the REPAIR.NNN folder, empty when nothing changed
  CheckResult after;             // the check once more, at the end
};

// The caller holds the office lock. beforeChange (for tests) is called with
// the name of each file just before it changes.
RepairResult repairOffice(const std::filesystem::path& dir, platform::Clock& clock,
                          const std::function<void(std::string_view)>& beforeChange = {});

}  // namespace office
