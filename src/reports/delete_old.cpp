#include "reports/delete_old.h"

#include <string>

#include "dbase/status.h"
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

std::string trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace

bool removedBy(const book::BookTables& book, const book::ApptEntry& e, dates::PackedDate cutOff) {
  return e.provider >= 1 && e.provider <= book.providerCount() && e.date <= cutOff;
}

bool deleteThrough(const DeleteOldEnv& env, dates::PackedDate cutOff) {
  ui::Toolkit& tk = env.tk;
  book::Store& store = env.store;

  // The archive rows first; nothing in the book changes until they are on
  // disk. The counter goes over every entry of the book, as the removal
  // walks it.
  std::vector<int> doomed;
  std::vector<AppointmentFields> rows;
  {
    HcfaCodes hcfa(env.files, store);
    if (!hcfa.ok()) return false;
    ui::MessageBox(tk, "Processing Appt#      ", {0, 0, -1, false});
    for (int i = 1; i < store.apptCount(); ++i) {
      showCounter(tk, i);
      const book::ApptEntry& e = store.entry(i);
      if (!removedBy(store, e, cutOff)) continue;
      doomed.push_back(i);
      if (!e.isBlock()) rows.push_back(appointmentFields(store, e, hcfa));
    }
  }
  if (!writeArchive(env.files, trimmed(env.config.exportType), cutOff, rows)) return false;

  if (!doomed.empty()) {
    const book::ApptEntry last = store.entry(doomed.back());
    // One change in the journal; not one to undo, as the archive holds the
    // entries now.
    book::BookChange change(store, "delete old", false);
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
      const book::ApptEntry e = store.entry(*it);
      store.deleteAppt(e.provider, e.date, e.startTime, e.clientRecord);
    }
    change.commit();
    env.run.currentProvider = last.provider;
    env.run.viewDate = last.date;
  }
  store.saveBook();
  return true;
}

void deleteOldAppointments(const DeleteOldEnv& env) {
  ui::Toolkit& tk = env.tk;
  tk.DrawScreenFrame("RIX / DELETE APPOINTMENTS");
  const auto cutOff = askCutOff(tk, dates::packDate(env.run.todayText));
  if (!cutOff) return;
  deleteThrough(env, *cutOff);
  env.client = clients::CurrentClient{};
}

}  // namespace reports
