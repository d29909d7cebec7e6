/*
 * Names the command in a message box and does nothing else.
 */
#include "ui/not_installed.h"

#include <string>

#include "ui/boxes.h"

namespace ui {

void commandNotInstalled(Toolkit& tk, std::string_view command) {
  MessageBox(tk, std::string(command) + " - not installed yet");
}

}  // namespace ui
