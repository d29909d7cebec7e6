/*
 * Shows a framed list, lets the user move a highlight through it and returns the choice with the
 * key that ended it. The choice lives in Toolkit::MenuChoice throughout, so drawing, help and
 * callers read the same value. One loop redraws the lines, publishes the help topic for a
 * drop-down, then waits for a key. AskYesNo is this menu with two entries and maps the line chosen
 * back to an answer.
 */
#include "ui/popup_menu.h"

#include <algorithm>

#include "ui/boxes.h"
#include "platform/ascii_text.h"

namespace ui {

namespace {

constexpr std::uint8_t ItemAttribute = MakeAttribute(0, 7);
constexpr std::uint8_t HighlightAttribute = MakeAttribute(15, 0);

}  // namespace

MenuResult PopupMenu(Toolkit& tk, int row, int column, const std::vector<std::string>& items,
                     const MenuOptions& options) {
  int width = 1;
  // The title counts too, so a long question widens the box.
  for (const std::string& item : items) width = std::max(width, static_cast<int>(item.size()));
  const int n = CountItems(items);
  tk.MenuChoice = 1;
  if (n == 0) {  // nothing to choose: behave as if left with Esc
    tk.MenuChoice = 0;
    tk.LastKey = keys::Esc;
    return {0, keys::Esc};
  }

  ScreenBuffer saved;
  if (options.saveScreen) tk.SaveScreen(saved);
  // A row or column of 0 is replaced here by its real position, which the drawing below relies on;
  // width grows by the two margin columns.
  tk.DrawContentBox(options.shadow, width, n, column, row);
  tk.ShowStatusLine(
      options.statusLine.empty() ? "Use \x18 or \x19 then ENTER or first letter to choose" : options.statusLine, 25);

  std::string letters;
  // Index k - 1 stands for item k. When two items share a letter, find() stops at the first, so
  // the second is reached only with the arrows.
  for (int k = 1; k <= n; ++k) letters.push_back(platform::AsciiUpper(items[k][0]));
  auto drawChoice = [&](int k, std::uint8_t attribute) { tk.PutText(items[k], row + k, column + 2, attribute); };

  for (;;) {
    if (!items.empty() && !items[0].empty())
      tk.PutText(items[0], row, (width - static_cast<int>(items[0].size())) / 2 + column + 1, ItemAttribute);
    for (int k = 1; k <= n; ++k) drawChoice(k, k == tk.MenuChoice ? HighlightAttribute : ItemAttribute);
    if (options.dropDown) {
      // Set before the key is read, so F1 pressed during the wait shows help for the highlighted
      // entry.
      tk.LastMenuItem = tk.MenuChoice;
      tk.HelpTopic = "MENU" + std::to_string(tk.MenuNumber) + "-" + std::to_string(tk.MenuChoice) +
                     tk.HelpTopicSuffix;
      tk.HelpSubject = platform::AsciiUpper(items[tk.MenuChoice]);
    }

    const Key key = tk.ReadKey();
    if (key == keys::Esc) {
      tk.MenuChoice = 0;
      break;
    }
    if (key == keys::Enter) break;
    // An ordinary menu ignores these keys without a tone; a drop-down closes with the current
    // choice and leaves the move to its caller.
    if (key == keys::Left || key == keys::Right) {
      if (options.dropDown) break;
      continue;
    }
    if (key == keys::Up) {
      tk.MenuChoice = tk.MenuChoice == 1 ? n : tk.MenuChoice - 1;
      continue;
    }
    if (key == keys::Down) {
      tk.MenuChoice = tk.MenuChoice == n ? 1 : tk.MenuChoice + 1;
      continue;
    }
    const std::size_t match = key.ch == 0 ? std::string::npos : letters.find(platform::AsciiUpper(static_cast<char>(key.ch)));
    if (match == std::string::npos) {
      tk.ErrorTone();
      continue;
    }
    drawChoice(tk.MenuChoice, ItemAttribute);
    tk.MenuChoice = static_cast<int>(match) + 1;
    // ReadKey left the letter in LastKey; callers see Enter for either way of choosing.
    tk.LastKey = keys::Enter;
    break;
  }

  if (tk.MenuChoice != 0) {
    drawChoice(tk.MenuChoice, HighlightAttribute);
    if (options.dropDown) tk.LastMenuItem = tk.MenuChoice;
  }
  if (options.saveScreen) tk.RestoreScreen(saved);
  return {tk.MenuChoice, tk.LastKey};
}

Answer AskYesNo(Toolkit& tk, int row, int column, std::string_view question, bool noFirst, bool saveFlag) {
  std::vector<std::string> items{std::string(question), "Yes", "No"};
  if (noFirst) std::swap(items[1], items[2]);
  const MenuResult chosen = PopupMenu(tk, row, column, items, {.saveScreen = saveFlag});
  if (chosen.choice == 0) return Answer::Esc;
  return (chosen.choice == 1) != noFirst ? Answer::Yes : Answer::No;
}

}  // namespace ui
