#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "settings/run_state.h"

namespace app {

// A switch counts when its two characters stand anywhere in the command
// line, in any case; order, spacing, repetition and other text do not matter.
void applySwitches(std::string_view commandLine, settings::RunState& run);

// What the words after the program's name ask for before a run: help, the
// version, or a run in an office folder (-C DIR, else the folder the
// environment variable names, else the current one) with the other words
// as its switches. The folder never reaches the switches, so a path holding
// "/E" or "/S" switches nothing on.
struct StartRequest {
  enum class Kind { Run, Help, Version, Usage };
  Kind kind = Kind::Run;
  std::string officeDir;              // "" = the current folder
  std::vector<std::string> switches;  // the words left for applySwitches
  std::string problem;                // Usage: what was wrong
};
inline constexpr const char* OfficeVariable = "RIX_OFFICE";
StartRequest readStartArguments(const std::vector<std::string>& words, const char* officeVariable);

// What rix --help prints.
std::string startHelp();

}  // namespace app
