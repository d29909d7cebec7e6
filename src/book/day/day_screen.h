#pragma once
// The day schedule screen: one provider's day as up to 17 time rows, with
// the keys that move between providers, days and times and call the
// booking, overview, find and client functions.
#include <string>
#include <vector>

#include "settings/config_settings.h"
#include "settings/run_state.h"
#include "book/day/day_page.h"
#include "clients/current_client.h"
#include "book/store/store.h"
#include "platform/printer.h"
#include "records/record_files.h"
#include "ui/forms/form_table.h"
#include "ui/toolkit.h"

namespace book {

// What the screen works with; all of it belongs to the program.
struct DayScreenEnv {
  ui::Toolkit& tk;
  Store& store;
  records::RecordFiles& files;     // the client file stays open; commands read it
  settings::RunState& run;              // currentProvider, viewDate, workingDate, titleLabel
  const settings::ConfigSettings& config;
  clients::CurrentClient& client;
  platform::Printer& printer;      // the client's appointment slip (F10)
  ui::FormTable& form;             // the client form the find-client box loads
};

// The screen's state while it is open. The commands of its keys
// (day_keys.h, day_commands.h) read and change it.
struct DaySession {
  explicit DaySession(const DayScreenEnv& e) : env(e) {}

  DayScreenEnv env;
  int cursorRow = 1;        // 1 .. 17
  DayRange range;           // the day's entries of the provider
  WorkHours hours;
  DrawState draw;           // nextEntry, rowTime, prevApptTime of the next drawing
  DrawState drawEnd;        // where the last drawing stopped (PgDn goes on from there)
  Minutes pageStart = 0;    // first row time of the day's first page
  bool afterPgDn = false;   // the coming drawing continues the previous page
  RowTable rowTable{};
  int drawnRows = 1;        // rows of the page on view
  int pageFirstEntry = 1;   // nextEntry when the page on view began
  // Lines for the message rows 6 .. 8 right of the grid, shown by the
  // drawings of the key panel until the next key.
  std::vector<std::string> message;

  BookTables& tables() { return env.store; }
  int provider() const { return env.run.currentProvider(); }
  PackedDate viewDate() const { return env.run.viewDate(); }
  void setViewDate(PackedDate d) { env.run.setViewDate(d); }
  const RowRecord& cursorRecord() const { return rowTable[static_cast<std::size_t>(cursorRow - 1)]; }
  // The page on view is drawn again from its first row at the next redraw.
  void restartPage();
};

// What the key loop does after a key's command has run.
enum class DayNext {
  RedrawGrid,      // the grid and the key panel are drawn again before the next key
  KeepGrid,        // the screen stays as the command left it
  ShowFoundEntry,  // the view starts again with entry draw.nextEntry on its first row
  ShowTime,        // the view starts again at draw.rowTime, from entry draw.nextEntry
  Leave,           // the screen closes
};

// Entered from the main menu once providers, calendars and services exist;
// returns on Esc after saving a changed book.
void openDaySchedule(const DayScreenEnv& env);

// --- drawing (day_draw.cpp) ---
// The frame, row 5 and column 55.
void drawDayFrame(DaySession& s);
// Header rows 2 .. 4: the provider, the client, the day.
void drawDayHeader(DaySession& s);
// The time rows from s.draw, filling RowTable, then the cursor.
void drawDayGrid(DaySession& s);
// The key panel, the "Appts:" line and the status line.
void drawDayPanel(DaySession& s);
void drawDayCursor(DaySession& s, bool visible);

}  // namespace book
