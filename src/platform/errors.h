#pragma once
// The one exception that crosses subsystem boundaries: an unexpected
// failure of the platform (a file that cannot be read or written, a device,
// memory). The program catches it at the top and shows the fatal error
// screen, which ends the run. Expected failures are status values instead.
#include <stdexcept>
#include <string>

namespace platform {

class PlatformError : public std::runtime_error {
 public:
  // code: the number the fatal error screen shows (DOS/BASIC numbering, as
  // the program's other messages); fileName: the file being worked on, if any.
  PlatformError(int code, std::string fileName, const std::string& what, int systemError = 0)
      : std::runtime_error(what), code_(code), systemError_(systemError), fileName_(std::move(fileName)) {}
  // A failure the operating system reported with errno `error`.
  static PlatformError fromErrno(int error, std::string fileName, const std::string& what);
  int code() const { return code_; }
  int systemError() const { return systemError_; }  // errno, 0 when none
  const std::string& fileName() const { return fileName_; }

 private:
  int code_;
  int systemError_;
  std::string fileName_;
};

// Thrown to end the run from deep inside a screen (fatal error shown, fatal
// record-file code, Esc at the start-up questions, a hang-up or SIGTERM seen
// at a key wait); runProgram turns it into the exit code after the closing
// steps it asks for.
class ProgramEnd : public std::exception {
 public:
  explicit ProgramEnd(int exitCode = 0, bool closeRecordFiles = true, int signal = 0)
      : exitCode_(exitCode), closeRecordFiles_(closeRecordFiles), signal_(signal) {}
  // The end of a run asked for by a signal: the shell's exit code for it.
  static ProgramEnd forSignal(int signal) { return ProgramEnd(128 + signal, true, signal); }
  const char* what() const noexcept override { return "program end"; }
  int exitCode() const { return exitCode_; }
  bool closeRecordFiles() const { return closeRecordFiles_; }
  // The signal that ended the run, 0 when none did.
  int signal() const { return signal_; }

 private:
  int exitCode_;
  bool closeRecordFiles_;
  int signal_;
};

}  // namespace platform
