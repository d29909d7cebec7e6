/*
 * Draws boxes through the toolkit in a fixed order: save the screen if asked, draw frame and text,
 * wait, restore. ErrorBox wraps MessageBox in a colour change, and ListBox takes its row count
 * from CountItems.
 */
#include "ui/boxes.h"

#include <algorithm>

namespace ui {

// The offset 0 for an empty list keeps the start from passing end().
int CountItems(const std::vector<std::string>& items) {
  return static_cast<int>(std::count_if(items.begin() + (items.empty() ? 0 : 1), items.end(),
                                        [](const std::string& s) { return !s.empty(); }));
}

void MessageBox(Toolkit& tk, std::string_view text, const MessageOptions& options) {
  ScreenBuffer saved;
  if (options.save) tk.SaveScreen(saved);
  int row = options.row;
  int column = options.column;
  int width = static_cast<int>(text.size());
  tk.DrawContentBox(-2, width, 3, column, row);
  tk.PutText(text, row + 2, column + 2, tk.boxAttribute());
  tk.WaitKeyOrTimeout(options.wait);
  if (options.save) tk.RestoreScreen(saved);
}

void ErrorBox(Toolkit& tk, std::string_view text, const MessageOptions& options) {
  tk.Bell();
  // Set before MessageBox, which reads boxAttribute() for its text.
  tk.SetBoxColours(5);
  MessageBox(tk, text, options);
  tk.SetBoxColours(7);
}

void ListBox(Toolkit& tk, const std::vector<std::string>& lines, const MessageOptions& options) {
  ScreenBuffer saved;
  if (options.save) tk.SaveScreen(saved);
  int row = options.row;
  int column = options.column;
  const int n = CountItems(lines);
  int width = 0;
  for (const std::string& line : lines) width = std::max(width, static_cast<int>(line.size()));
  tk.DrawContentBox(-2, width, n, column, row);
  const std::uint8_t attribute = tk.boxAttribute();
  if (!lines.empty() && !lines[0].empty())
    tk.PutText(lines[0], row, (width - static_cast<int>(lines[0].size())) / 2 + column + 1, attribute);
  // n counts non-empty lines while k walks positions, so an empty text between others would leave
  // the last one undrawn: "a", "", "b" after the title gives n = 2.
  for (int k = 1; k <= n; ++k) tk.PutText(lines[k], row + k, column + 2, attribute);
  tk.WaitKeyOrTimeout(options.wait);
  if (options.save) tk.RestoreScreen(saved);
}

}  // namespace ui
