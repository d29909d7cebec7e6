#include "maintenance/maint_record.h"

#include "dbase/status.h"
#include "maintenance/maint_text.h"
#include "maintenance/provider_code_change.h"
#include "ui/boxes.h"
#include "ui/fields/fields.h"
#include "ui/input_box.h"

namespace maintenance {

namespace status = dbase::status;

MaintSession::MaintSession(const MaintenanceEnv& e, const MaintFile& f)
    : env(e), file(f), fileName(e.files.dataFileName(f.baseName)) {
  const records::OpenedFileInfo& info = e.files.LastFileInfo;
  fieldCount = info.fieldCount;
  recordLength = info.recordLength;
  recordCount = info.recordCount;
}

void LoadMaintForm(MaintSession& s) { s.form().load(s.file.form); }

bool ShowMaintRecord(MaintSession& s) {
  records::RecordFiles& files = s.files();
  ui::FormTable& form = s.form();
  if (files.DbRead(files.maintFile, files.CurrentMaintRecord, files.RecordBuffer) != status::Ok) {
    files.ShowRecordFileError();
    return false;
  }
  std::string value;
  for (int m = 1; m <= s.fieldCount && m <= form.size(); ++m) {
    files.DbGetField(files.maintFile, m, files.RecordBuffer, value);
    form[m].value = value;
  }
  auto field = [&](int m) { return m <= form.size() ? std::string_view(form[m].value) : std::string_view(); };
  const char flag = files.RecordBuffer.empty() ? ' ' : files.RecordBuffer[0];
  s.OldKey = MaintKeyOf(s.file.kind, field(1), field(2), field(4), flag);
  s.deleted = flag == '*';
  return true;
}

void PositionOnShownRecord(MaintSession& s) {
  records::RecordFiles& files = s.files();
  if (s.OldKey.empty()) return;
  std::string key = s.OldKey;
  double record = 0;
  files.NdxMove(files.maintIndex, key, record, 0);
  files.RecordFileStatus = status::Ok;
}

void MoveMaintRecord(MaintSession& s, int move) {
  records::RecordFiles& files = s.files();
  const double shown = files.CurrentMaintRecord;
  std::string key;
  double record = shown;
  const int rc = files.NdxMove(files.maintIndex, key, record, move);
  if (rc == status::Ok) {
    files.CurrentMaintRecord = record;
    ShowMaintRecord(s);
  } else if (rc == status::EndOfIndex) {
    ui::ErrorBox(s.tk(), "End of list", {.wait = 1});
    files.CurrentMaintRecord = shown;
    // The failed move left the index past its end; the next move goes on
    // from the record still shown.
    PositionOnShownRecord(s);
  } else {
    files.ShowRecordFileError();
  }
}

void FindMaintRecord(MaintSession& s) {
  ui::Toolkit& tk = s.tk();
  records::RecordFiles& files = s.files();
  tk.ShowStatusLine("Type code for " + s.fileName + " then ENTER   Esc=exit");
  const std::string typed = ui::InputBox(tk, "  Enter code  ", 10, 50, 1, s.file.keyLength, "", "", true);
  if (tk.LastKey == ui::keys::Esc) {
    tk.LastKey = ui::keys::None;
    return;
  }
  std::string key = upperCase(trimRight(typed));
  double record = files.CurrentMaintRecord;
  files.CurrentFileName = s.fileName;
  if (files.NdxMove(files.maintIndex, key, record, 0) == status::Ok) {
    files.CurrentMaintRecord = record;
  } else {
    files.ShowRecordFileError();
    PositionOnShownRecord(s);
  }
  ShowMaintRecord(s);
  tk.LastKey = ui::keys::None;
}

namespace {

// A failed layer operation: reported, and the save stops there.
SaveOutcome failed(records::RecordFiles& files) {
  files.ShowRecordFileError();
  return SaveOutcome::Failed;
}

}  // namespace

SaveOutcome SaveMaintRecord(MaintSession& s, bool newRecord) {
  ui::Toolkit& tk = s.tk();
  records::RecordFiles& files = s.files();
  ui::FormTable& form = s.form();
  ui::MessageBox(tk, "Saving Data", {.row = 18, .column = 60, .wait = 1});
  if (newRecord) files.RecordBuffer.assign(static_cast<std::size_t>(s.recordLength), ' ');

  tk.DuplicateValues.resize(static_cast<std::size_t>(form.size()));
  const int fields = std::min(s.fieldCount, form.size());
  for (int m = 1; m <= fields; ++m) {
    const ui::FormField& row = form[m];
    const std::string value = row.type.starts_with("D") ? ui::TextDateToDbf(row.value) : row.value;
    if (files.DbPutField(files.maintFile, m, fitted(value, row.maxLength), files.RecordBuffer) != status::Ok)
      return failed(files);
    tk.DuplicateValues[static_cast<std::size_t>(m - 1)] = row.value;
  }
  // Codes are stored left-aligned in capitals.
  form[1].value = upperCase(fitted(trimLeft(form[1].value), form[1].maxLength));
  if (files.DbPutField(files.maintFile, 1, form[1].value, files.RecordBuffer) != status::Ok) return failed(files);

  auto value = [&](int m) { return m <= form.size() ? std::string_view(form[m].value) : std::string_view(); };
  const std::string newKey = MaintKeyOf(s.file.kind, value(1), value(2), value(4), files.RecordBuffer[0]);
  const std::string oldKey = newRecord ? std::string() : s.OldKey;

  std::string found = newKey;
  double foundRecord = 0;
  const int seek = files.NdxMove(files.maintIndex, found, foundRecord, 0);
  if (seek == status::Ok && (newRecord || foundRecord != files.CurrentMaintRecord)) {
    ui::ErrorBox(tk, "Duplicate index...Can't save!", {.row = 18, .wait = 2});
    files.RecordFileStatus = status::Ok;
    PositionOnShownRecord(s);
    return SaveOutcome::Duplicate;
  }
  if (seek != status::Ok && seek != status::KeyNotFound && seek != status::EndOfIndex) return failed(files);
  files.RecordFileStatus = status::Ok;

  if (!newRecord) {
    double record = files.CurrentMaintRecord;
    if (files.DbWrite(files.maintFile, record, files.RecordBuffer) != status::Ok) return failed(files);
    if (newKey != oldKey) {
      if (files.NdxDelete(files.maintIndex, oldKey, record) != status::Ok) return failed(files);
      if (files.NdxAdd(files.maintIndex, newKey, record) != status::Ok) return failed(files);
      if (s.file.kind == MaintKind::Provider) CarryCalendars(files, oldKey, newKey);
    }
    // The record now stands under its new key; a second save starts from it.
    s.OldKey = newKey;
    PositionOnShownRecord(s);
    return SaveOutcome::Saved;
  }

  if (isBlank(newKey)) {
    ui::ErrorBox(tk, "Index field empty..can't save!", {.row = 18, .column = 35});
    tk.LastKey = ui::keys::None;
    return SaveOutcome::EmptyKey;
  }
  files.CurrentMaintRecord = 0;
  if (files.DbWrite(files.maintFile, files.CurrentMaintRecord, files.RecordBuffer) != status::Ok)
    return failed(files);
  if (files.NdxAdd(files.maintIndex, newKey, files.CurrentMaintRecord) != status::Ok) return failed(files);
  tk.LastKey = ui::keys::F10;
  if (s.file.kind == MaintKind::Provider) ++files.providerCount;
  return SaveOutcome::Saved;
}

}  // namespace maintenance
