#pragma once
// Exporting every appointment from today on, with the client's identifying
// and contact data, to EXPORT.DBF (and the same appointments as events to
// EXPORT.ICS) for other programs. Each export replaces the previous files;
// both are built under side names and renamed into place when complete.
#include "book/store/store.h"
#include "clients/current_client.h"
#include "records/record_files.h"
#include "settings/config_settings.h"
#include "settings/run_state.h"
#include "ui/toolkit.h"

namespace reports {

struct ExportEnv {
  ui::Toolkit& tk;
  const book::BookTables& book;
  records::RecordFiles& files;   // the client file is open; EXPORT is written
  const settings::RunState& run; // exportAtStart, workingDate
  const settings::ConfigSettings& config;
  clients::CurrentClient& client;
};

struct ExportResult {
  bool written = false;  // both files are in place
  int records = 0;
};

// From the menu (with the question) or unattended with exportAtStart.
ExportResult exportAppointments(const ExportEnv& env);

}  // namespace reports
