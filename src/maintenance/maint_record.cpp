/*
 * Carries one record at a time between its file and the shared form. MaintSession holds the state
 * between calls: CurrentMaintRecord is the number to read, and shown is the record as last read or
 * saved. Moving and finding set the number first and then let ShowMaintRecord fill the form from
 * it. A failed seek or a save can leave the index away from the record on screen, so
 * PositionOnShownRecord puts it back for the next move.
 */
#include "maintenance/maint_record.h"

#include "maintenance/maint_text.h"
#include "maintenance/provider_code_change.h"
#include "ui/boxes.h"
#include "ui/fields/fields.h"
#include "ui/input_box.h"

namespace maintenance {


// fileName is built from pair, so pair must stay declared before it in the class. The counts are
// taken once, here; SaveMaintRecord does not raise recordCount.
MaintSession::MaintSession(const MaintenanceEnv& e, const MaintFile& f)
    : env(e), file(f), pair(e.files.fileOf(f.baseName)), fileName(pair.fileName()) {
  fieldCount = pair.fieldCount();
  recordLength = pair.recordLength();
  recordCount = pair.count();
}

void LoadMaintForm(MaintSession& s) { s.form().load(s.file.form); }

bool ShowMaintRecord(MaintSession& s) {
  ui::FormTable& form = s.form();
  records::Step read = s.pair.read(s.CurrentMaintRecord);
  // On a failed read the form, shown and deleted all keep the previous record.
  if (!read) return false;
  s.shown = std::move(read.record);
  for (int m = 1; m <= s.fieldCount && m <= form.size(); ++m) form[m].value = s.shown.field(m);
  s.deleted = s.shown.deleted();
  return true;
}

void PositionOnShownRecord(MaintSession& s) {
  // With no record read yet there is no place to return to, and the index stays where it is.
  if (!s.shown.empty()) s.pair.placeOn(s.shown);
}

void MoveMaintRecord(MaintSession& s, records::Move move) {
  const records::Step step = s.pair.move(move);
  if (step) {
    s.CurrentMaintRecord = step.record.number();
    ShowMaintRecord(s);
  } else if (step.outcome == records::Outcome::End) {
    ui::ErrorBox(s.tk(), "End of list", {.wait = 1});
    // The failed move left the index past its end; the next move goes on
    // from the record still shown.
    PositionOnShownRecord(s);
  }
}

void FindMaintRecord(MaintSession& s) {
  ui::Toolkit& tk = s.tk();
  tk.ShowStatusLine("Type code for " + s.fileName + " then ENTER   Esc=exit");
  const std::string typed = ui::InputBox(tk, "  Enter code  ", 10, 50, 1, s.file.keyLength, "", "", true);
  if (tk.LastKey == ui::keys::Esc) {
    // The Esc belonged to the input box; clearing it keeps later readers of LastKey from taking it
    // as their own.
    tk.LastKey = ui::keys::None;
    return;
  }
  // Keys are built in capitals, so the typed code must be too.
  const records::Step found = s.pair.find(upperCase(trimRight(typed)));
  if (found) {
    s.CurrentMaintRecord = found.record.number();
  } else {
    if (found.outcome == records::Outcome::Missing) s.pair.showNotFound();
    // After a failed search CurrentMaintRecord is unchanged, so the read below brings back the
    // record that was on screen.
    PositionOnShownRecord(s);
  }
  ShowMaintRecord(s);
  tk.LastKey = ui::keys::None;
}

SaveOutcome SaveMaintRecord(MaintSession& s, bool newRecord) {
  ui::Toolkit& tk = s.tk();
  ui::FormTable& form = s.form();
  ui::MessageBox(tk, "Saving Data", {.row = 18, .column = 60, .wait = 1});
  // An edited record starts as a copy of the one shown, so fields without a form row keep their
  // contents.
  records::Record record = newRecord || s.shown.empty() ? s.pair.blank() : s.shown;
  if (!newRecord) record.setNumber(s.CurrentMaintRecord);

  tk.DuplicateValues.resize(static_cast<std::size_t>(form.size()));
  const int fields = std::min(s.fieldCount, form.size());
  for (int m = 1; m <= fields; ++m) {
    const ui::FormField& row = form[m];
    // Rows whose type begins with "D" are converted to the file's date form. DuplicateValues keeps
    // the text as typed, with row 1 at index 0.
    record.set(m, row.type.starts_with("D") ? ui::TextDateToDbf(row.value) : row.value);
    tk.DuplicateValues[static_cast<std::size_t>(m - 1)] = row.value;
  }
  // Codes are stored left-aligned in capitals.
  form[1].value = upperCase(fitted(trimLeft(form[1].value), form[1].maxLength));
  // The loop above stored the code as typed, so it is set again: " ab1" in a field of four becomes
  // "AB1" and a blank. The index key is taken from this record.
  record.set(1, form[1].value);

  if (newRecord && isBlank(s.pair.keyOf(record))) {
    // A duplicate is said before an empty key, as the index is asked first.
    if (s.pair.find(s.pair.keyOf(record)).outcome == records::Outcome::Done) {
      ui::ErrorBox(tk, "Duplicate index...Can't save!", {.row = 18, .wait = 2});
      PositionOnShownRecord(s);
      return SaveOutcome::Duplicate;
    }
    ui::ErrorBox(tk, "Index field empty..can't save!", {.row = 18, .column = 35});
    tk.LastKey = ui::keys::None;
    return SaveOutcome::EmptyKey;
  }
  // A provider's new code is carried to its calendars even if the run ends
  // between the two files.
  const bool codeChange = !newRecord && s.file.kind == MaintKind::Provider && !s.shown.empty() &&
                          s.pair.keyOf(s.shown) != s.pair.keyOf(record);
  // Must come before the save: once the record has its new key, a run that ended here would leave
  // the calendars under the old code with no note of the change. If the note fails, nothing is
  // saved.
  if (codeChange && !BeginCodeChange(s.files(), s.pair.keyOf(s.shown), s.pair.keyOf(record)))
    return SaveOutcome::Failed;
  const records::SaveResult saved = newRecord ? s.pair.add(record) : s.pair.save(record);
  // Stands before the returns below, so a duplicate or failed save that moved no key does not
  // leave a pending code change behind.
  if (codeChange && !saved.keyMoved()) DropCodeChange(s.files());
  if (saved.outcome == records::Outcome::Duplicate) {
    ui::ErrorBox(tk, "Duplicate index...Can't save!", {.row = 18, .wait = 2});
    PositionOnShownRecord(s);
    return SaveOutcome::Duplicate;
  }
  if (!saved) return SaveOutcome::Failed;
  if (saved.keyMoved() && s.file.kind == MaintKind::Provider) EndCodeChange(s.files(), saved.oldKey, saved.newKey);
  // The record now stands under its new key; a second save starts from it.
  s.CurrentMaintRecord = record.number();
  s.shown = record;
  s.deleted = record.deleted();
  if (newRecord) {
    // NewFormRecords compares this count with the provider limit before it offers the next form.
    if (s.file.kind == MaintKind::Provider) ++s.files().providerCount;
  } else {
    // The save may have moved the record to another place in the index; the next move must start
    // from there.
    PositionOnShownRecord(s);
  }
  return SaveOutcome::Saved;
}

}  // namespace maintenance
