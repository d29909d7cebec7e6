// F6: the provider not available for some minutes from the cursor row's
// time, booked as a block.
#include <string>

#include "book/booking/booking.h"
#include "book/booking/booking_rules.h"
#include "book/booking/panel.h"
#include "ui/boxes.h"
#include "ui/fields/fields.h"
#include "ui/help_scope.h"

namespace book {

namespace {

namespace keys = platform::keys;

}  // namespace

// Asks again until a length is accepted with Enter or Esc gives up. A client's row is refused at
// once. A row that is already a block has client 0 and gets as far as the question, but each
// length then meets the overlap test.
DayNext makeNotAvailable(DaySession& s) {
  ui::Toolkit& tk = s.env.tk;
  if (s.cursorRecord().rowClient != 0) {
    tk.Tone(1000, 1);
    return DayNext::KeepGrid;
  }
  if (refusedAsFull(tk, s.tables())) return DayNext::RedrawGrid;
  ui::HelpScope help(tk, "NOTAVAIL");
  // Saved before the status line and the prompt are written, so both ways out of the loop bring
  // back what stood there.
  ui::ScreenBuffer saved;
  tk.SaveScreen(saved);
  tk.ShowStatusLine("Enter length of time in minutes that " + trimRight(s.env.config.shownProviderTitle()) +
                    " is not available; or Esc");
  const Minutes time = s.cursorRecord().rowTime;
  for (;;) {
    tk.PutText("Enter minutes N/A", 6, 59, tk.normalAttribute());
    tk.SetCursor(7, 65);
    const ui::FieldResult field = ui::EditNumberField(tk, 0, 3, "", false);
    if (field.key == keys::Esc) {
      tk.RestoreScreen(saved);
      return DayNext::KeepGrid;
    }
    // An empty field reads as 0, which lengthInRange refuses like 256.
    const int minutes = numberValue(field.text);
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
    // Any other key that ends the field has its value checked too, but books nothing and the
    // question comes again.
    if (accepted && field.key == keys::Enter) {
      showWorking(tk);
      s.tables().addAppt(makeBlock(s.provider(), s.viewDate(), time, minutes));
      tk.RestoreScreen(saved);
      // The restored screen still shows the day without the block, so the grid has to be drawn
      // again.
      return DayNext::RedrawGrid;
    }
  }
}

}  // namespace book
