#pragma once
// "Info/what's new" and "Address alignment": the office identity with the
// release and the sizes of the data, and a printer test page that marks
// where a slip's return address and client address fall.
#include <filesystem>
#include <string>

#include "book/store/store.h"
#include "platform/printer.h"
#include "records/record_files.h"
#include "settings/config_settings.h"
#include "settings/run_state.h"
#include "ui/output_channel.h"
#include "ui/toolkit.h"

namespace app {

struct InformationEnv {
  ui::Toolkit& tk;
  const settings::RunState& run;
  const settings::ConfigSettings& config;
  const book::BookTables& book;
  records::RecordFiles& files;   // the client file's record count
  std::filesystem::path officeDir;
};

void showInformation(const InformationEnv& env);

// The alignment page, printed through any channel (the printer, or text in
// tests).
void printAlignmentPage(ui::OutputChannel& out, const settings::ConfigSettings& config);

// To LPT1, after the printer-ready test has passed. False when the job did
// not reach the printer (the failure is shown).
bool printAlignmentTest(ui::Toolkit& tk, platform::Printer& printer, const settings::ConfigSettings& config);

}  // namespace app
