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
    ui::ErrorBox(tk, 0, 0, missing, 0, true);
    return false;
  }
  if (run.sampleMode && run.viewDate != SampleDay) {
    tk.Bell();
    ui::MessageBox(tk, 0, 0, "For Sample appts use date 08/08/88", 3, true);
  }
  return true;
}

}  // namespace book
