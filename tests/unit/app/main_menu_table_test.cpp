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

}  // namespace
