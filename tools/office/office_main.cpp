// rix-office COMMAND DIR: the office's files from the command line.
#include <iostream>

#include "office_commands.h"
#include "platform/real_clock.h"

int main(int argc, char** argv) {
  platform::RealClock clock;
  return office::runOfficeTool(std::vector<std::string>(argv + 1, argv + argc), {std::cout, std::cerr}, clock);
}
