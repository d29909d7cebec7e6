// The maintenance bar: its columns, the provider check before the calendar
// items, Index records without providers, and the two ways out.
#include <gtest/gtest.h>

#include "maintenance/maint_menu.h"
#include "screens/maintenance/maint_fixture.h"

namespace {

using maintenance::MaintenanceExit;

struct MaintMenu : rixtest::MaintOffice {
  MaintenanceExit run() { return maintenance::RunMaintenanceMenu(env); }
};

TEST_F(MaintMenu, BarAndExitToDos) {
  tk.MenuNumber = 4;  // the main menu's Special
  client.record = 7;
  term.type("ee");
  EXPECT_EQ(run(), MaintenanceExit::ExitToDos);
  EXPECT_EQ(rowText(1), "RIX / MAINTENANCE");
  EXPECT_EQ(tk.textAt(2, 3, 8), "Calendar");
  EXPECT_EQ(tk.textAt(2, 15, 8), "Provider");
  EXPECT_EQ(tk.textAt(2, 27, 8), "Services");
  EXPECT_EQ(tk.textAt(2, 39, 4), "Exit");
  EXPECT_EQ(tk.MenuNumber, 4);
  EXPECT_EQ(client.record, 0);
}

TEST_F(MaintMenu, CalendarItemsNeedAProviderButIndexRecordsDoesNot) {
  term.type("cv");  // View-edit-delete with no provider: the menu is left
  boxTimesOut(2);
  EXPECT_EQ(run(), MaintenanceExit::MainMenu);
  EXPECT_TRUE(term.seen("You must fill in Provider work schedules first"));
  EXPECT_FALSE(term.seen("has occurred")) << "no record-file error";

  term.forgetSeen();
  addRecords("CALENDAR", {calendar("AA", "9403")});
  std::filesystem::remove(office / "CALENDAR.NDX");
  term.type("ci");  // Index records: rebuilt without providers
  term.type("em");
  EXPECT_EQ(run(), MaintenanceExit::MainMenu);
  EXPECT_FALSE(term.seen("You must fill in Provider work schedules first"));
  EXPECT_TRUE(term.seen("Re-indexing:"));
  EXPECT_EQ(indexEntries("CALENDAR"), (std::vector<std::pair<std::string, double>>{{"AA  9403 ", 1}}));
  for (const records::RecordFile* f : {&files.providers, &files.services, &files.calendars}) EXPECT_FALSE(f->isOpen());
}

TEST_F(MaintMenu, ItemsCloseTheirFiles) {
  addRecords("PROVIDER", {provider("AA", "First")});
  term.type("pv");  // Provider / View-edit, then Esc
  term.press(platform::keys::Esc);
  term.type("em");
  EXPECT_EQ(run(), MaintenanceExit::MainMenu);
  EXPECT_TRUE(term.seen("MAINTENANCE / VIEW-EDIT / PROVIDER.DBF"));
  EXPECT_FALSE(files.providers.isOpen());
}

}  // namespace
