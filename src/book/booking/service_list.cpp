// F9: every service code with its description, over the whole screen.
#include <string>

#include "book/booking/booking.h"
#include "book/booking/booking_rules.h"
#include "ui/help_scope.h"

namespace book {

namespace {

// Places count from the page's first row: on page 0, row 26 has k = 25 and stands at row 2, column
// 21.
void drawServicePage(ui::Toolkit& tk, const BookTables& tables, int page) {
  const int count = tables.serviceCount();
  tk.ClearScreen();
  const ServicePage shown = servicePage(count, page);
  for (int row = shown.first; row <= shown.last; ++row) {
    const ServiceRow& service = tables.ServiceTable[static_cast<std::size_t>(row)];
    const ScreenPlace at = serviceListPlace(row - shown.first);
    tk.PutText(service.code + " " + service.description, at.row, at.column, tk.normalAttribute());
  }
  tk.ShowStatusLine(count <= ServicesPerPage ? "SERVICE CODES   Esc=continue"
                                             : "PgUp or PgDn=view more services   Esc=return");
}

}  // namespace

// Borrows the whole screen: cursor, contents and colours are kept first and put back after Esc,
// the only key that leaves the loop. A new way out must pass the same restoring lines.
void showServiceList(ui::Toolkit& tk, const BookTables& tables, bool fromField) {
  ui::HelpScope help(tk, "SERVLIST");
  const platform::CursorState cursor = tk.cursor();
  ui::ScreenBuffer saved;
  tk.SaveScreen(saved);
  const ui::ColourPair normal = tk.NormalColours;
  tk.NormalColours = ui::ColourPair{0, 7};
  int page = 0;
  drawServicePage(tk, tables, page);
  for (;;) {
    const platform::Key key = tk.ReadKey();
    if (key == platform::keys::Esc) break;
    if (key == platform::keys::PgDn) {
      // Pages count from 0, so with 200 services (3 pages) page 2 is the last and PgDn there only
      // sounds the tone.
      if (page + 1 < servicePageCount(tables.serviceCount())) {
        drawServicePage(tk, tables, ++page);
      } else {
        tk.ErrorTone();
      }
    } else if (key == platform::keys::PgUp) {
      // Back to the first page, whichever page is shown.
      if (page > 0) {
        page = 0;
        drawServicePage(tk, tables, page);
      } else {
        tk.ErrorTone();
      }
    }
  }
  tk.RestoreScreen(saved);
  tk.NormalColours = normal;
  tk.SetCursor(cursor.row, cursor.column);
  // A field that opened the list goes on with its input and needs the cursor visible; the day
  // screen passes false.
  tk.ShowCursor(fromField);
}

DayNext showServiceList(DaySession& s) {
  showServiceList(s.env.tk, s.tables(), false);
  // The list has already put the screen back, so nothing needs drawing.
  return DayNext::KeepGrid;
}

}  // namespace book
