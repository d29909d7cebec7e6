/*
 * Each public call hands runSuspended a lambda that starts a child. runSuspended gives the
 * terminal away, ignores the keyboard signals, runs the lambda, waits for its child, then puts the
 * signals and the terminal back. The capturing runScript also copies the output inside its lambda,
 * so that happens while the terminal is still suspended.
 */
#include "platform/shell.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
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
  // The signals are already ignored at the fork, so there is no moment when Ctrl+C could end us;
  // prepareChild restores the defaults in the child.
  const pid_t child = spawn();
  // A failed start must not reach the wait, because waitpid(-1) waits for any child.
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

int Shell::runScript(const std::string& scriptPath, Terminal& terminal, const std::string& workingDirectory,
                     std::string& output) {
  int fds[2];
  // Without a pipe the script still runs and shows its output, but `output` stays as it was.
  if (::pipe2(fds, O_CLOEXEC) != 0) return runScript(scriptPath, terminal, workingDirectory);
  SpawnOptions options;
  options.workingDirectory = workingDirectory;
  options.outputFd = fds[1];
  return runSuspended(terminal, [&] {
    // Our write end must close before the loop, or read would never report the end. After a failed
    // fork that close ends the loop at once.
    const pid_t child = spawnShellScript(scriptPath, options);
    ::close(fds[1]);
    // Read to the end before the wait: a script that writes more than the
    // pipe holds would otherwise wait for us while we wait for it.
    char chunk[4096];
    for (;;) {
      const ssize_t n = ::read(fds[0], chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      output.append(chunk, static_cast<std::size_t>(n));
      // A write may take only part: 1000 of 4096 bytes leaves 3096 to send. A failed write loses
      // screen text only, since the chunk is already in `output` and reading goes on.
      for (ssize_t done = 0; done < n;) {
        const ssize_t w = ::write(STDOUT_FILENO, chunk + done, static_cast<std::size_t>(n - done));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) break;
        done += w;
      }
    }
    ::close(fds[0]);
    return child;
  });
}

}  // namespace platform
