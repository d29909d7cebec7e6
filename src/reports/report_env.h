#pragma once
// What the printed reports of the Print menu may touch.
#include <functional>

#include "book/store/store.h"
#include "clients/current_client.h"
#include "platform/printer.h"
#include "records/record_files.h"
#include "settings/config_settings.h"
#include "settings/run_state.h"
#include "ui/toolkit.h"

namespace reports {

struct ReportEnv {
  ui::Toolkit& tk;
  book::Store& store;               // read; flags cleared and the book saved by the slip runs
  records::RecordFiles& files;      // the client file, read by record number
  platform::Printer& printer;
  const settings::ConfigSettings& config;
  settings::RunState& run;          // viewDate, currentProvider, workingDate, listDateText
  clients::CurrentClient& client;   // the client of a one-client slip
  // The find-client picker (centred): true when a client was picked (it is
  // then `client`), false on Esc.
  std::function<bool()> findClient;
};

}  // namespace reports
