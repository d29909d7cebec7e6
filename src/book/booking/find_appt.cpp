// F5: the current client's next appointment anywhere in the book, in table
// order, continuing after the one found last.
#include "book/booking/booking.h"
#include "book/booking/booking_rules.h"
#include "book/day/day_commands.h"
#include "ui/boxes.h"

namespace book {

DayNext findNextAppt(DaySession& s) {
  ui::Toolkit& tk = s.env.tk;
  if (s.env.client.record == 0) {
    tk.ErrorTone();
    // Nothing picked: nothing else happens, the page stays as it is.
    if (!pickClientFromRow(s, 10, 59)) return DayNext::KeepGrid;
    drawDayHeader(s);
  }
  settings::RunState& run = s.env.run;
  const int found = findNextEntry(s.tables(), FindPlace{run.findPos, run.lastFindClient}, s.env.client.record);
  if (found == 0) {
    ui::MessageBox(tk, "No More Found", {.wait = 2});
    return DayNext::KeepGrid;
  }
  const ApptEntry& e = s.tables().entry(found);
  s.draw.nextEntry = found;
  run.setViewDate(e.date);
  run.setCurrentProvider(e.provider);
  return DayNext::ShowFoundEntry;
}

}  // namespace book
