/*
 * Shows the main menu bar and carries out the chosen entry until something sets exitRequested in
 * the shared run state. The toolkit holds the choice as a menu number and an entry number: the
 * loop picks a handler by the first and the handler acts on the second. The day schedule, the
 * configuration editor, the lock and the exits do real work here; the other entries end in a "not
 * installed" notice.
 */
#include "app/run/main_menu.h"

#include "app/config/config_editor.h"
#include "app/run/program.h"
#include "book/checks/entry_checks.h"
#include "book/day/day_screen.h"
#include "ui/boxes.h"
#include "ui/failure/device_checks.h"
#include "ui/not_installed.h"

namespace app {
namespace {

// The values are the row numbers filled in mainMenuTable, so a menu moved there must move here
// too.
enum Menu { Folder = 1, Appts, Print, Special, Quit };

void folderCommand(Program& p, int entry) {
  p.files.RecordFileStatus = 0;
  static constexpr const char* names[] = {"", "View/edit", "New Folder", "Re-index", "List clients"};
  ui::commandNotInstalled(p.tk, names[entry]);
}

void apptsCommand(Program& p, int entry) {
  // The checks come before the entry is looked at, so a failure stops all of this menu's entries
  // alike.
  if (!book::appointmentChecksPass(p.tk, p.store, p.state)) return;
  if (entry == 1) {
    book::openDaySchedule({p.tk, p.store, p.files, p.state, p.config, p.client});
    return;
  }
  static constexpr const char* names[] = {"", "Schedule", "Delete old", "Export"};
  ui::commandNotInstalled(p.tk, names[entry]);
}

void printCommand(Program& p, int entry) {
  if (!book::appointmentChecksPass(p.tk, p.store, p.state)) return;
  static constexpr const char* names[] = {"", "Client appt slip", "Flagged appt slips",
                                          "One provider schedule", "All providers schedules"};
  ui::commandNotInstalled(p.tk, names[entry]);
}

void specialCommand(Program& p, int entry) {
  switch (entry) {
    case 1:
      // A saved configuration may change the book's capacity: reload the tables.
      if (editConfiguration(p.tk, p.form, p.officeDir, p.state, p.config)) {
        p.store.releaseTables();
        // The old tables are already gone here, so a failed load ends the run instead of going
        // back to the menu.
        if (p.store.loadTables(p.files, p.config.maxAppts) != 0) p.state.exitRequested = true;
      }
      return;
    case 5:
      if (!ui::CheckPrinterReady(p.tk, p.printer, "1").empty()) return;
      ui::commandNotInstalled(p.tk, "Address alignment");
      return;
    default: {
      // Indexed by entry number, with "" filling the unused 0; keep the order equal to row 4 of
      // mainMenuTable.
      static constexpr const char* names[] = {"", "Configuration", "Maintenance", "Update last/next",
                                              "Info/what's new", "Address alignment", "Load new release",
                                              "Time Analysis"};
      ui::commandNotInstalled(p.tk, names[entry]);
    }
  }
}

void quitCommand(Program& p, int entry) {
  switch (entry) {
    case 1:
      p.state.exitRequested = true;
      ui::commandNotInstalled(p.tk, "Backup");
      break;
    case 2:
      p.state.exitRequested = true;
      break;
    case 3:
      // A false result ends the run just as "Exit no backup" does.
      if (!lockScreen(p)) p.state.exitRequested = true;
      break;
  }
}

}  // namespace

MenuTable mainMenuTable(bool timeAnalysisPresent) {
  MenuTable table(7);
  table[1] = {"Folder", "View/edit", "New Folder", "Re-index", "List clients"};
  table[2] = {"Appts", "Schedule", "Delete old", "Export"};
  table[3] = {"Print", "Client appt slip", "Flagged appt slips", "One provider schedule",
              "All providers schedules"};
  // Time Analysis stands last, so blanking its label leaves the numbers of entries 1 to 6
  // unchanged.
  table[4] = {"Special", "Configuration", "Maintenance", "Update last/next", "Info/what's new",
              "Address alignment", "Load new release", timeAnalysisPresent ? "Time Analysis" : ""};
  table[5] = {"Quit", "Backup and exit", "Exit no backup", "Lock"};
  return table;
}

// True means the run may go on, which includes having no password to ask for.
bool lockScreen(Program& p) {
  if (!p.passwordConfigured()) {
    ui::MessageBox(p.tk, 0, 0, "No password in Config", 2, true);
    return true;
  }
  return p.passwordAccepted();
}

void mainMenuLoop(Program& p) {
  while (!p.state.exitRequested) {
    runMenuBar(p.tk, p.state.longName, p.state.titleLabel, mainMenuTable(p.state.timeAnalysisPresent), "");
    const int entry = p.tk.MenuChoice;
    switch (p.tk.MenuNumber) {
      case Folder: folderCommand(p, entry); break;
      case Appts: apptsCommand(p, entry); break;
      case Print: printCommand(p, entry); break;
      case Special: specialCommand(p, entry); break;
      case Quit: quitCommand(p, entry); break;
    }
  }
}

}  // namespace app
