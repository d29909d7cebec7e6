#pragma once
// Runs a command line through the command interpreter and waits for it, the
// terminal given back to the command meanwhile.
#include <string>

#include "platform/terminal.h"

namespace platform {

class Shell {
 public:
  // /bin/sh -c commandLine in the current directory. Returns the exit status
  // (0-255), 128 + the signal number when the command was killed, or -1 when
  // it could not be started.
  int run(const std::string& commandLine, Terminal& terminal);
};

}  // namespace platform
