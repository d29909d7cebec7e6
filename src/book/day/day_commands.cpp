// Function-key commands of the day schedule screen that open screens of
// other parts of the program: the overviews and the find-client box.
#include "book/day/day_commands.h"

#include "book/openings/openings_screen.h"
#include "book/overview/overview_screens.h"
#include "clients/client_picker.h"
#include "clients/folder_record.h"

namespace book {

namespace {

clients::FolderEnv folderEnv(DaySession& s) {
  return clients::FolderEnv{s.env.tk, s.env.files, s.env.form, s.env.run, s.env.client};
}

// The page starts at an opening's time, its provider's and date's entries
// from there on.
DayNext showOpeningAt(DaySession& s, Minutes time) {
  s.draw.rowTime = time;
  s.draw.nextEntry = s.tables().locateAppt(s.provider(), s.viewDate(), time).insertPos;
  return DayNext::ShowTime;
}

}  // namespace

DayNext showOverview(DaySession& s) {
  const std::optional<Minutes> opening =
      overviewAllProviders(OverviewEnv{s.env.tk, s.env.store, s.env.run, s.env.client.record});
  return opening ? showOpeningAt(s, *opening) : DayNext::RedrawGrid;
}

DayNext showOpenings(DaySession& s) {
  const std::optional<Opening> o =
      chooseOpening(OpeningsEnv{s.env.tk, s.tables(), s.viewDate(), 0, s.env.client.record});
  if (!o) return DayNext::KeepGrid;
  s.env.run.setCurrentProvider(o->provider);
  s.setViewDate(o->date);
  return showOpeningAt(s, o->time);
}

bool pickClient(DaySession& s, int row, int column) {
  return clients::FindClientPicker(folderEnv(s), row, column);
}

bool pickClientFromRow(DaySession& s, int row, int column) {
  const clients::CurrentClient kept = s.env.client;
  s.env.client.record = s.cursorRecord().rowClient;
  if (pickClient(s, row, column)) return true;
  s.env.client = kept;
  return false;
}

bool loadClient(DaySession& s, int record) {
  const clients::CurrentClient kept = s.env.client;
  s.env.client.record = record;
  if (clients::LoadClient(folderEnv(s))) return true;
  s.env.client = kept;
  return false;
}

}  // namespace book
