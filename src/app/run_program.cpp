#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

#include "app/command_line.h"
#include "app/program.h"
#include "app/unattended_checks.h"
#include "platform/file_size_limit.h"
#include "platform/headless_terminal.h"
#include "platform/ncurses_terminal.h"
#include "platform/office_lock.h"
#include "platform/real_clock.h"

namespace app {

int runProgram(int argc, char** argv) {
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) commandLine += ' ';
    commandLine += argv[i];
  }
  const std::filesystem::path officeDir = std::filesystem::current_path();
  settings::RunState switches;
  applySwitches(commandLine, switches);
  // One run per office directory: a second one ends before touching any
  // file. The unattended export goes on beside an open office: it reads the
  // files as saved and writes only its own.
  platform::OfficeLock lock(officeDir);
  const bool openElsewhere = lock.heldByAnother() && switches.exportAtStart;
  if (lock.heldByAnother() && !openElsewhere) {
    std::fprintf(stderr, "RIX is already running in this directory.\n");
    return 2;
  }
  if (!lock.held() && !openElsewhere) {
    std::fprintf(stderr, "RIX cannot lock this directory (RIX.LCK): %s\n", std::strerror(lock.error()));
    return 2;
  }
  platform::refuseWritesPastFileSizeLimit();
  std::ostringstream deferredErrors;
  try {
    platform::Environment environment;
    platform::RealClock clock;
    // The unattended export needs no screen: started without a terminal
    // (from cron) it runs without one.
    if (switches.exportAtStart && !platform::standardStreamsAreTerminal()) {
      platform::HeadlessTerminal terminal(clock, std::cerr, UnattendedRefusedExitCode);
      Program program(officeDir, terminal, clock, environment, commandLine);
      if (openElsewhere) program.setOfficeOpenElsewhere();
      return program.run();
    }
    int exitCode = 0;
    {
      platform::NcursesTerminal terminal(clock, environment);
      Program program(officeDir, terminal, clock, environment, commandLine);
      if (openElsewhere) program.setOfficeOpenElsewhere();
      // Written while the full screen is up, a reason would vanish with it:
      // it goes out once the terminal is given back.
      program.setErrorStream(deferredErrors);
      exitCode = program.run();
    }
    std::cerr << deferredErrors.str() << std::flush;
    return exitCode;
  } catch (const std::exception& failure) {
    // No usable terminal, so no failure screen: say why on the error stream.
    std::cerr << deferredErrors.str() << std::flush;
    std::fprintf(stderr, "RIX cannot start: %s\n", failure.what());
    return 2;
  }
}

}  // namespace app
