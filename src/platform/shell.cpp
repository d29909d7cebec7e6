#include "platform/shell.h"

#include <csignal>

#include "platform/spawn.h"

namespace platform {

template <typename Spawn>
int Shell::runSuspended(Terminal& terminal, Spawn spawn) {
  terminal.suspend();
  // Like system(): Ctrl+C and Ctrl+\ while the command runs are the
  // command's, not ours.
  struct sigaction ignore {}, oldInt {}, oldQuit {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGINT, &ignore, &oldInt);
  ::sigaction(SIGQUIT, &ignore, &oldQuit);
  const pid_t child = spawn();
  const int status = child < 0 ? -1 : waitForExit(child);
  ::sigaction(SIGINT, &oldInt, nullptr);
  ::sigaction(SIGQUIT, &oldQuit, nullptr);
  terminal.resume();
  return status;
}

int Shell::run(const std::string& commandLine, Terminal& terminal) { return run(commandLine, terminal, ""); }

int Shell::run(const std::string& commandLine, Terminal& terminal, const std::string& workingDirectory) {
  SpawnOptions options;
  options.workingDirectory = workingDirectory;
  return runSuspended(terminal, [&] { return spawnShell(commandLine, options); });
}

int Shell::runScript(const std::string& scriptPath, Terminal& terminal, const std::string& workingDirectory) {
  SpawnOptions options;
  options.workingDirectory = workingDirectory;
  return runSuspended(terminal, [&] { return spawnShellScript(scriptPath, options); });
}

}  // namespace platform
