#include "ui/failure/fatal_error.h"

#include <string>
#include <vector>

#include "platform/errors.h"
#include "ui/boxes.h"

namespace ui {

[[noreturn]] void ShowFatalError(Toolkit& tk, int number, std::string_view CurrentFileName) {
  // A number is shown with a leading blank where a minus sign would go.
  const std::string shown = number < 0 ? std::to_string(number) : " " + std::to_string(number);
  const std::vector<std::string> lines{
      " BC7 ERROR #" + shown + " has occurred-",
      "Filename = " + std::string(CurrentFileName),
      "Please note all information shown here.",
      "Program must end.",
  };
  tk.SetBoxColours(4);
  tk.Bell();
  ListBox(tk, lines, {.row = 5, .save = false});
  tk.SetBoxColours(7);
  throw platform::ProgramEnd(FatalErrorExitCode, false);
}

}  // namespace ui
