/*
 * Carries client folders between the client file, the shared form and CurrentClient. LoadClient
 * reads by record number and MoveClient by name order; both end in showFolder, which fills the
 * form, remembers the record and places the index on it. SaveClient goes the other way and builds
 * a record from the form rows. The copy in env.client.loaded links the two directions: it supplies
 * unchanged dates and the starting record for an edit.
 */
#include "clients/folder_record.h"
#include "clients/folder_text.h"

#include <string>

#include "clients/client_form.h"
#include "dates/dates.h"
#include "ui/boxes.h"
#include "ui/fields/fields.h"
#include "ui/forms/form_editor.h"

namespace clients {

namespace {

// The names shown by the other screens come from the record just read or
// written.
void rememberFolder(const FolderEnv& env, const records::Record& folder) {
  env.client.record = static_cast<int>(folder.number());
  env.client.number = folder.field(row::RegNumber);
  env.client.lastName = folder.field(row::LastName);
  env.client.firstName = folder.field(row::FirstName);
  env.client.loaded = folder;
}

bool showFolder(const FolderEnv& env, const records::Record& folder) {
  for (int f = 1; f <= ClientFieldCount && f <= env.form.size(); ++f) {
    const std::string value = folder.field(f);
    env.form[f].value = isDateRow(env.form, f) ? ui::DbfDateToText(value) : value;
  }
  rememberFolder(env, folder);
  env.files.clients.placeOn(folder);
  return true;
}

}  // namespace

bool LoadClient(const FolderEnv& env) {
  const records::Step read = env.files.clients.read(env.client.record);
  // A failed read stops before showFolder, so the form and the remembered copy keep their earlier
  // contents.
  return read && showFolder(env, read.record);
}

void PlaceIndexOnFolder(const FolderEnv& env, const records::RecordView& folder) { env.files.clients.placeOn(folder); }

bool MoveClient(const FolderEnv& env, records::Move move) {
  records::RecordFile& clients = env.files.clients;
  const records::Step step = clients.move(move);
  if (step.outcome == records::Outcome::End) {
    env.tk.ErrorTone();
    // With no folder loaded yet there is no entry to go back to.
    if (!env.client.loaded.empty()) clients.placeOn(env.client.loaded);
    return false;
  }
  return step && showFolder(env, step.record);
}

std::string storedDate(const FolderEnv& env, int r, const std::string& value) {
  const std::string stored = env.client.loaded.field(r);
  // The comparison is made on the displayed text. Stored "19500312" shows as "03/12/50"; if the
  // row still says that, the stored characters are returned and neither conversion below runs.
  if (!stored.empty() && ui::DbfDateToText(stored) == value) return stored;
  if (r == row::BirthDate) {
    const dates::PackedDate today = env.run.workingDate;
    return dates::birthDateToRecordDate(value, dates::unpackDate(today));
  }
  return ui::TextDateToDbf(value);
}

bool SaveClient(const FolderEnv& env, SaveMode mode, bool blanking) {
  ui::Toolkit& tk = env.tk;
  records::RecordFile& clients = env.files.clients;
  ui::FormTable& form = env.form;
  ui::ScreenBuffer saved;
  tk.SaveScreen(saved);
  ui::MessageBox(tk, "Saving Data", {.row = 18, .column = 60, .wait = -1, .save = false});

  // A new folder has no stored dates to keep.
  if (mode == SaveMode::New) env.client.loaded = records::Record();
  // An edit starts from the folder as stored, so a field stored wider than
  // ours (another program's file) keeps its tail unless it was changed.
  const bool edit = mode == SaveMode::Edit && !env.client.loaded.empty();
  records::Record folder = edit ? env.client.loaded : clients.blank();
  // Saving takes any deletion mark off the record.
  folder.setDeleted(false);
  for (int f = 1; f <= ClientFieldCount; ++f) {
    const std::string& value = form[f].value;
    folder.set(f, isDateRow(form, f) ? storedDate(env, f, value) : value);
  }
  ui::RememberDuplicateValues(tk, form);

  bool written = false;
  const bool named = !isBlank(form[row::LastName].value);
  // A blank last name passes only for an edit with blanking set. A new folder is refused even if
  // blanking is true.
  if (!named && !(mode == SaveMode::Edit && blanking)) {
    tk.Bell();
    ui::MessageBox(tk, "No name entered!", {.row = 18, .column = 58, .save = false});
  } else if (mode == SaveMode::Edit) {
    // The record overwritten is the current client's, also when the folder was started from a
    // blank record and has no number of its own.
    folder.setNumber(env.client.record);
    written = static_cast<bool>(clients.save(folder));
  } else {
    written = static_cast<bool>(clients.add(folder));
  }
  if (written) {
    // A refused or failed save leaves the current record number and names alone, though a New save
    // has emptied the loaded copy by then.
    rememberFolder(env, folder);
    clients.placeOn(folder);
  }
  tk.RestoreScreen(saved);
  return written;
}

}  // namespace clients
