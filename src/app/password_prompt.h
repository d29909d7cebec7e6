#pragma once
#include <string>

#include "settings/config_settings.h"
#include "ui/toolkit.h"

namespace app {

struct PasswordEntry {
  std::string text;  // six characters, blank-padded
  ui::Key key;       // Enter or Esc
};

// The password box of start-up and Lock: six places shown as "#" as typed.
PasswordEntry askPassword(ui::Toolkit& tk);

// Asks for the configured password until it is given; false on Esc.
bool passwordGiven(ui::Toolkit& tk, const settings::ConfigSettings& config);

}  // namespace app
