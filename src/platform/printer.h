#pragma once
// The printer LPT1. RIX_LPT1 chooses where print jobs go: a file (appended
// to; default LPT1.PRN in the office directory), a file whose name ends in
// ".pdf" (each job replaces it as a PDF document, platform/pdf_print.h), or
// "|command", to whose standard input each job is piped. Output is UTF-8
// text, lines ended by LF, pages by form feed.
//
// A job wider than 80 columns sent to lp or lpr (a CUPS queue) gets the
// options that print its lines whole on a text queue (WideJobOptions),
// unless the command already sets a pitch.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/environment.h"

namespace platform {

class Printer {
 public:
  struct Destination {
    bool isCommand = false;
    std::filesystem::path file;  // when !isCommand, absolute
    bool isPdf = false;          // the file's name ends in ".pdf" (any case)
    std::string command;         // when isCommand, as given after '|'
  };

  Printer(const Environment& env, std::filesystem::path officeDir);
  ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  const Destination& destination() const { return destination_; }
  // File: its folder exists and is writable. Command: its program is found
  // (on PATH, or as the path given).
  bool ready() const;

  // CUPS text-queue options for a 132-column job: 17 characters and 8 lines
  // to the inch, quarter-inch side margins (136 columns on a Letter page).
  static constexpr const char* WideJobOptions =
      "-o cpi=17 -o lpi=8 -o page-left=18 -o page-right=18 -o page-top=36 -o page-bottom=36";

  // One print job of lines up to width characters. beginJob opens the file
  // (a command starts when the job is handed over); false when that failed
  // (error() tells why). Writes without an open job are dropped.
  bool beginJob(int width = 80);
  bool jobOpen() const { return open_; }
  // CP437 text: graphics become their Unicode forms, CR is dropped (LF ends
  // a line), tab, LF and form feed pass; other control codes are dropped.
  void writeCp437(std::string_view text);
  // Text that is already UTF-8, passed as it is.
  void writeUtf8(std::string_view text);
  // Hands the job to the file or the command and waits for the command. True
  // when all of it reached the destination (and the command exited with 0).
  bool endJob();
  int error() const { return error_; }
  // The command line a job of this width is handed to.
  std::string commandFor(int width) const;

 private:
  Destination destination_;
  std::filesystem::path officeDir_;
  std::string searchPath_;  // PATH, for the ready test and start of a command
  // A job is collected and handed over whole at its end, so a command sees
  // one complete job and a failed job leaves no half page in a file.
  std::string job_;
  bool open_ = false;
  int width_ = 80;
  int fileFd_ = -1;
  int error_ = 0;
};

}  // namespace platform
