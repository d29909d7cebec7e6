#pragma once
// Message boxes: one line (MessageBox), the same in error colours
// (ErrorBox), and a titled box of several lines (ListBox). Each is drawn
// over the current screen, centred where row or column is 0 (else row and
// column are the frame's top-left corner).
//
// wait: negative returns at once leaving the box shown; 0 shows "Press any
// key to continue..." on row 25 and waits for a key; n > 0 waits up to n
// seconds or a key (LastKey then Esc or empty). saveFlag: the screen is saved
// before drawing and put back when the box closes.
#include <string>
#include <string_view>
#include <vector>

#include "ui/toolkit.h"

namespace ui {

void MessageBox(Toolkit& tk, int row, int column, std::string_view text, int wait, bool saveFlag);

// Sounds the bell and shows the message in the error box colours; the box
// colours are back at their default afterwards.
void ErrorBox(Toolkit& tk, int row, int column, std::string_view text, int wait, bool saveFlag);

// lines[0] is the title (may be empty), centred on the top frame row; the
// non-empty lines after it are the box's text lines, in order (callers keep
// empty texts at the end).
void ListBox(Toolkit& tk, int row, int column, const std::vector<std::string>& lines, int wait, bool saveFlag);

// Number of choices of an item list like the menus and ListBox take: the
// non-empty texts among items 1 ... last.
int CountItems(const std::vector<std::string>& items);

}  // namespace ui
