// F8: the appointment or block on the cursor row deleted, after a question.
#include "book/booking/booking.h"
#include "book/booking/panel.h"
#include "ui/boxes.h"
#include "ui/help_scope.h"
#include "ui/popup_menu.h"

namespace book {

DayNext deleteEntry(DaySession& s) {
  ui::Toolkit& tk = s.env.tk;
  ui::HelpScope help(tk, "DELAPPT");
  if (ui::AskYesNo(tk, 6, 61, " Delete? ", true, true) != ui::Answer::Yes) {
    return DayNext::KeepGrid;
  }
  const RowRecord row = s.cursorRecord();
  if (row.rowClient == 0 && !row.rowIsBlock) {
    tk.ErrorTone();
    return DayNext::KeepGrid;
  }
  showWorking(tk);
  // Among several entries at that time the row's client's first one goes
  // (the newest); a block's client is 0.
  s.tables().deleteAppt(s.provider(), s.viewDate(), row.rowTime, row.rowClient);
  // The notice would otherwise stay over the key panel.
  clearPanel(tk);
  return DayNext::RedrawGrid;
}

}  // namespace book
