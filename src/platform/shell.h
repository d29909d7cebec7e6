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
  // The same in another directory.
  int run(const std::string& commandLine, Terminal& terminal, const std::string& workingDirectory);
  // /bin/sh running a script file in workingDirectory; the script's path is
  // an argument, so no character of it can change the command.
  int runScript(const std::string& scriptPath, Terminal& terminal, const std::string& workingDirectory);
  // The same, with what the script writes (output and errors) shown on the
  // terminal as it comes and also kept in `output`, so the program can put
  // it on its own screen once the terminal is back.
  int runScript(const std::string& scriptPath, Terminal& terminal, const std::string& workingDirectory,
                std::string& output);

 private:
  template <typename Spawn>
  int runSuspended(Terminal& terminal, Spawn spawn);
};

}  // namespace platform
