#pragma once
#include <string_view>

#include "ui/toolkit.h"

namespace ui {

// Entry point of a command whose screens are not part of this build yet:
// says so in a message box and returns to the caller.
void commandNotInstalled(Toolkit& tk, std::string_view command);

}  // namespace ui
