// The day schedule screen's key table and the commands of its own keys
// (paging, providers, days, the date entry); the function keys that open
// other screens call day_commands.h.
#include "book/day/day_keys.h"

#include <algorithm>
#include <array>
#include <string>

#include "book/booking/booking.h"
#include "book/day/day_commands.h"
#include "book/series/series_screen.h"
#include "dates/dates.h"
#include "platform/ascii_text.h"
#include "ui/fields/fields.h"
#include "ui/help_scope.h"

namespace book {

namespace {

namespace keys = platform::keys;

void refreshRange(DaySession& s) { s.range = s.tables().computeDayRange(s.provider(), s.viewDate()); }

// --- keys after which the page stays ---

DayNext pageUp(DaySession& s) {
  s.pageStart = pageUpStart(s.pageStart, s.rowTable[0].rowTime, s.env.config.minIncrement);
  s.draw.rowTime = s.pageStart;
  s.draw.nextEntry = s.range.dayFirst;
  s.afterPgDn = false;
  s.cursorRow = 1;
  return DayNext::RedrawGrid;
}

DayNext pageDown(DaySession& s) {
  s.cursorRow = 1;
  if (dayExhausted(s.range, s.drawEnd)) {
    s.restartPage();  // the day ends on this page
  } else {
    s.draw = s.drawEnd;
    s.afterPgDn = true;
  }
  return DayNext::RedrawGrid;
}

// The client for booking: the picker starts from the cursor row's client;
// Esc puts the one from before back.
DayNext changeClient(DaySession& s) {
  DayNext next = DayNext::RedrawGrid;
  if (pickClientFromRow(s, 10, 56)) {
    drawDayHeader(s);
    next = DayNext::KeepGrid;
  }
  s.restartPage();
  return next;
}

// A command that changed the book: the day's range is taken again and the
// page drawn again from its first row.
template <DayCommand change>
DayNext afterBookChange(DaySession& s) {
  const DayNext next = change(s);
  refreshRange(s);
  s.restartPage();
  return next;
}

DayNext clientAppointments(DaySession& s) {
  const DayNext next = clientAppointmentsMenu(s);
  s.restartPage();
  drawDayFrame(s);
  drawDayHeader(s);
  return next;
}

// --- keys after which the view starts again ---

DayNext stepProvider(DaySession& s, int by) {
  const int to = s.provider() + by;
  if (to < 1 || to > s.tables().providerCount()) {
    s.env.tk.ErrorTone();
    return DayNext::KeepGrid;
  }
  s.env.run.setCurrentProvider(to);
  return DayNext::RedrawGrid;
}
DayNext nextProvider(DaySession& s) { return stepProvider(s, +1); }
DayNext previousProvider(DaySession& s) { return stepProvider(s, -1); }

DayNext stepDay(DaySession& s, std::optional<PackedDate> day) {
  if (!day) {
    s.env.tk.ErrorTone();
    return DayNext::KeepGrid;
  }
  s.setViewDate(*day);
  return DayNext::RedrawGrid;
}
DayNext previousDay(DaySession& s) { return stepDay(s, dates::previousDay(s.viewDate())); }
DayNext nextDay(DaySession& s) { return stepDay(s, dates::nextDay(s.viewDate())); }

DayNext overview(DaySession& s) {
  DayNext next;
  {
    ui::HelpScope help(s.env.tk, "OVERVIEW");
    next = showOverview(s);
  }
  drawDayFrame(s);
  return next;
}

DayNext enterDate(DaySession& s) {
  ui::Toolkit& tk = s.env.tk;
  const std::uint8_t normal = tk.normalAttribute();
  tk.ShowStatusLine("Enter date to view     Esc=exit");
  tk.PutText("Enter New Date", 6, 61, normal);
  tk.SetCursor(7, 64);
  const ui::FieldResult date = ui::EditDateField(tk, dates::screenDate(s.env.run.workingDate), false);
  tk.ShowCursor(false);
  if (date.key == keys::Esc) {
    for (int r = 6; r <= 7; ++r) tk.PutText(std::string(23, ' '), r, 56, normal);
    // The grid stays as it was; its key prompt comes back.
    drawDayPanel(s);
    return DayNext::KeepGrid;
  }
  s.setViewDate(dates::packDate(date.text));
  return DayNext::RedrawGrid;
}

DayNext leave(DaySession&) { return DayNext::Leave; }

// --- undo and redo: the view moves to where the change acted ---

DayNext showUndone(DaySession& s, const UndoResult& r, const char* done) {
  if (!r.done) return DayNext::RedrawGrid;  // the store has said why
  const ApptEntry& e = r.at;
  s.env.run.setCurrentProvider(e.provider);
  s.setViewDate(e.date);
  // The page starts at the entry's time, with the day's entries from there.
  s.draw.rowTime = e.startTime;
  s.draw.nextEntry = s.tables().locateAppt(e.provider, e.date, e.startTime).insertPos;
  const std::string name = e.isBlock() ? "NOT AVAILABLE" : platform::trimRight(unpackName(e.packedName));
  s.message = {std::string(done) + ": " + r.what, name,
               dates::minutesToEntryTime(e.startTime) + " " + dates::screenDate(e.date)};
  return DayNext::ShowTime;
}

DayNext nothingTo(DaySession& s, const char* text) {
  s.env.tk.ErrorTone();
  s.message = {text};
  drawDayPanel(s);
  return DayNext::KeepGrid;
}

DayNext undoChange(DaySession& s) {
  if (!s.env.store.canUndo()) return nothingTo(s, "Nothing to undo");
  return showUndone(s, s.env.store.undo(), "Undone");
}
DayNext redoChange(DaySession& s) {
  if (!s.env.store.canRedo()) return nothingTo(s, "Nothing to redo");
  return showUndone(s, s.env.store.redo(), "Redone");
}

// One row per key the screen acts on; Up and Down only move the cursor and
// are the key loop's own. The rows with a panel label are listed under
// "ACTIVE FUNCTION KEYS" in this order, one per row from row 11. To add a
// command: write it as DayNext name(DaySession&) (day_commands.h for
// commands that open a screen of their own), and put it in its key's row,
// or add a row {key, label or "", keeps the page, command}. Keep the page
// for commands that change the book or the client (the page is redrawn
// where it was); start the view again for those that change the day or
// the provider.
constexpr std::array<DayKey, 24> DayKeys{{
    {keys::F2, "F2 Overview", false, overview},
    {keys::F3, "F3 Chg date", false, enterDate},
    {keys::F4, "F4 Chg client", true, changeClient},
    {keys::F5, "F5 Find appt ", false, findNextAppt},
    {keys::F6, "F6 Make NA", true, afterBookChange<makeNotAvailable>},
    {keys::F7, "F7 Make appt", true, afterBookChange<makeAppointment>},
    {keys::F8, "F8 Del appt", true, afterBookChange<deleteEntry>},
    {keys::F9, "F9 Services", false, showServiceList},
    {keys::F10, "F10 Special", true, clientAppointments},
    {keys::PgUp, "", true, pageUp},
    {keys::PgDn, "", true, pageDown},
    {keys::Right, "", false, nextProvider},
    {keys::Left, "", false, previousProvider},
    {keys::Home, "", false, previousDay},
    {keys::End, "", false, nextDay},
    {keys::Esc, "", false, leave},
    // Beyond the panel's keys (F1 help lists them).
    {keys::CtrlR, "", true, afterBookChange<makeSeries>},
    {keys::AltR, "", true, afterBookChange<makeSeries>},
    {keys::CtrlO, "", false, showOpenings},
    {keys::AltO, "", false, showOpenings},
    {keys::CtrlZ, "", false, undoChange},
    {keys::AltZ, "", false, undoChange},
    {keys::CtrlY, "", false, redoChange},
    {keys::AltY, "", false, redoChange},
}};

}  // namespace

std::span<const DayKey> dayKeyTable() { return DayKeys; }

const DayKey* findDayKey(platform::Key key) {
  const auto row = std::find_if(DayKeys.begin(), DayKeys.end(), [key](const DayKey& k) { return k.key == key; });
  return row == DayKeys.end() ? nullptr : &*row;
}

}  // namespace book
