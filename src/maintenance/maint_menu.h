#pragma once
// The maintenance menu: a bar of its own over the calendar, provider and
// service files. Each item opens its file's index and record file (and, for
// the calendar screens, the provider pair beside them) and closes them when
// it ends, so nothing stays open between items.
#include "maintenance/maint_env.h"
#include "ui/menu_bar.h"

namespace maintenance {

enum class MaintenanceExit { MainMenu, ExitToDos };

// The bar's table: Calendar, Provider, Services, Exit.
ui::MenuTable MaintenanceMenuTable();

// Runs the menu until Exit. Afterwards every maintenance file is closed, the
// main menu's bar state is back and no client is current; ExitToDos is
// the order to end the program. The caller loads the appointment tables
// again.
MaintenanceExit RunMaintenanceMenu(const MaintenanceEnv& env);

}  // namespace maintenance
