// F6: the provider not available for some minutes from the cursor row's
// time, booked as a block.
#include <string>

#include "book/booking/booking.h"
#include "book/booking/booking_rules.h"
#include "book/booking/panel.h"
#include "ui/boxes.h"
#include "ui/fields/fields.h"

namespace book {

namespace {

namespace keys = platform::keys;

}  // namespace

DayNext makeNotAvailable(DaySession& s) {
  ui::Toolkit& tk = s.env.tk;
  if (s.cursorRecord().rowClient != 0) {
    tk.Tone(1000, 1);
    return DayNext::KeepGrid;
  }
  if (s.tables().apptsFull()) {
    tk.ErrorTone();
    ui::MessageBox(tk, "Appts full", {.row = 10, .column = 58});
    clearPanel(tk);
    return DayNext::RedrawGrid;
  }
  ui::ScreenBuffer saved;
  tk.SaveScreen(saved);
  tk.ShowStatusLine("Enter length of time in minutes that " + trimRight(s.env.config.providerTitle) +
                    " is not available; or Esc");
  const Minutes time = s.cursorRecord().rowTime;
  for (;;) {
    tk.PutText("Enter minutes N/A", 6, 59, tk.normalAttribute());
    tk.SetCursor(7, 65);
    const std::string text = ui::EditNumberField(tk, 0, 3, "", false);
    if (tk.LastKey == keys::Esc) {
      tk.RestoreScreen(saved);
      tk.LastKey = keys::None;
      return DayNext::KeepGrid;
    }
    const int minutes = numberValue(text);
    bool accepted = false;
    if (lengthInRange(minutes)) {
      // A block at the time of an entry always reaches into it.
      if (overlapsNextEntry(s.tables(), s.provider(), s.viewDate(), time, minutes)) {
        tk.Tone(1000, 1);
        flashNotice(tk, " APPT TIME OVERLAP ", 8, 59, PromptAttribute, 2 * OneSecond, 19);
      } else {
        accepted = true;
      }
    } else {
      tk.ErrorTone();
      flashNotice(tk, "*INVALID*", 9, 62, InvalidAttribute, OneSecond, 16);
    }
    if (accepted && tk.LastKey == keys::Enter) {
      ui::MessageBox(tk, "Working...", {.row = 17, .column = 61, .wait = -1, .save = false});
      s.tables().addAppt(makeBlock(s.provider(), s.viewDate(), time, minutes));
      tk.RestoreScreen(saved);
      return DayNext::RedrawGrid;
    }
  }
}

}  // namespace book
