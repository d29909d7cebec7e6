#pragma once
// rix-office: the office's toolkit for whoever looks after its computer.
// One program, one subcommand per job, each in the command table; output for
// people on standard output (JSON with --json), errors on standard error.
#include <ostream>
#include <string>
#include <vector>

#include "platform/clock.h"

namespace office {

// Exit codes besides each subcommand's own 0 / 1 / 2.
inline constexpr int UsageExitCode = 64;
inline constexpr int InUseExitCode = 75;  // a writing subcommand while the program has the office

struct ToolStreams {
  std::ostream& out;
  std::ostream& err;
};

// args: what follows the program's name. Returns the exit code.
int runOfficeTool(const std::vector<std::string>& args, const ToolStreams& io, platform::Clock& clock);

}  // namespace office
