#pragma once
// A menu bar whose entries are commands: each menu of the bar is a list of
// rows {label, handler, help topic}. The main menu and the maintenance menu
// are tables of this shape; drawing the bar and its pull-downs is
// runMenuBar's. A command gets the environment of its bar (what its screens
// may touch) and returns what the bar does next.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/menu_bar.h"
#include "ui/toolkit.h"

namespace ui {

// What the bar does once a command has returned.
enum class AfterCommand {
  StayInMenu,  // the bar comes back
  LeaveMenu,   // the bar's loop ends (the run's end, for the main menu)
};

template <class Env>
struct MenuCommand {
  std::string label;                          // entry text; its first letter chooses it
  std::function<AfterCommand(Env&)> handler;
  std::string helpTopic;                      // HelpTopic while the command runs
};

template <class Env>
struct CommandMenu {
  std::string title;                          // on the bar; " " is a spacer without commands
  std::vector<MenuCommand<Env>> commands;     // at most 7
};

template <class Env>
using CommandBar = std::vector<CommandMenu<Env>>;

// The entry texts as runMenuBar takes them (menu m of the bar is entry m).
template <class Env>
MenuTable menuTableOf(const CommandBar<Env>& bar) {
  MenuTable table(bar.size() + 2);
  for (std::size_t m = 0; m < bar.size(); ++m) {
    table[m + 1][0] = bar[m].title;
    for (std::size_t e = 0; e < bar[m].commands.size() && e < 7; ++e) table[m + 1][e + 1] = bar[m].commands[e].label;
  }
  return table;
}

// Shows the bar until an entry is chosen, then runs that entry's command
// with its help topic in force and returns what the command asked for.
template <class Env>
AfterCommand runCommandBar(Toolkit& tk, std::string_view heading, std::string_view label,
                           const CommandBar<Env>& bar, std::string_view helpSuffix, Env& env) {
  runMenuBar(tk, heading, label, menuTableOf(bar), helpSuffix);
  const MenuCommand<Env>& command = bar[static_cast<std::size_t>(tk.MenuNumber - 1)]
                                        .commands[static_cast<std::size_t>(tk.MenuChoice - 1)];
  tk.HelpTopic = command.helpTopic;
  return command.handler(env);
}

}  // namespace ui
