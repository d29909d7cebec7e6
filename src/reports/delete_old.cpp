#include "reports/delete_old.h"

#include <string>

#include "platform/dos_error.h"
#include "platform/ascii_text.h"
#include "platform/files.h"
#include "records/intent.h"
#include "reports/archive_file.h"
#include "ui/boxes.h"
#include "ui/fields/fields.h"
#include "ui/popup_menu.h"

namespace reports {

namespace {

void showCounter(ui::Toolkit& tk, int n) {
  tk.PutText(std::to_string(n), 13, 46, ui::MakeAttribute(0, 7));
  tk.presentThrottled();
}

// The cut-off typed by the user, before today; nothing on Esc or "No".
std::optional<dates::PackedDate> askCutOff(ui::Toolkit& tk, dates::PackedDate today) {
  for (;;) {
    tk.PutText("ENTER DATE TO DELETE THRU: ", 7, 23, tk.normalAttribute());
    tk.SetCursor(7, 50);
    const std::string text = ui::EditDateField(tk, "  /  /  ", false);
    tk.ShowCursor(false);
    if (tk.LastKey == ui::keys::Esc) {
      tk.LastKey = ui::keys::None;
      return std::nullopt;
    }
    ui::AskYesNo(tk, 0, 0, "Delete?", true, true);
    if (tk.MenuChoice != 2) return std::nullopt;
    const dates::PackedDate cutOff = dates::packDate(text);
    if (cutOff < today) return cutOff;
    ui::MessageBox(tk, "You are trying to delete appts on or past today", {0, 0, 0, true});
  }
}

using platform::trimRight;

records::IntentFile deleteOldIntent(const records::RecordFiles& files) {
  return records::IntentFile(files.directory(), files.sampleMode(), records::intents::DeleteOld);
}

std::string archiveNameOf(const records::RecordFiles& files, const std::string& exportType,
                          dates::PackedDate cutOff) {
  const std::string base = archiveBaseName(cutOff);
  return exportType == "D" ? files.dataFileName(base) : base + ".ASC";
}

// What the archive is before Delete old writes it: "" when absent, else its
// size. Any other state afterwards means the archive was written.
std::string archiveState(const records::RecordFiles& files, const std::string& name) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(files.pathOf(name), ec);
  return ec ? std::string() : std::to_string(size);
}

bool anyRemovedBy(const book::Store& store, dates::PackedDate cutOff) {
  for (int i = 1; i < store.apptCount(); ++i)
    if (removedBy(store, store.entry(i), cutOff)) return true;
  return false;
}

// Every entry the cut-off removes leaves the book; the day screen then
// opens where the last one was. False when the change was refused (said,
// the book as it was).
bool removeThrough(book::Store& store, settings::RunState& run, dates::PackedDate cutOff) {
  std::vector<int> doomed;
  for (int i = 1; i < store.apptCount(); ++i)
    if (removedBy(store, store.entry(i), cutOff)) doomed.push_back(i);
  if (doomed.empty()) return true;
  const book::ApptEntry last = store.entry(doomed.back());
  // One change in the journal; not one to undo, as the archive holds the
  // entries now.
  book::BookChange change(store, "delete old", false);
  for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
    const book::ApptEntry e = store.entry(*it);
    store.deleteAppt(e.provider, e.date, e.startTime, e.clientRecord);
  }
  if (!change.commit()) return false;
  run.setCurrentProvider(last.provider);
  run.setViewDate(last.date);
  return true;
}

}  // namespace

bool removedBy(const book::BookTables& book, const book::ApptEntry& e, dates::PackedDate cutOff) {
  return e.provider >= 1 && e.provider <= book.providerCount() && e.date <= cutOff;
}

bool deleteThrough(const DeleteOldEnv& env, dates::PackedDate cutOff) {
  ui::Toolkit& tk = env.tk;
  book::Store& store = env.store;
  // A Delete old of this run that did not finish goes first, so its
  // archived entries are not archived again. Finished with this cut-off,
  // it was this command: nothing is left to archive.
  if (const auto left = deleteOldIntent(env.files).pending()) {
    const std::string said = finishCutShortDeleteOld(store, env.files, env.run);
    if (said.empty()) return false;
    ui::MessageBox(tk, said, {.wait = 5});
    if (left->get("CUTOFF") == dates::screenDate(cutOff) && !anyRemovedBy(store, cutOff)) return true;
  }

  // The archive rows first; nothing in the book changes until they are on
  // disk. The counter goes over every entry of the book, as the removal
  // walks it.
  std::vector<AppointmentFields> rows;
  {
    HcfaCodes hcfa(env.files, store);
    if (!hcfa.ok()) return false;
    ui::MessageBox(tk, "Processing Appt#      ", {0, 0, -1, false});
    for (int i = 1; i < store.apptCount(); ++i) {
      showCounter(tk, i);
      const book::ApptEntry& e = store.entry(i);
      if (removedBy(store, e, cutOff) && !e.isBlock()) rows.push_back(appointmentFields(store, e, hcfa));
    }
  }
  // Archive and book are two files: should the run end between them, the
  // next start removes from the book what the archive already holds, so a
  // second Delete old never archives it twice.
  const std::string exportType = trimRight(env.config.exportType);
  const std::string archive = archiveNameOf(env.files, exportType, cutOff);
  records::IntentFields fields;
  fields.add("CUTOFF", dates::screenDate(cutOff));
  fields.add("ARCHIVE", archive);
  fields.add("BEFORE", archiveState(env.files, archive));
  records::IntentFile intent = deleteOldIntent(env.files);
  if (const platform::FileResult r = intent.begin(fields); !r) {
    ui::ErrorBox(tk, "Error " + records::NumberText(platform::dosErrorFromErrno(r.error, true)) + " writing " +
                         intent.path().filename().string(), {0, 0, 0, true});
    return false;
  }
  if (!writeArchive(env.files, exportType, cutOff, rows)) {
    intent.done();
    return false;
  }
  // A removal or book save that failed keeps the intent: the next start,
  // or the next Delete old, finishes the removal. A book with nothing
  // removed is not saved again, which would make APPTS.BAK the same book.
  if (removeThrough(store, env.run, cutOff) && store.saveBookIfChanged()) intent.done();
  return true;
}

std::string finishCutShortDeleteOld(book::Store& store, records::RecordFiles& files, settings::RunState& run) {
  records::IntentFile intent = deleteOldIntent(files);
  const auto left = intent.pending();
  if (!left) return {};
  const std::string cutOffText = left->get("CUTOFF");
  const bool archived = left->has("ARCHIVE") &&
                        archiveState(files, left->get("ARCHIVE")) != left->get("BEFORE");
  std::string said;
  if (!archived || !dates::isValidDate(cutOffText)) {
    said = "Delete old thru " + cutOffText + " had not begun: nothing was deleted";
  } else {
    // A refusal or failed save said why; the intent stays for next time.
    if (!removeThrough(store, run, dates::packDate(cutOffText)) || !store.saveBookIfChanged()) return {};
    said = "Delete old thru " + cutOffText + " finished: " + left->get("ARCHIVE") + " holds what it removed";
  }
  intent.done();
  return said;
}

void deleteOldAppointments(const DeleteOldEnv& env) {
  ui::Toolkit& tk = env.tk;
  tk.DrawScreenFrame("RIX / DELETE APPOINTMENTS");
  const auto cutOff = askCutOff(tk, env.run.workingDate);
  if (!cutOff) return;
  deleteThrough(env, *cutOff);
  env.client = clients::CurrentClient{};
}

}  // namespace reports
