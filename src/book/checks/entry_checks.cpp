/*
 * Decides whether a command may start, naming only the first empty table in the order providers,
 * calendars, services. The sample-day reminder never refuses.
 */
#include "book/checks/entry_checks.h"

#include "ui/boxes.h"

namespace book {

bool appointmentChecksPass(ui::Toolkit& tk, const BookTables& tables, const settings::RunState& run) {
  const char* missing = nullptr;
  if (tables.providerCount() == 0)
    missing = "YOU MUST ENTER PROVIDERS IN MAINTENANCE FIRST!";
  else if (tables.calendarCount() == 0)
    missing = "YOU MUST MAKE CALENDARS IN MAINTENANCE FIRST!";
  else if (tables.serviceCount() == 0)
    missing = "YOU HAVE NO SERVICES ON FILE - USE MAINTENANCE!";
  if (missing) {
    ui::ErrorBox(tk, missing);
    return false;
  }
  // The message spells the date out, so it must change with SampleDay (4096 + 256 + 8 = 4360,
  // 08/08/88).
  if (run.sampleMode && run.viewDate() != SampleDay) {
    tk.Bell();
    ui::MessageBox(tk, "For Sample appts use date 08/08/88", {.wait = 3});
  }
  return true;
}

}  // namespace book
