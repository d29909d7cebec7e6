#include "platform/shell.h"

#include <csignal>

#include "platform/spawn.h"

namespace platform {

int Shell::run(const std::string& commandLine, Terminal& terminal) {
  terminal.suspend();
  // Like system(): Ctrl+C and Ctrl+\ while the command runs are the
  // command's, not ours.
  struct sigaction ignore {}, oldInt {}, oldQuit {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGINT, &ignore, &oldInt);
  ::sigaction(SIGQUIT, &ignore, &oldQuit);
  const pid_t child = spawnShell(commandLine, SpawnOptions{});
  const int status = child < 0 ? -1 : waitForExit(child);
  ::sigaction(SIGINT, &oldInt, nullptr);
  ::sigaction(SIGQUIT, &oldQuit, nullptr);
  terminal.resume();
  return status;
}

}  // namespace platform
