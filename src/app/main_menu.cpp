#include "app/main_menu.h"

#include "app/config_editor.h"
#include "app/program.h"
#include "book/checks/entry_checks.h"
#include "book/day/day_screen.h"
#include "ui/boxes.h"
#include "ui/failure/device_checks.h"
#include "ui/not_installed.h"

namespace app {
namespace {

enum Menu { Folder = 1, Appts, Print, Special, Quit };

// Commands whose screens are not in this build yet say so under the
// entry's own text.
void folderCommand(Program& p, const std::string& name) {
  p.files.RecordFileStatus = 0;
  ui::commandNotInstalled(p.tk, name);
}

void apptsCommand(Program& p, int entry, const std::string& name) {
  if (!book::appointmentChecksPass(p.tk, p.store, p.state)) return;
  if (entry == 1)
    book::openDaySchedule({p.tk, p.store, p.files, p.state, p.config, p.client});
  else
    ui::commandNotInstalled(p.tk, name);
}

void printCommand(Program& p, const std::string& name) {
  if (!book::appointmentChecksPass(p.tk, p.store, p.state)) return;
  ui::commandNotInstalled(p.tk, name);
}

void specialCommand(Program& p, int entry, const std::string& name) {
  switch (entry) {
    case 1:
      // A saved configuration may change the book's capacity: reload the
      // tables, unless the book could not be saved first (it stays in memory
      // with its changes, and the new capacity applies at the next load).
      if (editConfiguration(p.tk, p.form, p.officeDir, p.state, p.config) && p.store.releaseTables() &&
          p.store.loadTables(p.files, p.config.maxAppts) != 0)
        p.state.exitRequested = true;
      return;
    case 5:
      if (!ui::CheckPrinterReady(p.tk, p.printer, "1").empty()) return;
      ui::commandNotInstalled(p.tk, name);
      return;
    default:
      ui::commandNotInstalled(p.tk, name);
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
  table[4] = {"Special", "Configuration", "Maintenance", "Update last/next", "Info/what's new",
              "Address alignment", "Load new release", timeAnalysisPresent ? "Time Analysis" : ""};
  table[5] = {"Quit", "Backup and exit", "Exit no backup", "Lock"};
  return table;
}

bool lockScreen(Program& p) {
  if (!p.passwordConfigured()) {
    ui::MessageBox(p.tk, 0, 0, "No password in Config", 2, true);
    return true;
  }
  return p.passwordAccepted();
}

void mainMenuLoop(Program& p) {
  while (!p.state.exitRequested) {
    const MenuTable table = mainMenuTable(p.state.timeAnalysisPresent);
    runMenuBar(p.tk, p.state.longName, p.state.titleLabel, table, "");
    const int entry = p.tk.MenuChoice;
    const std::string& name = table[p.tk.MenuNumber][entry];
    switch (p.tk.MenuNumber) {
      case Folder: folderCommand(p, name); break;
      case Appts: apptsCommand(p, entry, name); break;
      case Print: printCommand(p, name); break;
      case Special: specialCommand(p, entry, name); break;
      case Quit: quitCommand(p, entry); break;
    }
  }
}

}  // namespace app
