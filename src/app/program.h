#pragma once
// One run of the appointment book: every subsystem's state composed, and
// the order of a run from the command line to the exit. A test builds a
// Program over a temporary office directory, a scripted terminal and a fake
// clock; the real program builds one over the terminal and the machine.
#include <filesystem>
#include <iostream>
#include <string_view>

#include "settings/config_settings.h"
#include "settings/run_state.h"
#include "clients/current_client.h"
#include "book/store/store.h"
#include "clients/client_search.h"
#include "platform/clock.h"
#include "platform/drives.h"
#include "platform/environment.h"
#include "platform/printer.h"
#include "platform/shell.h"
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

  // What a finished run holds, for tests and benchmarks that look at it.
  const settings::RunState& runState() const { return state_; }
  const book::Store& bookStore() const { return store_; }

  // Where an unattended run ("/E") says why it could not do its work
  // (the process's error stream unless a test gives its own).
  void setErrorStream(std::ostream& stream) { errorStream_ = &stream; }

  // Another run holds the office: an unattended export reads the files as
  // that run last saved them, and makes or mends none of them.
  void setOfficeOpenElsewhere() { officeOpenElsewhere_ = true; }

 private:
  // From the title screen to the end of the main menu; the exit code.
  int startAndServe();
  // The system date put back, the screen cleared, every record file closed.
  void closeRun();
  // A run ended by a signal: unsaved bookings are written without a key.
  void saveBookAtSignal();

  platform::Terminal& terminal_;
  const std::filesystem::path officeDir_;
  ui::Toolkit tk_;
  settings::RunState state_;
  settings::ConfigSettings config_;
  platform::Printer printer_;
  platform::Drives drives_;
  platform::Shell shell_;
  records::RecordFiles files_;
  book::Store store_;
  clients::CurrentClient client_;  // currentClientRecord and its names, for the whole run
  clients::SearchState clientSearch_;
  // The one form table every data-entry screen fills with its own form.
  ui::FormTable form_;
  std::ostream* errorStream_ = &std::cerr;
  bool officeOpenElsewhere_ = false;
};

// The real program: locks the office directory (the current directory),
// opens the terminal and runs. Returns the exit code.
int runProgram(int argc, char** argv);

}  // namespace app
