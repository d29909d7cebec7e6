/*
 * Reads a password of up to six characters in a box on a cleared screen, and asks again until it
 * matches the configured one or Esc is pressed.
 */
#include "app/password_prompt.h"

#include "settings/password.h"

namespace app {

PasswordEntry askPassword(ui::Toolkit& tk) {
  constexpr std::string_view heading = "Enter password";
  tk.SaveScreenSlot(1);
  tk.ClearScreen();
  tk.ShowStatusLine("Enter = accept", 25);
  int width = static_cast<int>(heading.size());
  int column = 0;
  int row = 0;
  tk.DrawContentBox(-2, width, 3, column, row);
  tk.PutText(heading, row, column + 1 + (width - static_cast<int>(heading.size())) / 2, ui::MakeAttribute(0, 7));
  const int placesRow = row + 2;
  const int placesColumn = column + 2;
  tk.PutText("------", placesRow, placesColumn, tk.boxAttribute());

  // Places not typed stay blank: AB and Enter give AB and four blanks.
  PasswordEntry entry{std::string(6, ' '), ui::keys::Enter};
  int place = 0;
  for (;;) {
    tk.SetCursor(placesRow, placesColumn + place);
    tk.ShowCursor(true);
    const ui::Key key = tk.ReadKey();
    if (key == ui::keys::Enter) break;
    if (key == ui::keys::Esc) {
      entry.key = ui::keys::Esc;
      break;
    }
    if (key == ui::keys::F1) continue;
    entry.text[place] = static_cast<char>(key.ch);
    tk.PutText("#", placesRow, placesColumn + place, tk.boxAttribute());
    // The cursor stops at index 5, where further keys overwrite the last character: typing ABCDEFG
    // leaves ABCDEG.
    if (place < 5) ++place;
  }
  tk.ShowCursor(false);
  tk.RestoreScreenSlot(1);
  return entry;
}

bool passwordGiven(ui::Toolkit& tk, const settings::ConfigSettings& config) {
  for (;;) {
    const PasswordEntry entry = askPassword(tk);
    // Esc is tested first because the entry still holds the text typed before it, which could
    // match.
    if (entry.key == ui::keys::Esc) return false;
    if (settings::passwordMatches(config, entry.text)) return true;
  }
}

}  // namespace app
