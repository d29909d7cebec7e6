#pragma once
// The main menu: its command table and the loop that runs it until the
// user leaves the program.
#include <filesystem>

#include "book/store/store.h"
#include "clients/client_search.h"
#include "clients/current_client.h"
#include "platform/drives.h"
#include "platform/printer.h"
#include "platform/shell.h"
#include "platform/terminal.h"
#include "records/record_files.h"
#include "settings/config_settings.h"
#include "settings/run_state.h"
#include "ui/command_bar.h"
#include "ui/forms/form_table.h"
#include "ui/toolkit.h"

namespace app {

using ui::MenuTable;
using ui::runMenuBar;

// What the main menu's commands reach: the whole run. Each command hands
// the screen it opens an environment of its own with only what that screen
// may touch (book::DayScreenEnv, ConfigEditorEnv, ...).
struct MenuEnv {
  ui::Toolkit& tk;
  settings::RunState& state;
  settings::ConfigSettings& config;
  platform::Printer& printer;
  platform::Drives& drives;
  records::RecordFiles& files;
  book::Store& store;
  clients::CurrentClient& client;  // currentClientRecord and its names, for the whole run
  ui::FormTable& form;             // the one form table every data-entry screen fills
  const std::filesystem::path& officeDir;
  clients::SearchState& clientSearch;  // the last folder search, for "Repeat search"
  platform::Terminal& terminal;    // handed to the programs the commands start
  platform::Shell& shell;
};

using MainMenuCommand = ui::MenuCommand<MenuEnv>;
using MainMenuBar = ui::CommandBar<MenuEnv>;

// The main menu's commands; "Time Analysis" only when its program is present.
MainMenuBar mainMenuCommands(bool timeAnalysisPresent);
// Their entry texts, as the menu bar shows them.
MenuTable mainMenuTable(bool timeAnalysisPresent);

// The working state of a run: the bar and its commands, until one of them
// ends the run.
void mainMenuLoop(MenuEnv& env);

}  // namespace app
