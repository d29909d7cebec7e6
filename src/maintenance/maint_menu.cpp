#include "maintenance/maint_menu.h"

#include <string>
#include <utility>

#include "help/help_keys.h"
#include "maintenance/calendar_screens.h"
#include "maintenance/form_screens.h"
#include "maintenance/maint_record.h"
#include "maintenance/print_listing.h"
#include "maintenance/remove_deleted.h"
#include "records/reindex.h"
#include "ui/boxes.h"
#include "ui/command_bar.h"

namespace maintenance {
namespace {


// What the bar's commands reach: the maintenance environment, and whether
// the user chose to end the program.
struct MenuState {
  const MaintenanceEnv& env;
  bool exitToDos = false;
};

using Command = ui::MenuCommand<MenuState>;
using ui::AfterCommand;

// An item of a file's column, run with that file's pair open.
using FileItem = void (*)(MaintSession&);

// Rebuilds the index from the records; it needs no open pair, so it also
// mends an index too damaged to open.
void indexRecords(MaintSession& s) {
  s.files().CloseMaintenanceFiles();
  records::ReindexByCommand(s.files(), s.file.baseName);
}

// The provider pair the calendar screens keep beside their own. False when
// it could not be opened or holds no provider (the menu is then left).
bool openProviderPair(const MaintenanceEnv& env) {
  records::RecordFiles& files = env.files;
  if (!files.providers.open()) return false;
  files.providerCount = static_cast<int>(files.providers.count());
  if (files.providerCount > 0) return true;
  ui::ErrorBox(env.tk, "You must fill in Provider work schedules first", {.wait = 2});
  return false;
}

// Opens the pairs the item needs, runs it and closes them again. A pair
// that cannot be opened (or no provider for a calendar item) leaves the menu.
AfterCommand runFileItem(const MaintenanceEnv& env, const MaintFile& file, FileItem item, bool opensPair) {
  records::RecordFiles& files = env.files;
  if (opensPair && file.kind == MaintKind::Calendar && !openProviderPair(env)) return AfterCommand::LeaveMenu;
  if (opensPair && !files.fileOf(file.baseName).open()) {
    files.CloseMaintenanceFiles();
    return AfterCommand::LeaveMenu;
  }
  env.form.resize(34);
  env.tk.DuplicateValues.assign(34, std::string());
  MaintSession session(env, file);
  item(session);
  files.CloseMaintenanceFiles();
  return AfterCommand::StayInMenu;
}

Command fileCommand(std::string label, const MaintFile& file, FileItem item, std::string topic,
                    bool opensPair = true) {
  return {std::move(label),
          [&file, item, opensPair](MenuState& m) { return runFileItem(m.env, file, item, opensPair); },
          std::move(topic)};
}

// The three file columns offer the same five items; only the screens differ.
ui::CommandMenu<MenuState> fileColumn(std::string title, const MaintFile& file, int column, std::string viewLabel,
                                      FileItem viewEdit, FileItem newRecord) {
  auto topic = [column](int entry) { return help::menuEntryHelpKey(column, entry, "M"); };
  return {std::move(title),
          {fileCommand(std::move(viewLabel), file, viewEdit, topic(1)),
           fileCommand("New record", file, newRecord, topic(2)),
           fileCommand("Print listing", file, PrintListing, topic(3)),
           fileCommand("Index records", file, indexRecords, topic(4), false),
           fileCommand("Remove deleted", file, RemoveDeleted, topic(5))}};
}

const ui::CommandBar<MenuState>& maintenanceCommands() {
  static const ui::CommandBar<MenuState> bar{
      fileColumn("Calendar", CalendarFile(), 1, "View-edit-delete", ViewEditDeleteCalendars, NewCalendars),
      fileColumn("Provider", ProviderFile(), 2, "View-edit", ViewEditFormRecords, NewFormRecords),
      fileColumn("Services", ServicesFile(), 3, "View-edit", ViewEditFormRecords, NewFormRecords),
      {"Exit",
       {{"Main Menu", [](MenuState&) { return AfterCommand::LeaveMenu; }, help::menuEntryHelpKey(4, 1, "M")},
        {"Exit to DOS",
         [](MenuState& m) {
           m.exitToDos = true;
           return AfterCommand::LeaveMenu;
         },
         help::menuEntryHelpKey(4, 2, "M")}}},
  };
  return bar;
}

}  // namespace

ui::MenuTable MaintenanceMenuTable() { return ui::menuTableOf(maintenanceCommands()); }

MaintenanceExit RunMaintenanceMenu(const MaintenanceEnv& env) {
  ui::Toolkit& tk = env.tk;
  records::RecordFiles& files = env.files;
  const int keptMenu = tk.MenuNumber, keptChoice = tk.MenuChoice, keptItem = tk.LastMenuItem;
  tk.MenuNumber = 0;
  tk.MenuChoice = 0;
  MenuState state{env};
  while (ui::runCommandBar(tk, "RIX / MAINTENANCE", env.run.titleLabel, maintenanceCommands(), "M", state) ==
         AfterCommand::StayInMenu) {
  }

  files.CloseMaintenanceFiles();
  tk.MenuNumber = keptMenu;
  tk.MenuChoice = keptChoice;
  tk.LastMenuItem = keptItem;
  tk.HelpTopicSuffix.clear();
  env.client = clients::CurrentClient{};
  return state.exitToDos ? MaintenanceExit::ExitToDos : MaintenanceExit::MainMenu;
}

}  // namespace maintenance
