/*
 * Writes, times and wipes the messages beside the day grid, and turns typed digits into a number.
 * flashNotice rests on pauseShown, and refusedAsFull wipes the panel itself, so its callers only
 * return.
 */
#include "book/booking/panel.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "ui/boxes.h"

namespace book {

void clearPanel(ui::Toolkit& tk) {
  const std::string blanks(24, ' ');
  // Stops at row 22 because row 23 holds the appointment count.
  for (int row = 6; row <= 22; ++row) tk.PutText(blanks, row, 56, tk.normalAttribute());
}

bool refusedAsFull(ui::Toolkit& tk, const BookTables& tables) {
  if (!tables.apptsFull()) return false;
  tk.ErrorTone();
  ui::MessageBox(tk, "Appts full", {.row = 10, .column = 58, .wait = 0});
  clearPanel(tk);
  return true;
}

void showWorking(ui::Toolkit& tk) { ui::MessageBox(tk, "Working...", {.row = 17, .column = 61, .wait = -1, .save = false}); }

void pauseShown(ui::Toolkit& tk, platform::Ticks ticks) {
  tk.present();
  tk.clock().sleepUntil(tk.now() + ticks);
}

void flashNotice(ui::Toolkit& tk, std::string_view text, int row, int column, std::uint8_t attribute,
                 platform::Ticks ticks, int blanks) {
  tk.PutText(text, row, column, attribute);
  pauseShown(tk, ticks);
  tk.PutText(std::string(static_cast<std::size_t>(blanks), ' '), row, column, tk.normalAttribute());
}

int numberValue(const std::string& text) {
  const double v = std::strtod(text.c_str(), nullptr);
  // Written as a negated range so that NaN fails it too; lround then gets only values that fit an
  // int.
  if (!(v > -100000 && v < 100000)) return 0;
  return static_cast<int>(std::lround(v));
}

}  // namespace book
