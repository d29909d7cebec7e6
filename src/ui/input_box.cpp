/*
 * Draws a framed box with the prompt set into its top border, hands the typing to EditTextField
 * two rows below, and marks under the field how much must and may be typed.
 */
#include "ui/input_box.h"

#include <algorithm>

#include "ui/fields/fields.h"

namespace ui {

namespace {
constexpr char SingleHorizontal = '\xC4';
constexpr char DoubleHorizontal = '\xCD';
}  // namespace

FieldResult InputBox(Toolkit& tk, std::string_view prompt, int row, int column, int minLength, int maxLength,
                     std::string_view allowed, std::string_view text, bool saveFlag) {
  ScreenBuffer saved;
  if (saveFlag) tk.SaveScreen(saved);
  const int w = std::max(maxLength, static_cast<int>(prompt.size()));
  // DrawContentBox widens this copy by two and settles row and column in place, so w keeps the
  // content width for the centring below.
  int width = w;
  tk.DrawContentBox(-2, width, 3, column, row);
  tk.PutText(prompt, row, (w - static_cast<int>(prompt.size())) / 2 + column + 2, MakeAttribute(0, 7));
  tk.ShowCursor(false);

  const int c = (w - maxLength) / 2 + column + 2;
  // With minLength 3 and maxLength 10 the ruler is 3 double marks, then 7 single ones.
  const int required = std::clamp(minLength, 0, std::max(maxLength, 0));
  std::string ruler(static_cast<std::size_t>(required), DoubleHorizontal);
  ruler.append(static_cast<std::size_t>(std::max(maxLength, 0) - required), SingleHorizontal);
  tk.PutText(ruler, row + 3, c, tk.boxAttribute());

  tk.SetCursor(row + 2, c);
  FieldResult result = EditTextField(tk, minLength, maxLength, allowed, text, false);
  if (saveFlag) tk.RestoreScreen(saved);
  return result;
}

}  // namespace ui
