#pragma once
#include <string>

#include "ui/toolkit.h"

namespace app {

struct PasswordEntry {
  std::string text;  // six characters, blank-padded
  ui::Key key;       // Enter or Esc
};

// The password box of start-up and Lock: six places shown as "#" as typed.
PasswordEntry askPassword(ui::Toolkit& tk);

}  // namespace app
