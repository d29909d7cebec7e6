/*
 * Drives the main menu bar with scripted keys and checks what it leaves on the screen and in tk.
 * Keys are queued on the terminal first, then run() plays them until an entry is chosen, so a
 * script has to end by choosing one. The chosen menu and entry are read back from tk, which also
 * carries the last menu into a second run() of the same test.
 */
#include <gtest/gtest.h>

#include "app/main_menu.h"
#include "ui/menu_bar.h"
#include "support/ui_fixture.h"

namespace {

using namespace platform::keys;

class MenuBar : public rixtest::UiFixture {
 protected:
  void run(bool timeAnalysis = false) {
    app::runMenuBar(tk, "RIXPLAN", "** Sample data **", app::mainMenuTable(timeAnalysis), "");
  }
};

TEST_F(MenuBar, BarLayoutAndPrompt) {
  term.press(Esc);             // Esc on the bar only beeps
  term.press({Enter, Enter});  // then Folder / View/edit
  run();
  EXPECT_EQ(text(2, 3, 6), "Folder");
  EXPECT_EQ(text(2, 15, 5), "Appts");
  EXPECT_EQ(text(2, 27, 5), "Print");
  EXPECT_EQ(text(2, 39, 7), "Special");
  EXPECT_EQ(text(2, 51, 4), "Quit");
  // Attribute runs read as hex attribute, then cell count: 0F over the six letters of "Folder".
  EXPECT_EQ(attrRuns(2, 3, 6), "0F*6");  // the menu in use
  EXPECT_EQ(attrRuns(2, 15, 5), "70*5");
  EXPECT_EQ(rowText(1), "RIXPLAN");
  EXPECT_NE(rowText(23).find("** Sample data **"), std::string::npos);
  EXPECT_NE(rowText(25).find("\x1B or \x1A then ENTER or first letter; F1=help"), std::string::npos);
  EXPECT_EQ(term.toneCount(1000, 2), 1);  // the Esc on the bar
  EXPECT_EQ(tk.MenuNumber, 1);
  EXPECT_EQ(tk.MenuChoice, 1);
  EXPECT_EQ(tk.HelpTopic, "MENU1-1");
  EXPECT_EQ(tk.HelpSubject, "VIEW/EDIT");
}

TEST_F(MenuBar, FirstLettersOpenTheirMenuAndOthersBeep) {
  term.type("x");
  // A first letter opens the pull-down itself, so one Enter is enough here, where the arrow tests
  // need two.
  term.type("q");
  term.press(Enter);  // first entry of Quit
  run();
  EXPECT_EQ(term.toneCount(1000, 2), 1);
  EXPECT_EQ(tk.MenuNumber, 5);
  EXPECT_EQ(tk.MenuChoice, 1);
}

TEST_F(MenuBar, ArrowsWrapBothWays) {
  term.press({Left, Enter, Enter});  // Folder -> Quit
  run();
  EXPECT_EQ(tk.MenuNumber, 5);
  // The bar starts on menu 5, left there by the first run, so one Right wraps to 1.
  term.press({Right, Enter, Enter});  // Quit -> Folder
  run();
  EXPECT_EQ(tk.MenuNumber, 1);
}

TEST_F(MenuBar, RightInsideAnOpenPullDownOpensTheNext) {
  term.type("s");
  term.press({Right, Down, Enter});  // Quit opens at once; its second entry
  run();
  EXPECT_EQ(tk.MenuNumber, 5);
  EXPECT_EQ(tk.MenuChoice, 2);
  EXPECT_EQ(tk.HelpTopic, "MENU5-2");
  EXPECT_EQ(tk.HelpSubject, "EXIT NO BACKUP");
}

TEST_F(MenuBar, EscInAPullDownKeepsTheMenuAndTheBarReopensOnIt) {
  term.type("p");
  term.press(Esc);  // back to the bar on Print
  term.press(Enter);
  term.press(Enter);
  run();
  EXPECT_EQ(tk.MenuNumber, 3);
  EXPECT_EQ(tk.MenuChoice, 1);
  term.press({Enter, Down, Enter});  // the next call opens on Print again
  run();
  EXPECT_EQ(tk.MenuNumber, 3);
  EXPECT_EQ(tk.MenuChoice, 2);
}

TEST_F(MenuBar, SpecialHasSixEntriesWithoutTheTimeAnalysisProgram) {
  for (bool present : {false, true}) {
    // The letter works from whichever menu the bar starts on, so the second pass needs no reset.
    term.type("s");
    term.press(Up);  // wraps to the last entry
    term.press(Enter);
    run(present);
    EXPECT_EQ(tk.MenuChoice, present ? 7 : 6);
  }
}

TEST_F(MenuBar, PullDownsOpenUnderTheirTitlesWithoutShadowAndPutTheScreenBack) {
  struct Case {
    char letter;
    int column;  // of the pull-down's frame, row 3
    const char* first;
  };
  // Entry text starts two cells right of the frame, level with the bar title: 1 + 2 = 3 for
  // Folder, 37 + 2 = 39 for Special.
  for (const Case c : {Case{'f', 1, "View/edit"}, Case{'s', 37, "Configuration"}, Case{'q', 49, "Backup and exit"}}) {
    platform::Page open{};
    // The page has to be copied while the pull-down is open, because it is closed again by the
    // time run() returns.
    tk.helpHook = [&] { open = tk.page(); };
    term.type(std::string(1, c.letter));
    // F1 takes the copy, Esc closes the pull-down, and the two Enters reopen it and choose its
    // first entry to end the run.
    term.press({F1, Esc, Enter, Enter});
    run();
    auto at = [&](int row, int column) { return open[platform::cellIndex(row, column)]; };
    EXPECT_EQ(at(3, c.column).ch, 0xC9) << c.first;
    std::string first;
    for (int k = 0; k < static_cast<int>(std::string_view(c.first).size()); ++k) first.push_back(static_cast<char>(at(4, c.column + 2 + k).ch));
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(at(4, c.column + 2).attr, ui::MakeAttribute(15, 0));  // the first entry highlighted
    // Folder's frame starts in column 1, so it has no cell to its left to compare.
    if (c.column > 2) {
      EXPECT_EQ(at(5, c.column - 1).attr, attr(5, c.column - 1)) << "no shadow";
    }
    EXPECT_EQ(text(4, c.column + 2, 3), "   ");  // put back when it closed
  }
}

TEST_F(MenuBar, HelpTopicFollowsTheBarAndTheHighlightedEntry) {
  std::vector<std::string> topics;
  tk.helpHook = [&] { topics.push_back(tk.HelpTopic); };
  // Three Rights go from menu 1 to 4. The first F1 comes with no pull-down open, so its topic has
  // no entry number.
  term.press({Right, Right, Right, F1, Enter, Down, F1, Enter});
  run();
  ASSERT_EQ(topics.size(), 2u);
  EXPECT_EQ(topics[0], "MENU4");
  EXPECT_EQ(topics[1], "MENU4-2");
  EXPECT_EQ(tk.HelpTopic, "MENU4-2");
  EXPECT_EQ(tk.HelpSubject, "MAINTENANCE");
}

}  // namespace
