#include "app/main_menu.h"

#include <string>
#include <utility>

#include "app/backup.h"
#include "app/export_lock.h"
#include "app/config_editor.h"
#include "app/information.h"
#include "app/last_next_update.h"
#include "app/password_prompt.h"
#include "app/release.h"
#include "reports/delete_old.h"
#include "reports/export.h"
#include "book/checks/entry_checks.h"
#include "book/day/day_screen.h"
#include "clients/client_form.h"
#include "clients/folder_screen.h"
#include "clients/client_picker.h"
#include "maintenance/maint_menu.h"
#include "reports/schedule_listing.h"
#include "reports/slip_runs.h"
#include "settings/password.h"
#include "ui/popup_menu.h"
#include "ui/boxes.h"
#include "ui/failure/device_checks.h"

namespace app {
namespace {

using ui::AfterCommand;
// What an entry makes sure of before its screen opens; false: the entry
// has said why and the bar comes back.
bool appointmentsReady(MenuEnv& env) { return book::appointmentChecksPass(env.tk, env.store, env.state); }
bool printerReady(MenuEnv& env) { return ui::CheckPrinterReady(env.tk, env.printer, "1").empty(); }

// A Folder entry: the folder screens, the re-index or the listing.
template <int Entry>
AfterCommand folderCommand(MenuEnv& env) {
  clients::FolderCommand({{env.tk, env.files, env.form, env.state, env.client}, env.clientSearch, env.printer}, Entry);
  return AfterCommand::StayInMenu;
}

AfterCommand openSchedule(MenuEnv& env) {
  if (appointmentsReady(env))
    book::openDaySchedule({env.tk, env.store, env.files, env.state, env.config, env.client, env.printer, env.form});
  return AfterCommand::StayInMenu;
}

// A Print entry: the slips of one client or of the flagged appointments,
// or the schedule of one or all providers.
reports::ReportEnv reportEnv(MenuEnv& env) {
  return {env.tk,     env.store,  env.files, env.printer, env.config, env.state, env.client, [&env] {
            return clients::FindClientPicker({env.tk, env.files, env.form, env.state, env.client}, 0, 0);
          }};
}
template <reports::SlipRun Run>
AfterCommand slipCommand(MenuEnv& env) {
  if (appointmentsReady(env)) reports::printSlipRun(reportEnv(env), Run);
  return AfterCommand::StayInMenu;
}
template <reports::ScheduleScope Scope>
AfterCommand scheduleCommand(MenuEnv& env) {
  if (appointmentsReady(env)) reports::printScheduleListing(reportEnv(env), Scope);
  return AfterCommand::StayInMenu;
}

AfterCommand editSettings(MenuEnv& env) {
  // A saved configuration may change the book's capacity: reload the
  // tables, unless the book could not be saved first (it stays in memory
  // with its changes, and the new capacity applies at the next load).
  const bool saved = editConfiguration({env.tk, env.form, env.officeDir, env.state, env.config});
  // The settings list used the form table: the client form comes back, with
  // the correspondence titles just saved.
  clients::SetUpClientForm(env.form, env.config);
  if (saved && env.store.releaseTables() && !env.store.loadTables(env.files, env.config.maxAppts))
    return AfterCommand::LeaveMenu;
  return AfterCommand::StayInMenu;
}

// The tables are released first (a book that cannot be saved keeps them,
// and maintenance waits) and loaded again afterwards, so the changes take
// effect at once.
AfterCommand openMaintenance(MenuEnv& env) {
  if (!env.store.releaseTables()) return AfterCommand::StayInMenu;
  const maintenance::MaintenanceExit exit =
      maintenance::RunMaintenanceMenu({env.tk, env.files, env.form, env.state, env.printer, env.client});
  // Maintenance filled the form table with its own forms.
  clients::SetUpClientForm(env.form, env.config);
  if (exit == maintenance::MaintenanceExit::ExitToDos || !env.store.loadTables(env.files, env.config.maxAppts))
    return AfterCommand::LeaveMenu;
  return AfterCommand::StayInMenu;
}

AfterCommand deleteOld(MenuEnv& env) {
  if (appointmentsReady(env))
    reports::deleteOldAppointments({env.tk, env.store, env.files, env.state, env.config, env.client});
  return AfterCommand::StayInMenu;
}

AfterCommand exportBook(MenuEnv& env) {
  if (appointmentsReady(env))
    exportOneAtATime(env.officeDir, {env.tk, env.store, env.files, env.state, env.config, env.client});
  return AfterCommand::StayInMenu;
}

AfterCommand updateClients(MenuEnv& env) {
  updateLastNext(lastNextEnvOf(env.tk, env.files, env.store, env.state, env.client, env.form), true);
  return AfterCommand::StayInMenu;
}

AfterCommand information(MenuEnv& env) {
  showInformation({env.tk, env.state, env.config, env.store, env.files, env.officeDir});
  return AfterCommand::StayInMenu;
}

AfterCommand addressAlignment(MenuEnv& env) {
  if (printerReady(env)) printAlignmentTest(env.tk, env.printer, env.config);
  return AfterCommand::StayInMenu;
}

AfterCommand newRelease(MenuEnv& env) {
  loadNewRelease({env.tk, env.terminal, env.shell, env.drives, env.state, env.officeDir});
  return AfterCommand::StayInMenu;
}

AfterCommand timeAnalysis(MenuEnv& env) {
  return runTimeAnalysis({env.tk, env.terminal, env.shell, env.store, env.files, env.state, env.config, env.officeDir})
             ? AfterCommand::StayInMenu
             : AfterCommand::LeaveMenu;
}

// Unsaved changes are saved before the run ends (and before the backup,
// which copies the file). A save that fails has said why; the user decides
// whether to end anyway (the journal still holds the changes for the next
// start) or stay and free some room.
bool bookSavedOrLeftAnyway(MenuEnv& env) {
  if (env.store.saveBookIfChanged()) return true;
  return ui::AskYesNo(env.tk, 15, 0, "Book not saved - exit anyway?", true, true) == ui::Answer::Yes;
}

// The run ends whatever became of the copy.
AfterCommand backupAndExit(MenuEnv& env) {
  if (!bookSavedOrLeftAnyway(env)) return AfterCommand::StayInMenu;
  backupBook({env.tk, env.drives, env.config, env.officeDir});
  return AfterCommand::LeaveMenu;
}

AfterCommand exitNoBackup(MenuEnv& env) {
  return bookSavedOrLeftAnyway(env) ? AfterCommand::LeaveMenu : AfterCommand::StayInMenu;
}

// Lock: the password is asked until it is given; Esc ends the run.
AfterCommand lock(MenuEnv& env) {
  if (!settings::passwordRequired(env.config)) {
    ui::MessageBox(env.tk, "No password in Config", {.wait = 2});
    return AfterCommand::StayInMenu;
  }
  return passwordGiven(env.tk, env.config) ? AfterCommand::StayInMenu : AfterCommand::LeaveMenu;
}

}  // namespace

// One row per entry, in the order the drop-down shows them: the entry's
// text (its first letter chooses it), the command, and the help topic F1
// shows while the command runs ("MENU" + menu + "-" + entry, as the bar
// sets it on the highlighted entry). A handler gets the whole run
// (MenuEnv), builds the environment of its screen and returns StayInMenu,
// or LeaveMenu to end the run.
MainMenuBar mainMenuCommands(bool timeAnalysisPresent) {
  MainMenuBar bar{
      {"Folder",
       {{"View/edit", folderCommand<1>, "MENU1-1"}, {"New Folder", folderCommand<2>, "MENU1-2"},
        {"Re-index", folderCommand<3>, "MENU1-3"}, {"List clients", folderCommand<4>, "MENU1-4"}}},
      {"Appts",
       {{"Schedule", openSchedule, "MENU2-1"}, {"Delete old", deleteOld, "MENU2-2"},
        {"Export", exportBook, "MENU2-3"}}},
      {"Print",
       {{"Client appt slip", slipCommand<reports::SlipRun::OneClient>, "MENU3-1"},
        {"Flagged appt slips", slipCommand<reports::SlipRun::Flagged>, "MENU3-2"},
        {"One provider schedule", scheduleCommand<reports::ScheduleScope::OneProvider>, "MENU3-3"},
        {"All providers schedules", scheduleCommand<reports::ScheduleScope::AllProviders>, "MENU3-4"}}},
      {"Special",
       {{"Configuration", editSettings, "MENU4-1"}, {"Maintenance", openMaintenance, "MENU4-2"},
        {"Update last/next", updateClients, "MENU4-3"}, {"Info/what's new", information, "MENU4-4"},
        {"Address alignment", addressAlignment, "MENU4-5"}, {"Load new release", newRelease, "MENU4-6"}}},
      {"Quit",
       {{"Backup and exit", backupAndExit, "MENU5-1"}, {"Exit no backup", exitNoBackup, "MENU5-2"},
        {"Lock", lock, "MENU5-3"}}},
  };
  if (timeAnalysisPresent) bar[3].commands.push_back({"Time Analysis", timeAnalysis, "MENU4-7"});
  return bar;
}

MenuTable mainMenuTable(bool timeAnalysisPresent) { return ui::menuTableOf(mainMenuCommands(timeAnalysisPresent)); }

void mainMenuLoop(MenuEnv& env) {
  const MainMenuBar bar = mainMenuCommands(env.state.timeAnalysisPresent);
  while (ui::runCommandBar(env.tk, env.state.longName, env.state.titleLabel, bar, "", env) ==
         AfterCommand::StayInMenu) {
  }
}

}  // namespace app
