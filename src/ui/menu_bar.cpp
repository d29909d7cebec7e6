/*
 * Runs a horizontal bar of menus until an entry is chosen, keeping the current menu and entry in
 * the toolkit rather than in the bar object. The outer loop draws the titles and reads keys;
 * Enter, Down or a title's first letter hands control to the pull-down loop, which moves between
 * neighbouring menus itself. Esc in a pull-down leaves MenuChoice at 0 and so falls back to the
 * outer loop, which ends only with a choice.
 */
#include "ui/menu_bar.h"

#include "platform/ascii_text.h"
#include "ui/popup_menu.h"

namespace ui {
namespace {

class MenuBar {
 public:
  MenuBar(ui::Toolkit& tk, const MenuTable& table) : tk_(tk), table_(table) {
    shown_ = static_cast<int>(table_.size()) - 2;  // menus 1 .. M-1
    // Position k holds the letter of menu k + 1, which is true only while each shown menu has a
    // title of at least one character.
    for (int m = 1; m <= shown_; ++m) letters_ += platform::AsciiUpper(table_[m][0].substr(0, 1));
  }

  bool isSpacer(int m) const { return table_[m][0] == " "; }

  // One step left or right, skipping one spacer, wrapping around the bar.
  int step(int m, int direction) const {
    m += direction;
    // With a spacer at 3, a step right from 2 lands on 4; a step right from the last menu passes
    // shown_ and wraps to 1.
    if (m >= 1 && m <= shown_ && isSpacer(m)) m += direction;
    if (m < 1) m = shown_;
    if (m > shown_) m = 1;
    return m;
  }

  void drawTitles() {
    for (int m = 1; m <= shown_; ++m) {
      const std::uint8_t attr = m == tk_.MenuNumber ? ui::MakeAttribute(15, 0) : ui::MakeAttribute(0, 7);
      tk_.PutText(table_[m][0], 2, 3 + 12 * (m - 1), attr);
    }
  }

  // Opens pull-downs until one closes with a choice or with Esc.
  void pullDown() {
    for (;;) {
      std::vector<std::string> items{""};
      for (int e = 1; e <= 7; ++e) items.push_back(table_[tk_.MenuNumber][e]);
      drawTitles();
      // The box starts two columns left of the title so that the entries line up under it: menu 2
      // has its title at column 15 and its box at 13.
      const MenuResult chosen = ui::PopupMenu(tk_, 3, 12 * (tk_.MenuNumber - 1) + 1, items,
                                                   {.shadow = 0, .saveScreen = true, .dropDown = true});
      if (chosen.key == ui::keys::Enter) return;  // MenuChoice is the entry
      if (chosen.key == ui::keys::Esc) {
        tk_.MenuChoice = 0;
        return;
      }
      // The loop then opens the neighbour's pull-down, where PopupMenu starts again at its first
      // entry.
      if (chosen.key == ui::keys::Left) tk_.MenuNumber = step(tk_.MenuNumber, -1);
      if (chosen.key == ui::keys::Right) tk_.MenuNumber = step(tk_.MenuNumber, +1);
    }
  }

  void run(std::string_view heading, std::string_view label) {
    tk_.MenuChoice = 0;
    if (tk_.MenuNumber < 1 || tk_.MenuNumber > shown_) tk_.MenuNumber = 1;
    std::string prompt = "\x1B or \x1A then ENTER or first letter";
    if (!tk_.HelpFileBase.empty()) prompt += "; F1=help";
    tk_.HelpSubject = "MAIN MENU";
    tk_.ClearScreen();
    tk_.DrawScreenFrame(heading);
    while (tk_.MenuChoice == 0) {
      drawTitles();
      tk_.SetCursor(23, 1);
      tk_.PrintCentred(label);
      tk_.ShowStatusLine(prompt, 25);
      tk_.HelpTopic = "MENU" + std::to_string(tk_.MenuNumber) + tk_.HelpTopicSuffix;
      const ui::Key key = tk_.ReadKey();
      if (key == ui::keys::Enter || key == ui::keys::Down) {
        pullDown();
      } else if (key == ui::keys::Left) {
        tk_.MenuNumber = step(tk_.MenuNumber, -1);
      } else if (key == ui::keys::Right) {
        tk_.MenuNumber = step(tk_.MenuNumber, +1);
      } else if (const auto at = key.ch ? letters_.find(platform::AsciiUpper(static_cast<char>(key.ch)))
                                        : std::string::npos;
                 at != std::string::npos && !isSpacer(static_cast<int>(at) + 1)) {
        tk_.MenuNumber = static_cast<int>(at) + 1;
        pullDown();
      } else {
        tk_.ErrorTone();
      }
    }
    // Only a choice above 0 ends the loop, so this does not pick up the title in entry 0.
    const std::string& entry = table_[tk_.MenuNumber][tk_.MenuChoice];
    tk_.HelpTopic = "MENU" + std::to_string(tk_.MenuNumber) + "-" + std::to_string(tk_.MenuChoice) +
                    tk_.HelpTopicSuffix;
    tk_.HelpSubject = platform::AsciiUpper(entry);
  }

 private:
  ui::Toolkit& tk_;
  const MenuTable& table_;
  int shown_ = 0;
  std::string letters_;
};

}  // namespace

void runMenuBar(ui::Toolkit& tk, std::string_view heading, std::string_view label,
                const MenuTable& table, std::string_view helpSuffix) {
  tk.HelpTopicSuffix = std::string(helpSuffix);
  MenuBar(tk, table).run(heading, label);
}

}  // namespace ui
