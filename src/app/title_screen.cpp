#include "app/title_screen.h"

#include <array>
#include <cstdio>
#include <string>

#include "ui/fields/fields.h"
#include "ui/popup_menu.h"

namespace app {
namespace {

// The long name in letters three rows high, built of full (219), upper-half
// (223) and lower-half (220) blocks.
constexpr std::array<std::string_view, 3> Lettering{
    "\xDB\xDF\xDF\xDC   \xDF\xDB\xDF   \xDF\xDC \xDC\xDF   \xDB\xDF\xDF\xDC   \xDB      \xDC\xDF\xDF\xDC   \xDB\xDC  \xDB",
    "\xDB\xDC\xDC\xDF    \xDB      \xDB     \xDB\xDC\xDC\xDF   \xDB      \xDB\xDC\xDC\xDB   \xDB \xDF\xDC\xDB",
    "\xDB \xDF\xDC   \xDC\xDB\xDC   \xDC\xDF \xDF\xDC   \xDB      \xDB\xDC\xDC\xDC   \xDB  \xDB   \xDB   \xDB",
};

std::string systemDateText(platform::Clock& clock) {
  const platform::CivilDate d = clock.systemDate();
  char text[16];
  std::snprintf(text, sizeof text, "%02d/%02d/%02d", d.month % 100, d.day % 100, d.year % 100);
  return text;
}

}  // namespace

void drawTitleScreen(ui::Toolkit& tk, const settings::RunState& run) {
  tk.ClearScreen();
  tk.DrawBox(4, 15, 11, 65,
             {.style = 0,
              .colours = {tk.NormalColours.background, tk.NormalColours.foreground},
              // Growing is for the eye: without a terminal it would only wait.
              .growDelay = tk.attended() ? 500 : 0,
              .shadow = -1});
  const std::uint8_t letters = ui::MakeAttribute(1, 7);
  for (int i = 0; i < 3; ++i) tk.PutText(Lettering[i], 5 + i, 17, letters);
  tk.PutText("Release " + run.releaseText, 11, 33, letters);
  if (!run.titleLabel.empty())
    tk.PutText(run.titleLabel, 23, 31, ui::MakeAttribute(12, tk.NormalColours.background));
  tk.SetCursor(24, 1);
  tk.PrintCentred(" Press F1 for User Manual / Help ");
  // Shown now, also when no question follows before the next screen.
  tk.present();
}

bool TitleScreen(ui::Toolkit& tk, settings::RunState& run) {
  drawTitleScreen(tk, run);
  if (run.fastStart) run.workingDate = dates::packDate(systemDateText(tk.clock()));
  if (run.sampleMode) run.workingDate = dates::packDate("08/08/88");
  const bool asked = run.workingDate == dates::PackedDate{};
  while (run.workingDate == dates::PackedDate{}) {
    const std::string shown = systemDateText(tk.clock());
    tk.PutText("Today's date: " + shown, 14, 28, tk.normalAttribute());
    const ui::Answer answer = ui::AskYesNo(tk, 15, 0, "Correct?", false, false);
    if (answer == ui::Answer::Yes) {
      run.workingDate = dates::packDate(shown);
    } else if (answer == ui::Answer::Esc) {
      return false;
    } else {
      tk.SaveScreenSlot(1);
      tk.PutText("Enter today's date: ", 21, 26, tk.normalAttribute());
      tk.SetCursor(21, 46);
      const ui::FieldResult entered = ui::EditDateField(tk, shown, false);
      if (entered.key != ui::keys::Esc && dates::isValidDate(entered.text)) {
        const dates::DateParts parts = dates::unpackDate(dates::packDate(entered.text));
        tk.clock().setSystemDate({parts.year, parts.month, parts.day});
      }
      tk.RestoreScreenSlot(1);
    }
  }
  // The question's box and its status line go with the answer: the boxes
  // of the load come next and must not stand over what is left of them.
  if (asked)
    for (int row : {14, 15, 16, 17, 18, 19, 20, 21, 22, 25})
      tk.PutText(std::string(platform::ScreenColumns, ' '), row, 1, tk.normalAttribute());
  run.setViewDate(run.workingDate);
  return true;
}

}  // namespace app
