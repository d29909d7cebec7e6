// The day schedule screen's entry, view start and key loop.
#include "book/day/day_screen.h"

#include <string>

#include "dates/dates.h"
#include "book/day/day_commands.h"
#include "ui/fields/fields.h"

namespace book {

namespace {

namespace keys = platform::keys;
using platform::Key;

// Keys that keep the page (the view does not start again after them).
bool keepsPage(Key k) {
  return k == keys::PgUp || k == keys::PgDn || k == keys::F4 || k == keys::F6 || k == keys::F7 ||
         k == keys::F8 || k == keys::F10;
}

void startView(DaySession& s, bool afterFind) {
  const ViewStart v = computeViewStart(s.tables(), s.provider(), s.viewDate(), s.env.config.normalStart, s.hours);
  s.range = v.range;
  s.pageStart = v.rowTime;
  if (afterFind) {
    s.draw.rowTime = s.tables().entry(s.draw.nextEntry).startTime;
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

void refreshRange(DaySession& s) { s.range = s.tables().computeDayRange(s.provider(), s.viewDate()); }

void actOnPageKey(DaySession& s, Key key) {
  ui::Toolkit& tk = s.env.tk;
  if (key == keys::PgUp) {
    s.pageStart = pageUpStart(s.pageStart, s.rowTable[0].rowTime, s.env.config.minIncrement);
    s.draw.rowTime = s.pageStart;
    s.draw.nextEntry = s.range.dayFirst;
    s.afterPgDn = false;
    s.cursorRow = 1;
  } else if (key == keys::PgDn) {
    s.cursorRow = 1;
    if (dayExhausted(s.range, s.drawEnd)) {
      s.restartPage();  // the day ends on this page
    } else {
      s.draw = s.drawEnd;
      s.afterPgDn = true;
    }
  } else if (key == keys::F4) {
    const clients::CurrentClient kept = s.env.client;
    s.env.client.record = s.cursorRecord().rowClient;
    if (pickClient(s, 10, 56)) {
      drawDayHeader(s);
      s.redrawGrid = false;
    } else {
      s.env.client = kept;
    }
    s.restartPage();
    tk.LastKey = keys::None;
  } else if (key == keys::F10) {
    clientAppointmentsMenu(s);
    tk.LastKey = keys::None;
    s.restartPage();
    drawDayFrame(s);
    drawDayHeader(s);
  } else {
    if (key == keys::F6) makeNotAvailable(s);
    if (key == keys::F7) makeAppointment(s);
    if (key == keys::F8) deleteAppointment(s);
    refreshRange(s);
    s.restartPage();
  }
}

void enterDate(DaySession& s) {
  ui::Toolkit& tk = s.env.tk;
  const std::uint8_t normal = tk.normalAttribute();
  tk.ShowStatusLine("Enter date to view     Esc=exit");
  tk.PutText("Enter New Date", 6, 61, normal);
  tk.SetCursor(7, 64);
  const std::string text = ui::EditDateField(tk, s.env.run.todayText, false);
  tk.ShowCursor(false);
  if (tk.LastKey == keys::Esc) {
    for (int r = 6; r <= 7; ++r) tk.PutText(std::string(23, ' '), r, 56, normal);
    tk.LastKey = keys::None;
    s.redrawGrid = false;
    // The grid stays as it was; its key prompt comes back.
    drawDayPanel(s);
    return;
  }
  s.setViewDate(dates::packDate(text));
}

// Acts on a key after which the view starts again; false on Esc.
bool actOnViewKey(DaySession& s, Key key) {
  ui::Toolkit& tk = s.env.tk;
  if (key == keys::Esc) return false;
  if (key == keys::Right || key == keys::Left) {
    const int to = s.provider() + (key == keys::Right ? 1 : -1);
    if (to < 1 || to > s.tables().providerCount()) {
      tk.ErrorTone();
      s.redrawGrid = false;
    } else {
      s.env.run.currentProvider = to;
    }
  } else if (key == keys::Home || key == keys::End) {
    const auto day = key == keys::End ? dates::nextDay(s.viewDate()) : dates::previousDay(s.viewDate());
    if (!day) {
      tk.ErrorTone();
      s.redrawGrid = false;
    } else {
      s.setViewDate(*day);
    }
  } else if (key == keys::F2) {
    const std::string topic = tk.HelpTopic;
    tk.HelpTopic = "OVERVIEW";
    showOverview(s);
    tk.HelpTopic = topic;
    tk.LastKey = keys::None;
    drawDayFrame(s);
  } else if (key == keys::F3) {
    enterDate(s);
  } else if (key == keys::F5) {
    findNextAppt(s);
  } else if (key == keys::F9) {
    showServiceList(s);
  } else {
    s.redrawGrid = false;
  }
  if (s.redrawGrid) {
    s.hours = s.tables().computeWorkHours(s.provider(), s.viewDate());
    s.draw.prevApptTime = NoPreviousAppt;
    s.cursorRow = 1;
  }
  return true;
}

void runDayScreen(DaySession& s) {
  ui::Toolkit& tk = s.env.tk;
  // A provider number kept from before a reload with fewer providers.
  if (s.provider() < 1 || s.provider() > s.tables().providerCount()) s.env.run.currentProvider = 1;
  s.cursorRow = 1;
  s.redrawGrid = true;
  s.draw = DrawState{1, 0, NoPreviousAppt};
  s.hours = s.tables().computeWorkHours(s.provider(), s.viewDate());
  drawDayFrame(s);
  bool afterFind = false;
  for (;;) {
    startView(s, afterFind);
    Key key;
    for (;;) {
      if (s.redrawGrid) {
        drawDayGrid(s);
        drawDayPanel(s);
      }
      key = tk.ReadKey();
      s.env.store.armIdleSave();
      while (key == keys::Up || key == keys::Down) {
        moveCursor(s, key == keys::Up ? -1 : 1);
        key = tk.ReadKey();
        s.env.store.armIdleSave();
      }
      s.redrawGrid = true;
      if (!keepsPage(key)) break;
      actOnPageKey(s, key);
      s.draw.prevApptTime = NoPreviousAppt;
    }
    if (!actOnViewKey(s, key)) return;
    afterFind = key == keys::F5;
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
  env.files.RecordFileStatus = 0;
}

}  // namespace book
