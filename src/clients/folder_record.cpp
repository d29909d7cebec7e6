#include "clients/folder_record.h"
#include "clients/folder_text.h"

#include <string>

#include "clients/client_form.h"
#include "dates/dates.h"
#include "records/schemas.h"
#include "ui/boxes.h"
#include "ui/fields/fields.h"
#include "ui/forms/form_editor.h"

namespace clients {

namespace {

namespace status = dbase::status;



// The value cut or padded to the field's width, as DbPutField wants it.
std::string fitted(const std::string& value, int width) {
  std::string out = value.substr(0, static_cast<std::size_t>(width));
  out.resize(static_cast<std::size_t>(width), ' ');
  return out;
}

int fieldWidth(int field) { return records::SchemaOf('L')[static_cast<std::size_t>(field - 1)].width; }

// The field of a raw client record, or "" when the record is shorter.
std::string rawField(const std::string& record, int field) {
  std::size_t offset = 1;
  for (int f = 1; f < field; ++f) offset += static_cast<std::size_t>(fieldWidth(f));
  if (record.size() < offset + static_cast<std::size_t>(fieldWidth(field))) return {};
  return record.substr(offset, static_cast<std::size_t>(fieldWidth(field)));
}

// The names shown by the other screens come from the record just read or
// written.
void rememberNames(const FolderEnv& env) {
  records::RecordFiles& files = env.files;
  files.DbGetField(files.clientFile, row::RegNumber, files.RecordBuffer, env.client.number);
  files.DbGetField(files.clientFile, row::LastName, files.RecordBuffer, env.client.lastName);
  files.DbGetField(files.clientFile, row::FirstName, files.RecordBuffer, env.client.firstName);
  env.client.storedRecord = files.RecordBuffer;
}

// Equal keys are ordered by record number and a seek finds the first of
// them: step on to this client's own entry, so that PgDn from the second of
// two equal names reaches the client after it, not the second again.
void placeIndexOn(const FolderEnv& env, const std::string& key, int record) {
  records::RecordFiles& files = env.files;
  std::string found = key;
  double at = 0;
  if (files.NdxMove(files.clientIndex, found, at, 0) != status::Ok) return;
  while (static_cast<int>(at) != record && found == key)
    if (files.NdxMove(files.clientIndex, found, at, 1) != status::Ok) return;
}

}  // namespace

bool LoadClient(const FolderEnv& env) {
  records::RecordFiles& files = env.files;
  files.CurrentFileName = files.dataFileName("CLIENTS");
  if (files.DbRead(files.clientFile, env.client.record, files.RecordBuffer) != status::Ok) {
    files.ShowRecordFileError();
    return false;
  }
  std::string value;
  for (int f = 1; f <= ClientFieldCount && f <= env.form.size(); ++f) {
    files.DbGetField(files.clientFile, f, files.RecordBuffer, value);
    env.form[f].value = isDateRow(env.form, f) ? ui::DbfDateToText(value) : value;
  }
  rememberNames(env);
  files.NdxEvalKey(files.ClientKey, env.client.record, files.RecordBuffer, env.client.oldKey);
  placeIndexOn(env, env.client.oldKey, env.client.record);
  files.RecordFileStatus = status::Ok;
  return true;
}

void PlaceIndexOnFolder(const FolderEnv& env, int record, const std::string& raw) {
  records::RecordFiles& files = env.files;
  std::string key;
  files.NdxEvalKey(files.ClientKey, record, raw, key);
  placeIndexOn(env, key, record);
  files.RecordFileStatus = status::Ok;
}

bool MoveClient(const FolderEnv& env, int move) {
  records::RecordFiles& files = env.files;
  std::string key;
  double record = 0;
  files.CurrentFileName = files.indexFileName("CLIENTS");
  const int rc = files.NdxMove(files.clientIndex, key, record, move);
  if (rc == status::EndOfIndex) {
    env.tk.ErrorTone();
    placeIndexOn(env, env.client.oldKey, env.client.record);
    files.RecordFileStatus = status::Ok;
    return false;
  }
  if (rc != status::Ok) {
    files.ShowRecordFileError();
    return false;
  }
  env.client.record = static_cast<int>(record);
  return LoadClient(env);
}

std::string storedDate(const FolderEnv& env, int r, const std::string& value) {
  const std::string stored = rawField(env.client.storedRecord, r);
  if (!stored.empty() && ui::DbfDateToText(stored) == value) return stored;
  if (r == row::BirthDate) {
    const dates::PackedDate today = dates::packDate(env.run.todayText);
    return dates::birthDateToRecordDate(value, dates::unpackDate(today));
  }
  return ui::TextDateToDbf(value);
}

bool SaveClient(const FolderEnv& env, SaveMode mode, bool blanking) {
  ui::Toolkit& tk = env.tk;
  records::RecordFiles& files = env.files;
  ui::FormTable& form = env.form;
  files.CurrentFileName = files.dataFileName("CLIENTS");
  ui::ScreenBuffer saved;
  tk.SaveScreen(saved);
  ui::MessageBox(tk, "Saving Data", {.row = 18, .column = 60, .wait = -1, .save = false});

  // A new folder has no stored dates to keep.
  if (mode == SaveMode::New) env.client.storedRecord.clear();
  files.RecordBuffer.assign(static_cast<std::size_t>(files.ClientFileInfo.recordLength), ' ');
  files.RecordFileStatus = status::Ok;
  for (int f = 1; f <= ClientFieldCount && files.RecordFileStatus == status::Ok; ++f) {
    const std::string& value = form[f].value;
    const std::string stored = isDateRow(form, f) ? storedDate(env, f, value) : value;
    files.DbPutField(files.clientFile, f, fitted(stored, fieldWidth(f)), files.RecordBuffer);
  }
  ui::RememberDuplicateValues(tk, form);
  int failure = files.RecordFileStatus;
  std::string newKey;
  if (failure == status::Ok) files.NdxEvalKey(files.ClientKey, env.client.record, files.RecordBuffer, newKey);

  bool written = false;
  const bool named = !isBlank(form[row::LastName].value);
  if (failure != status::Ok) {
    // reported below
  } else if (!named && !(mode == SaveMode::Edit && blanking)) {
    tk.Bell();
    ui::MessageBox(tk, "No name entered!", {.row = 18, .column = 58, .save = false});
  } else if (mode == SaveMode::Edit) {
    double record = env.client.record;
    if (files.DbWrite(files.clientFile, record, files.RecordBuffer) == status::Ok) {
      written = true;
      if (newKey != env.client.oldKey) {
        files.CurrentFileName = files.indexFileName("CLIENTS");
        // An old entry already missing (a damaged index) must not keep the
        // folder out of the index under its new name.
        const int removed = files.NdxDelete(files.clientIndex, env.client.oldKey, record);
        if (files.NdxAdd(files.clientIndex, newKey, record) == status::Ok) {
          env.client.oldKey = newKey;
          files.RecordFileStatus = removed;
        }
      }
    }
  } else {
    double record = 0;
    if (files.DbWrite(files.clientFile, record, files.RecordBuffer) == status::Ok) {
      written = true;
      env.client.record = static_cast<int>(record);
      env.client.oldKey = newKey;
      files.CurrentFileName = files.indexFileName("CLIENTS");
      if (files.NdxAdd(files.clientIndex, newKey, record) == status::Ok) files.clientCount += 1;
    }
  }
  if (written) {
    rememberNames(env);
    if (mode == SaveMode::Edit && files.RecordFileStatus == status::Ok) placeIndexOn(env, newKey, env.client.record);
  }
  failure = files.RecordFileStatus;
  if (failure != status::Ok) files.ShowRecordFileError();
  if (written) tk.LastKey = ui::keys::F10;
  tk.RestoreScreen(saved);
  return written;
}

}  // namespace clients
