#include "ui/not_installed.h"

#include <string>

#include "ui/boxes.h"

namespace ui {

void commandNotInstalled(Toolkit& tk, std::string_view command) {
  MessageBox(tk, 0, 0, std::string(command) + " - not installed yet", 0, true);
}

}  // namespace ui
