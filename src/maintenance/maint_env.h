#pragma once
// What the maintenance screens may touch: the toolkit, the record files
// (the one of the file worked on, and the providers beside the calendars),
// the shared form table, the run's values, the printer and the current
// client, which maintenance leaves unset.
#include "clients/current_client.h"
#include "platform/printer.h"
#include "records/record_files.h"
#include "settings/run_state.h"
#include "ui/forms/form_table.h"
#include "ui/toolkit.h"

namespace maintenance {

struct MaintenanceEnv {
  ui::Toolkit& tk;
  records::RecordFiles& files;
  ui::FormTable& form;
  const settings::RunState& run;  // sampleMode, workingDate, titleLabel, maxProviders
  platform::Printer& printer;
  clients::CurrentClient& client;
};

}  // namespace maintenance
