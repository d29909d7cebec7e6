/*
 * Both spawn functions fork; the child applies the options in prepareChild and becomes /bin/sh,
 * while the parent gets the pid to pass to waitForExit. A child that cannot enter its directory or
 * start the shell exits with 127, so the caller sees that as an exit status and not as -1.
 */
#include "platform/spawn.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace platform {

namespace {

// In the child: the options applied; false when its directory is missing.
bool prepareChild(const SpawnOptions& options) {
  // Plain signal handling and mask for the command.
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  // Ignored signals stay ignored across exec, so without this the command would inherit the SIGINT
  // and SIGQUIT that Shell ignores.
  for (int sig : {SIGINT, SIGQUIT, SIGPIPE, SIGTERM, SIGHUP, SIGTSTP, SIGXFSZ}) ::signal(sig, SIG_DFL);
  if (options.stdinFd >= 0) {
    ::dup2(options.stdinFd, 0);
    // When the descriptor is 0 already, closing it would take away the input just set.
    if (options.stdinFd != 0) ::close(options.stdinFd);
  }
  if (options.outputFd >= 0) {
    ::dup2(options.outputFd, 1);
    ::dup2(options.outputFd, 2);
    if (options.outputFd > 2) ::close(options.outputFd);
  }
  // Applied after outputFd, so discarding wins when both are set.
  if (options.discardOutput) {
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) {
      ::dup2(null, 1);
      ::dup2(null, 2);
      if (null > 2) ::close(null);
    }
  }
  return options.workingDirectory.empty() || ::chdir(options.workingDirectory.c_str()) == 0;
}

}  // namespace

pid_t spawnShell(const std::string& commandLine, const SpawnOptions& options) {
  const pid_t child = ::fork();
  if (child != 0) return child;
  // _exit skips the exit handlers and buffered output copied from the parent.
  if (prepareChild(options)) ::execl("/bin/sh", "sh", "-c", commandLine.c_str(), static_cast<char*>(nullptr));
  ::_exit(127);
}

pid_t spawnShellScript(const std::string& scriptPath, const SpawnOptions& options) {
  const pid_t child = ::fork();
  if (child != 0) return child;
  if (prepareChild(options)) ::execl("/bin/sh", "sh", scriptPath.c_str(), static_cast<char*>(nullptr));
  ::_exit(127);
}

int waitForExit(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // A command killed by signal 9 gives 137.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace platform
