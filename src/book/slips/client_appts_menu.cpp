// F10 of the day schedule screen: the client appointments menu — the
// client's appointments on the screen or on a slip, the print-later flag on
// all of them, the no-show flag of the cursor row's appointment.
#include <string>

#include "book/day/day_commands.h"
#include "book/slips/client_appointments.h"
#include "clients/folder_text.h"
#include "ui/boxes.h"
#include "ui/failure/device_checks.h"
#include "ui/popup_menu.h"

namespace book {

namespace {

namespace keys = platform::keys;

enum Choice { OnScreen = 1, PrintSlip, SetPrintLater, ClearPrintLater, FlipNoShow };

SlipEnv slipEnv(DaySession& s) { return SlipEnv{s.env.tk, s.env.store, s.env.config, s.env.run}; }

// The current client's folder; record 0 (none) lists nothing.
ClientRecord currentClient(DaySession& s) {
  ClientRecord client;
  if (s.env.client.record != 0 && !readClientRecord(s.env.files, s.env.client.record, client)) client = {};
  return client;
}

// The client of the cursor row becomes the current client; false (with the
// error tone) when the row holds no appointment of a client.
bool takeRowClient(DaySession& s) {
  const int rowClient = s.cursorRecord().rowClient;
  if (rowClient == 0) {
    s.env.tk.ErrorTone();
    return false;
  }
  return rowClient == s.env.client.record || loadClient(s, rowClient);
}

// The picker, starting from the cursor row's client when it has one (that
// client stays current also when the picker is left with Esc).
bool pickFromRow(DaySession& s) {
  const int rowClient = s.cursorRecord().rowClient;
  if (rowClient != 0 && rowClient != s.env.client.record) loadClient(s, rowClient);
  return pickClient(s, 0, 0);
}

void listOnScreen(DaySession& s) {
  ui::Toolkit& tk = s.env.tk;
  pickFromRow(s);
  const ClientRecord client = currentClient(s);
  tk.ClearScreen();
  tk.PutText("CLIENT:   ", 1, 30, tk.normalAttribute());
  if (client.record != 0)
    tk.PutText(clients::trimRight(client.field(3)) + " " + clients::trimRight(client.field(2)) + " #" + client.field(1), 1, 40,
               tk.normalAttribute());
  tk.ShowCursor(false);
  ui::OutputChannel out = ui::OutputChannel::toScreen(tk);
  if (!listClientAppointments(slipEnv(s), ListingMode::onScreen, client, &out).stopped) tk.PressAnyKey();
}

void printSlip(DaySession& s) {
  ui::Toolkit& tk = s.env.tk;
  if (!pickFromRow(s)) return;
  if (!ui::CheckPrinterReady(tk, s.env.printer, "1").empty()) return;
  const ClientRecord client = currentClient(s);
  if (client.record == 0) return;
  ui::OutputChannel out = ui::OutputChannel::toPrinter(s.env.printer, ui::PrintWidth);
  ui::MessageBox(tk, "Printing...", {.wait = -1, .save = false});
  tk.present();
  listClientAppointments(slipEnv(s), ListingMode::printSlip, client, &out);
  out.formFeed();
  if (!out.close()) ui::reportOutputFailure(tk, out);
}

void markPrintLater(DaySession& s, bool set) {
  if (!takeRowClient(s)) return;
  ui::MessageBox(s.env.tk, set ? " Set P/L Flags " : "Clear P/L Flags", {.row = 17, .column = 59, .wait = 1});
  // Every flag of the client at once: one change to undo.
  BookChange change(s.env.store, set ? "print-later on" : "print-later off");
  listClientAppointments(slipEnv(s), set ? ListingMode::setPrintLater : ListingMode::clearPrintLater,
                         currentClient(s), nullptr);
  change.commit();
}

// The cursor row's entry: within a group at that time, the one of the
// row's client. Blocks are refused.
void flipNoShow(DaySession& s, const LocateResult& at) {
  BookTables& t = s.tables();
  const Minutes time = s.cursorRecord().rowTime;
  if (!at.exactTimeMatch || s.cursorRecord().rowClient == 0 || s.cursorRecord().rowIsBlock) {
    s.env.tk.ErrorTone();
    return;
  }
  if (!takeRowClient(s)) return;
  int pos = at.insertPos;
  const auto atTime = [&](int i) {
    const ApptEntry& e = t.entry(i);
    return i < t.apptCount() && e.provider == s.provider() && e.date == s.viewDate() && e.startTime == time;
  };
  while (atTime(pos) && t.entry(pos).clientRecord != s.env.client.record) ++pos;
  if (!atTime(pos) || t.entry(pos).isBlock()) {
    s.env.tk.ErrorTone();
    return;
  }
  t.flipApptFlags(pos, NoShowFlag);
}

}  // namespace

DayNext clientAppointmentsMenu(DaySession& s) {
  ui::Toolkit& tk = s.env.tk;
  const int choice = ui::PopupMenu(tk, 7, 59,
                                   {"CLIENT APPTS", "On screen", "Print slip", "Set print/later", "Clr print/later",
                                    "Flip No-show"},
                                   {.saveScreen = true})
                         .choice;
  const LocateResult at = s.tables().locateAppt(s.provider(), s.viewDate(), s.cursorRecord().rowTime);
  switch (choice) {
    case OnScreen: listOnScreen(s); break;
    case PrintSlip: printSlip(s); break;
    case SetPrintLater: markPrintLater(s, true); break;
    case ClearPrintLater: markPrintLater(s, false); break;
    case FlipNoShow: flipNoShow(s, at); break;
    default: break;
  }
  tk.LastKey = keys::None;
  return DayNext::RedrawGrid;
}

}  // namespace book
