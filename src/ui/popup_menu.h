#pragma once
// The pop-up menu and the yes/no question built on it. Both return their
// result; it is also left in Toolkit::MenuChoice (1 ... n, 0 for Esc) and
// Toolkit::LastKey (Enter, Esc, or Left / Right from a drop-down) for code
// that reads those.
#include <string>
#include <string_view>
#include <vector>

#include "ui/toolkit.h"

namespace ui {

struct MenuResult {
  int choice = 0;  // 1 ... n; 0 when left with Esc
  Key key;         // Enter (chosen by Enter or its letter), Esc, or Left / Right from a drop-down
};

struct MenuOptions {
  int shadow = -2;               // as DrawContentBox takes it
  bool saveScreen = false;       // put back what the menu covered when it closes
  bool dropDown = false;         // also returns on Left and Right; sets the highlighted choice's help topic
  std::string_view statusLine;   // replaces the usage line on row 25 while the menu waits
};

// items[0] is the title (may be empty), items 1 ... n the choices; each
// choice's first character is its letter. row/column: the frame's top-left
// corner, 0 for centred.
MenuResult PopupMenu(Toolkit& tk, int row, int column, const std::vector<std::string>& items,
                     const MenuOptions& options = {});

enum class Answer { Yes, No, Esc };

// "Yes" then "No", or "No" then "Yes" with noFirst; MenuChoice is the line
// chosen as shown.
Answer AskYesNo(Toolkit& tk, int row, int column, std::string_view question, bool noFirst, bool saveFlag);

}  // namespace ui
