// Function-key commands of the day schedule screen that open screens of
// other parts of the program: the overviews and the find-client box.
#include "book/day/day_commands.h"

#include "book/overview/overview_screens.h"
#include "clients/client_picker.h"
#include "clients/folder_record.h"

namespace book {

namespace {

clients::FolderEnv folderEnv(DaySession& s) {
  return clients::FolderEnv{s.env.tk, s.env.files, s.env.form, s.env.run, s.env.client};
}

}  // namespace

DayNext showOverview(DaySession& s) {
  overviewAllProviders(OverviewEnv{s.env.tk, s.env.store, s.env.run});
  return DayNext::RedrawGrid;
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
