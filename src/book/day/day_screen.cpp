// The day schedule screen's entry, view start and key loop.
#include "book/day/day_screen.h"

#include <string>

#include "book/day/day_keys.h"

namespace book {

namespace {

namespace keys = platform::keys;
using platform::Key;

void startView(DaySession& s, DayNext after) {
  const ViewStart v = computeViewStart(s.tables(), s.provider(), s.viewDate(), s.env.config.normalStart, s.hours);
  s.range = v.range;
  s.pageStart = v.rowTime;
  if (after == DayNext::ShowFoundEntry) {
    s.draw.rowTime = s.tables().entry(s.draw.nextEntry).startTime;
  } else if (after == DayNext::ShowTime) {
    // The command set where the page starts.
  } else {
    s.draw.rowTime = v.rowTime;
    s.draw.nextEntry = s.range.dayFirst;
  }
  s.afterPgDn = false;
  drawDayHeader(s);
}

void moveCursor(DaySession& s, int by) {
  const int to = s.cursorRow + by;
  if (to < 1 || to > s.drawnRows) {
    s.env.tk.ErrorTone();
    return;
  }
  drawDayCursor(s, false);
  s.cursorRow = to;
  drawDayCursor(s, true);
}

void runDayScreen(DaySession& s) {
  ui::Toolkit& tk = s.env.tk;
  // A provider number kept from before a reload with fewer providers.
  if (s.provider() < 1 || s.provider() > s.tables().providerCount()) s.env.run.setCurrentProvider(1);
  s.cursorRow = 1;
  s.draw = DrawState{1, 0, NoPreviousAppt};
  s.hours = s.tables().computeWorkHours(s.provider(), s.viewDate());
  drawDayFrame(s);
  bool redraw = true;
  DayNext next = DayNext::RedrawGrid;
  for (;;) {
    startView(s, next);
    for (;;) {
      if (redraw) {
        drawDayGrid(s);
        drawDayPanel(s);
      }
      Key key = tk.ReadKey(keys::UndoKeys);
      s.env.store.armIdleSave();
      s.message.clear();
      while (key == keys::Up || key == keys::Down) {
        moveCursor(s, key == keys::Up ? -1 : 1);
        key = tk.ReadKey(keys::UndoKeys);
        s.env.store.armIdleSave();
      }
      const DayKey* row = findDayKey(key);
      next = row ? row->command(s) : DayNext::KeepGrid;
      if (next == DayNext::Leave) return;
      redraw = next != DayNext::KeepGrid;
      if (!row || !row->keepsPage) break;
      s.draw.prevApptTime = NoPreviousAppt;
    }
    // A new day or provider: its working hours, drawn from the top. A find
    // starts the page at the entry it found.
    if (redraw) {
      s.hours = s.tables().computeWorkHours(s.provider(), s.viewDate());
      s.draw.prevApptTime = NoPreviousAppt;
      s.cursorRow = 1;
    }
  }
}

}  // namespace

void openDaySchedule(const DayScreenEnv& env) {
  // A book left unsaved by a failed save stays marked changed, so leaving
  // this screen tries the save again.
  DaySession s(env);
  env.store.armIdleSave();
  runDayScreen(s);
  env.store.saveBookIfChanged();
  env.store.stopIdleSave();
}

}  // namespace book
