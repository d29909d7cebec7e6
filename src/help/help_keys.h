#pragma once
// Every help topic key a screen of the program can set, from one table: the
// entry counts of the two menu bars (the bar sets "MENU" + m + suffix, a
// drop-down "MENU" + m + "-" + e + suffix) and the keys screens set by name.
// The menu tables of the main and maintenance menus must agree with these
// counts; the shipped help text is tested to hold a topic for each key.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace help {

struct MenuHelpKeys {
  std::string_view suffix;
  std::array<int, 7> entryCounts;  // entries of menus 1, 2, ...; 0 after the last menu
};

// Folder 4, Appts 3, Print 4, Special 7 (Time Analysis included), Quit 3.
inline constexpr MenuHelpKeys MainMenuHelp{"", {4, 3, 4, 7, 3, 0, 0}};
// Calendar 5, Provider 5, Services 5, Exit 2.
inline constexpr MenuHelpKeys MaintenanceMenuHelp{"M", {5, 5, 5, 2, 0, 0, 0}};

inline constexpr std::array<std::string_view, 12> ScreenHelpKeys{
    "STARTUP", "OVERVIEW", "USEMAINT", "FINDCLIENT",
    // the booking keys of the day schedule
    "MAKEAPPT", "GROUPAPPT", "DOUBLEBOOK", "NOTAVAIL", "DELAPPT", "SERVLIST",
    // a recurring series and the openings finder
    "SERIES", "OPENINGS"};

// The key F1 shows while a bar waits on menu m, and in its drop-down on entry e.
std::string menuHelpKey(int menu, std::string_view suffix);
std::string menuEntryHelpKey(int menu, int entry, std::string_view suffix);

// All of the above, menus first.
std::vector<std::string> allHelpKeys();

}  // namespace help
