/*
 * Spells topic keys from a menu number, an entry number and a suffix, and lists them all by
 * walking the count tables of both menu bars before adding the keys set by name.
 */
#include "help/help_keys.h"

namespace help {

std::string menuHelpKey(int menu, std::string_view suffix) {
  return "MENU" + std::to_string(menu) + std::string(suffix);
}

std::string menuEntryHelpKey(int menu, int entry, std::string_view suffix) {
  return "MENU" + std::to_string(menu) + "-" + std::to_string(entry) + std::string(suffix);
}

std::vector<std::string> allHelpKeys() {
  std::vector<std::string> keys;
  for (const MenuHelpKeys& tree : {MainMenuHelp, MaintenanceMenuHelp}) {
    // The first zero count ends the bar, so a count placed after a zero gives no keys.
    for (int m = 1; m <= static_cast<int>(tree.entryCounts.size()) && tree.entryCounts[m - 1] > 0; ++m) {
      keys.push_back(menuHelpKey(m, tree.suffix));
      for (int e = 1; e <= tree.entryCounts[m - 1]; ++e) keys.push_back(menuEntryHelpKey(m, e, tree.suffix));
    }
  }
  for (std::string_view key : ScreenHelpKeys) keys.emplace_back(key);
  return keys;
}

}  // namespace help
