/*
 * Turns the command line and the office variable into a start request, then either prints text and
 * exits or enters the office folder and runs the program with the remaining switches. A folder
 * that cannot be entered ends the start with 2.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/command_line.h"
#include "app/program.h"
#include "app/version.h"

int main(int argc, char** argv) {
  const app::StartRequest start =
      app::readStartArguments({argv + 1, argv + argc}, std::getenv(app::OfficeVariable));
  switch (start.kind) {
    case app::StartRequest::Kind::Help: std::fputs(app::startHelp().c_str(), stdout); return 0;
    case app::StartRequest::Kind::Version: std::fputs(app::versionLine("rix").c_str(), stdout); return 0;
    case app::StartRequest::Kind::Usage:
      std::fprintf(stderr, "rix: %s\nusage: rix [-C DIR] [/S] [/F] [/E]   (rix --help tells more)\n", start.problem.c_str());
      return 64;
    case app::StartRequest::Kind::Run: break;
  }
  // The program works in its office folder as the current directory.
  if (!start.officeDir.empty()) {
    std::error_code error;
    std::filesystem::current_path(start.officeDir, error);
    if (error) {
      std::fprintf(stderr, "rix: cannot work in %s: %s\n", start.officeDir.c_str(), error.message().c_str());
      return 2;
    }
  }
  // Rebuilds an argv with its closing null, which the count passed on leaves out. The pointers
  // reach into start.switches, so that list must stay unchanged during the run.
  std::vector<char*> words{argv[0]};
  for (const std::string& s : start.switches) words.push_back(const_cast<char*>(s.c_str()));
  words.push_back(nullptr);
  return app::runProgram(static_cast<int>(words.size()) - 1, words.data());
}
