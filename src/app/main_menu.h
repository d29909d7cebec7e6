#pragma once
#include "ui/menu_bar.h"

namespace app {

using ui::MenuTable;
using ui::runMenuBar;

class Program;

// The main menu's table; "Time Analysis" only when its program is present.
MenuTable mainMenuTable(bool timeAnalysisPresent);

// The working state of a run: the bar and its dispatch, until an exit is
// requested.
void mainMenuLoop(Program& program);

// Lock: asks for the password until it is given; false when Esc asked to end.
bool lockScreen(Program& program);

}  // namespace app
