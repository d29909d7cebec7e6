/*
 * Collects a print job in memory and hands it over whole at its end: appended to a file, written
 * as a PDF in place of the previous one, or piped to a shell command. The constructor settles the
 * destination once from the environment, and beginJob and endJob branch on it. Text counts only
 * between those two calls. A job that cannot be begun or handed over leaves an errno value in
 * error_.
 */
#include "platform/printer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>

#include "platform/ascii_text.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/pdf_print.h"
#include "platform/spawn.h"

namespace platform {

namespace fs = std::filesystem;

namespace {
std::string_view trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

// A directory can pass the X_OK test too, so the regular file test is what keeps one from counting
// as a program.
bool isExecutableFile(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// Returns 0 or the errno of the failed write. A write may take only part of the bytes, so the loop
// drops what went out and goes on with the rest.
int writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

// A command that stops reading early must not kill the program with
// SIGPIPE: block it for the write and swallow the one it raised.
class SigpipeBlocked {
 public:
  SigpipeBlocked() {
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    ::pthread_sigmask(SIG_BLOCK, &pipe, &old_);
  }
  // The pending signal is taken while still blocked, since restoring the mask first would deliver
  // it. If the caller had SIGPIPE blocked already, a pending one is left alone.
  ~SigpipeBlocked() {
    sigset_t pending;
    sigpending(&pending);
    if (sigismember(&pending, SIGPIPE) && !sigismember(&old_, SIGPIPE)) {
      sigset_t pipe;
      sigemptyset(&pipe);
      sigaddset(&pipe, SIGPIPE);
      const timespec zero{0, 0};
      ::sigtimedwait(&pipe, nullptr, &zero);
    }
    ::pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }
  SigpipeBlocked(const SigpipeBlocked&) = delete;
  SigpipeBlocked& operator=(const SigpipeBlocked&) = delete;

 private:
  sigset_t old_;
};
}  // namespace

// Blanks around the setting and after the bar are dropped: " | lp -d x " gives the command "lp -d
// x". A relative file name is placed under the office directory.
Printer::Printer(const Environment& env, fs::path officeDir) : officeDir_(std::move(officeDir)) {
  searchPath_ = env.get("PATH").value_or("/usr/local/bin:/usr/bin:/bin");
  const std::string setting = env.get("RIX_LPT1").value_or("");
  const std::string_view value = trimmed(setting);
  if (!value.empty() && value.front() == '|') {
    destination_.isCommand = true;
    destination_.command = std::string(trimmed(value.substr(1)));
    return;
  }
  const fs::path file = value.empty() ? fs::path("LPT1.PRN") : fs::path(std::string(value));
  destination_.file = file.is_absolute() ? file : officeDir_ / file;
  destination_.isPdf = AsciiLower(file.extension().string()) == ".pdf";
}

// The options go between the program and its own arguments: at width 132, "lp -d x" becomes "lp -o
// cpi=17 ... -d x". Only the name after the last slash is compared, so "/usr/bin/lp" counts as lp.
std::string Printer::commandFor(int width) const {
  const std::string& command = destination_.command;
  if (width <= 80) return command;
  const std::size_t end = command.find_first_of(" \t");
  const std::string program = command.substr(0, end);
  const std::string name = program.substr(program.rfind('/') == std::string::npos ? 0 : program.rfind('/') + 1);
  if ((name != "lp" && name != "lpr") || command.find("cpi=") != std::string::npos) return command;
  return program + " " + WideJobOptions + (end == std::string::npos ? "" : command.substr(end));
}

Printer::~Printer() {
  if (fileFd_ >= 0) ::close(fileFd_);
}

bool Printer::ready() const {
  if (!destination_.isCommand) {
    const fs::path& file = destination_.file;
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || ::access(dir.c_str(), W_OK) != 0) return false;
    // An existing file must itself be writable; a missing one needs only the writable folder
    // tested above.
    if (::stat(file.c_str(), &st) == 0) return !S_ISDIR(st.st_mode) && ::access(file.c_str(), W_OK) == 0;
    return true;
  }
  const std::string_view command = destination_.command;
  const std::string program(command.substr(0, command.find_first_of(" \t")));
  if (program.empty()) return false;
  if (program.find('/') != std::string::npos) {
    const fs::path p(program);
    return isExecutableFile(p.is_absolute() ? p : officeDir_ / p);
  }
  std::string_view dirs = searchPath_;
  while (true) {
    const auto colon = dirs.find(':');
    const std::string_view dir = dirs.substr(0, colon);
    // An empty entry, as between two colons in a row, is looked up in the office directory.
    const fs::path base = dir.empty() ? officeDir_ : fs::path(std::string(dir));
    if (isExecutableFile(base / program)) return true;
    if (colon == std::string_view::npos) return false;
    dirs.remove_prefix(colon + 1);
  }
}

bool Printer::beginJob(int width) {
  // A job still open is handed over first, so its text is not lost when the buffer is cleared.
  if (open_) endJob();
  job_.clear();
  error_ = 0;
  width_ = width;
  if (destination_.isPdf) {
    // The document is written whole at the end, in place of the last one.
    if (!ready()) {
      error_ = EACCES;
      return false;
    }
  } else if (destination_.isCommand) {
    if (!ready()) {
      error_ = ENOENT;
      return false;
    }
  } else {
    // Opening now reports a bad path before anything is printed, though the text is written only
    // by endJob. O_APPEND keeps the earlier jobs.
    fileFd_ = ::open(destination_.file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fileFd_ < 0) {
      error_ = errno;
      return false;
    }
  }
  open_ = true;
  return true;
}

void Printer::writeCp437(std::string_view text) {
  if (open_) cp437::appendPrinted(job_, text);
}

void Printer::writeUtf8(std::string_view text) {
  if (open_) job_ += text;
}

bool Printer::endJob() {
  if (!open_) return false;
  // Cleared before the hand-over, so the job counts as closed on every return below, failed or
  // not.
  open_ = false;
  if (destination_.isPdf) {
    const std::optional<std::string> pdf = pdfOfJob(job_, width_);
    job_.clear();
    error_ = pdf ? writeFileAtomically(destination_.file, *pdf).error : EIO;
    return error_ == 0;
  }
  if (!destination_.isCommand) {
    int error = writeAll(fileFd_, job_);
    // A close error is reported only when the writing went well, so the first error is the one
    // kept.
    if (::close(fileFd_) != 0 && error == 0) error = errno;
    fileFd_ = -1;
    job_.clear();
    error_ = error;
    return error == 0;
  }
  int fds[2];
  // O_CLOEXEC keeps the pipe's write end from staying open in the command, which would then never
  // see the end of its input.
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    error_ = errno;
    return false;
  }
  int error = 0;
  int status = -1;
  {
    SigpipeBlocked guard;
    const pid_t child = spawnShell(commandFor(width_), SpawnOptions{.stdinFd = fds[0], .discardOutput = true});
    if (child < 0) error = errno;
    ::close(fds[0]);
    if (child >= 0) error = writeAll(fds[1], job_);
    ::close(fds[1]);
    // The write end is closed before this wait; a command that reads to the end of its input would
    // otherwise never exit.
    if (child >= 0) status = waitForExit(child);
  }
  job_.clear();
  // A write error outranks the exit status. Otherwise a negative status becomes ECHILD and a
  // non-zero exit EIO.
  if (error == 0 && status != 0) error = status < 0 ? ECHILD : EIO;
  error_ = error;
  return error == 0;
}

}  // namespace platform
