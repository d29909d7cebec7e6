#pragma once
// Starting /bin/sh -c for a command line and waiting for it, shared by the
// shell and the printer pipe.
#include <sys/types.h>

#include <string>

namespace platform {

struct SpawnOptions {
  int stdinFd = -1;           // becomes the child's standard input when >= 0
  bool discardOutput = false;  // standard output and error to /dev/null
  int outputFd = -1;           // standard output and error go there when >= 0
  std::string workingDirectory;  // the child's current directory; "" = ours
};

// The child's pid, or -1 with errno set.
pid_t spawnShell(const std::string& commandLine, const SpawnOptions& options);
// /bin/sh running a script file, its path passed as an argument (never
// parsed by the shell).
pid_t spawnShellScript(const std::string& scriptPath, const SpawnOptions& options);

// Waits for the child: its exit status (0-255), 128 + the signal that ended
// it, or -1 when waiting failed.
int waitForExit(pid_t child);

}  // namespace platform
