/*
 * Checks the two steps from the command line to the run state. readStartArguments sorts the words
 * into a kind of start, an office folder and the remaining switch words; applySwitches then
 * searches a line of text for switches and sets the flags. The second test chains the two steps,
 * as a folder name must not be read as switches.
 */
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
    // A fresh state for each line, so that a flag set by one case cannot carry over to the next.
    settings::RunState run;
    app::applySwitches(c.line, run);
    EXPECT_EQ(run.sampleMode, c.sample) << c.line;
    EXPECT_EQ(run.exportAtStart, c.exportAtStart) << c.line;
    EXPECT_EQ(run.fastStart, c.fast) << c.line;
  }
}

}  // namespace

namespace {

using Kind = app::StartRequest::Kind;

TEST(StartArguments, TheOfficeFolderComesFromDashCThenTheEnvironmentAndNeverReachesTheSwitches) {
  struct Case {
    std::vector<std::string> words;
    const char* variable;
    Kind kind;
    std::string dir;
    std::vector<std::string> switches;
  };
  const Case cases[] = {
      {{}, nullptr, Kind::Run, "", {}},
      {{"/S", "/F"}, nullptr, Kind::Run, "", {"/S", "/F"}},
      {{}, "/srv/office", Kind::Run, "/srv/office", {}},
      {{"-C", "/srv/Export/Sales", "/S"}, "/srv/office", Kind::Run, "/srv/Export/Sales", {"/S"}},  // -C wins
      {{"/S", "-C", "office"}, nullptr, Kind::Run, "office", {"/S"}},
      {{"-C"}, nullptr, Kind::Usage, "", {}},
      {{"--frob"}, nullptr, Kind::Usage, "", {}},
      {{"/S", "--help"}, nullptr, Kind::Help, "", {}},
      {{"--version", "-C", "x"}, nullptr, Kind::Version, "", {}},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& w : c.words) line += w + " ";
    SCOPED_TRACE(line);
    const app::StartRequest r = app::readStartArguments(c.words, c.variable);
    EXPECT_EQ(r.kind, c.kind);
    // For help, version and usage only the kind is compared.
    if (c.kind != Kind::Run) continue;
    EXPECT_EQ(r.officeDir, c.dir);
    EXPECT_EQ(r.switches, c.switches);
    // A folder with /E or /S in its name switches nothing on.
    settings::RunState run;
    // The blank after each word keeps a slash ending one word from pairing with the first letter
    // of the next.
    std::string switches;
    for (const std::string& s : r.switches) switches += s + " ";
    app::applySwitches(switches, run);
    // Only the export flag can show a leak: no case passes /E as a switch, but some pass /S. The
    // folder /srv/Export/Sales contains "/E", which would set it.
    EXPECT_FALSE(run.exportAtStart);
  }
}

}  // namespace
