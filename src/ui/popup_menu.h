#pragma once
// The pop-up menu and the yes/no question built on it. Results come back in
// Toolkit::MenuChoice (1 ... n, 0 for Esc) and Toolkit::LastKey (Enter, Esc,
// or Left / Right from a drop-down).
#include <string>
#include <string_view>
#include <vector>

#include "ui/toolkit.h"

namespace ui {

// items[0] is the title (may be empty), items 1 ... n the choices; each
// choice's first character is its letter. row/column: the frame's top-left
// corner, 0 for centred. A drop-down also returns on Left and Right and sets
// the help topic of the highlighted choice before each key.
void PopupMenu(Toolkit& tk, int row, int column, const std::vector<std::string>& items, int shadow,
               bool saveFlag, bool dropDown);

// "Yes" then "No", or "No" then "Yes" with noFirst; MenuChoice is the line
// chosen as shown.
void AskYesNo(Toolkit& tk, int row, int column, std::string_view question, bool noFirst, bool saveFlag);

}  // namespace ui
