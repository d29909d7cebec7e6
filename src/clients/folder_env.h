#pragma once
// What the client folder screens may touch: the toolkit, the record files
// (the client file and index stay open for the whole run), the shared form
// table holding the client form, the run state and the current client.
#include "clients/current_client.h"
#include "records/record_files.h"
#include "settings/run_state.h"
#include "ui/forms/form_table.h"
#include "ui/toolkit.h"

namespace clients {

struct FolderEnv {
  ui::Toolkit& tk;
  records::RecordFiles& files;
  ui::FormTable& form;             // holds the client form (SetUpClientForm)
  const settings::RunState& run;   // maxClients, workingDate
  CurrentClient& client;
};

}  // namespace clients
