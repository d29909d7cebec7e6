#pragma once
// Bringing every client's LAST_APPT and NEXT_APPT up to date from the book
// in memory: at start-up (may be skipped) and from the Special menu (also
// for one chosen client). The run can be interrupted by a key; each client
// record is written as soon as it is settled.
#include <functional>

#include "book/store/store.h"
#include "clients/current_client.h"
#include "records/record_files.h"
#include "settings/run_state.h"
#include "ui/forms/form_table.h"
#include "ui/toolkit.h"

namespace app {

struct LastNextEnv {
  ui::Toolkit& tk;
  records::RecordFiles& files;      // the client file and index, open for the run
  const book::BookTables& book;
  const settings::RunState& run;    // workingDate
  clients::CurrentClient& client;   // none is current afterwards
  // Lets the user choose a client (the find-client picker); false on Esc.
  // It leaves the chosen record in client.record.
  std::function<bool()> pickClient;
};

// The environment with the program's find-client picker.
LastNextEnv lastNextEnvOf(ui::Toolkit& tk, records::RecordFiles& files, const book::BookTables& book,
                          const settings::RunState& run, clients::CurrentClient& client, ui::FormTable& form);

// fromMenu: the Special menu's form, which also offers "Selected client".
void updateLastNext(const LastNextEnv& env, bool fromMenu);

struct UpdateCounts {
  int clientsDone = 0;     // records with a last name, settled
  bool interrupted = false;
  bool failed = false;     // a record-file failure was reported
};

// The all-clients run without its question: every record of the client
// file in record order. Interruptible from the keyboard when interactive.
UpdateCounts updateAllClients(const LastNextEnv& env, bool interactive);

}  // namespace app
