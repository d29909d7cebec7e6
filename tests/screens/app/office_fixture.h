#pragma once
// A whole run of the program over a temporary office: the sample set, also
// copied to the office's own file names, the shipped RIX.CFG, a fake clock
// and a scripted terminal that remembers every row it was shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/program.h"
#include "platform/environment.h"
#include "platform/scripted_terminal.h"
#include "sample_office.h"
#include "support/recording_terminal.h"
#include "support/temp_office.h"

namespace rixtest {

// The sample set in `dir`, also copied to the office's own file names
// (without the indexes when withIndexes is false: the start builds them),
// and the shipped RIX.CFG.
inline void makeSampleAsOwnOffice(const std::filesystem::path& dir, bool withIndexes = true) {
  ASSERT_TRUE(makeSampleOffice(dir));
  std::vector<std::pair<std::string, std::string>> copies{{".DBS", ".DBF"}, {".SCS", ".SCH"}};
  if (withIndexes) copies.emplace_back(".NDS", ".NDX");
  for (const auto& [from, to] : copies)
    for (const auto& file : std::filesystem::directory_iterator(dir))
      if (file.path().extension() == from)
        std::filesystem::copy_file(file.path(), std::filesystem::path(file.path()).replace_extension(to));
  std::filesystem::copy_file(std::filesystem::path(RIX_SOURCE_DIR) / "data" / "RIX.CFG", dir / "RIX.CFG");
}

class OfficeRun : public ::testing::Test {
 protected:
  void SetUp() override { makeSampleAsOwnOffice(dir); }

  // Replaces line n (1-based) of RIX.CFG.
  void setConfigLine(int n, const std::string& value) {
    std::ifstream in(dir / "RIX.CFG", std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    std::string text = all.str(), out;
    std::istringstream lines(text);
    std::string line;
    for (int i = 1; std::getline(lines, line); ++i) out += (i == n ? value + "\r" : line) + "\n";
    std::ofstream(dir / "RIX.CFG", std::ios::binary) << out;
  }

  int run(const std::string& commandLine) {
    program = std::make_unique<app::Program>(dir, term, clock, environment, commandLine);
    return program->run();
  }

  rixtest::TempOffice office;
  const std::filesystem::path dir = office.dir;
  platform::FakeClock clock{{2026, 12, 22}, {10, 0, 0, 0}};
  RecordingTerminal term{clock, platform::ScriptedTerminal::WhenEmpty::Fail};
  platform::Environment environment{{}};
  std::unique_ptr<app::Program> program;
};

}  // namespace rixtest
