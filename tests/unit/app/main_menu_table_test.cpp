#include <gtest/gtest.h>

#include "app/main_menu.h"
#include "help/help_keys.h"

namespace {

// The help file has a topic for every entry the bar can choose; its key
// table must follow the menu as the program builds it.
TEST(MainMenuTable, EntriesMatchTheHelpTopics) {
  const app::MenuTable table = app::mainMenuTable(true);
  ASSERT_EQ(table.size(), 7u);  // menus 0..6, five shown
  for (int m = 1; m <= 5; ++m) {
    int entries = 0;
    while (entries < 7 && !table[m][entries + 1].empty()) ++entries;
    EXPECT_EQ(entries, help::MainMenuHelp.entryCounts[static_cast<std::size_t>(m - 1)]) << table[m][0];
  }
  EXPECT_EQ(app::mainMenuTable(false)[4][7], "");
  EXPECT_EQ(table[4][7], "Time Analysis");
}

// F1 while a command runs shows the topic of the entry the bar chose it by.
TEST(MainMenuTable, EachCommandRunsUnderItsEntrysHelpTopic) {
  const app::MainMenuBar bar = app::mainMenuCommands(true);
  for (std::size_t m = 0; m < bar.size(); ++m)
    for (std::size_t e = 0; e < bar[m].commands.size(); ++e)
      EXPECT_EQ(bar[m].commands[e].helpTopic,
                help::menuEntryHelpKey(static_cast<int>(m + 1), static_cast<int>(e + 1), ""))
          << bar[m].commands[e].label;
}

}  // namespace
