#pragma once
// Deleting old appointments: every entry of a loaded provider dated on or
// before a cut-off before today leaves the book; appointments are archived
// first (blocks are not), and the book is saved after. The archive is whole
// on disk before the book changes, so a crash leaves either the old book or
// the new one beside a complete archive of what it removed.
#include <string>
#include <vector>

#include "book/store/store.h"
#include "clients/current_client.h"
#include "records/record_files.h"
#include "reports/appointment_fields.h"
#include "settings/config_settings.h"
#include "settings/run_state.h"
#include "ui/toolkit.h"

namespace reports {

struct DeleteOldEnv {
  ui::Toolkit& tk;
  book::Store& store;
  records::RecordFiles& files;
  settings::RunState& run;   // workingDate; currentProvider and viewDate follow the last removal
  const settings::ConfigSettings& config;
  clients::CurrentClient& client;
};

void deleteOldAppointments(const DeleteOldEnv& env);

// Whether a cut-off removes an entry: one of a loaded provider dated on or
// before it (entries of providers that are not loaded stay).
bool removedBy(const book::BookTables& book, const book::ApptEntry& entry, dates::PackedDate cutOff);

// Archives and removes them, then saves the book. False when the archive
// could not be written (the book is then unchanged).
bool deleteThrough(const DeleteOldEnv& env, dates::PackedDate cutOff);

// At start, the book loaded: a Delete old that an earlier run left between
// its archive and its book is finished (the archive was written: what it
// holds leaves the book, which is saved) or was never begun. The one line
// to tell the user, or "" when there was none.
std::string finishCutShortDeleteOld(book::Store& store, records::RecordFiles& files, settings::RunState& run);

}  // namespace reports
