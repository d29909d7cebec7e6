#pragma once
// One run of the appointment book: every subsystem's state composed, and
// the order of a run from the command line to the exit. A test builds a
// Program over a temporary office directory, a scripted terminal and a fake
// clock; the real program builds one over the terminal and the machine.
#include <filesystem>
#include <string_view>

#include "settings/config_settings.h"
#include "settings/run_state.h"
#include "book/day/day_screen.h"
#include "book/store/store.h"
#include "platform/clock.h"
#include "platform/drives.h"
#include "platform/environment.h"
#include "platform/printer.h"
#include "platform/terminal.h"
#include "records/record_files.h"
#include "ui/forms/form_table.h"
#include "ui/toolkit.h"

namespace app {

class Program {
 public:
  // commandLine: the text after the program's name (its switches).
  Program(std::filesystem::path officeDir, platform::Terminal& terminal, platform::Clock& clock,
          const platform::Environment& environment, std::string_view commandLine);

  // The whole run; returns the process exit code.
  int run();

  // Asks for the configured password until it is given; false on Esc.
  bool passwordAccepted();
  // Whether a password is configured (trailing blanks removed, not empty).
  bool passwordConfigured() const;

 private:
  platform::Terminal& terminal_;

 public:
  const std::filesystem::path officeDir;
  ui::Toolkit tk;
  settings::RunState state;
  settings::ConfigSettings config;
  platform::Printer printer;
  platform::Drives drives;
  records::RecordFiles files;
  book::Store store;
  clients::CurrentClient client;  // currentClientRecord and its names, for the whole run
  // The one form table every data-entry screen fills with its own form.
  ui::FormTable form;

 private:
  int steps();
  // Step 15: the system date put back, the screen cleared, every record file closed.
  void closeRun();
};

// The real program: locks the office directory (the current directory),
// opens the terminal and runs. Returns the exit code.
int runProgram(int argc, char** argv);

}  // namespace app
