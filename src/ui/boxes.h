#pragma once
// Message boxes: one line (MessageBox), the same in error colours
// (ErrorBox), and a titled box of several lines (ListBox). Each is drawn
// over the current screen where its options place it, then waits and puts
// the screen back as they say.
#include <string>
#include <string_view>
#include <vector>

#include "ui/toolkit.h"

namespace ui {

struct MessageOptions {
  // The frame's top-left corner; 0 centres the box in that direction.
  int row = 0;
  int column = 0;
  // Negative: returns at once leaving the box shown. 0: "Press any key to
  // continue..." on row 25 and a key. n > 0: up to n seconds or a key
  // (LastKey then Esc or empty).
  int wait = 0;
  // The screen is saved before drawing and put back when the box closes;
  // false leaves the box on the screen (a "working" notice the next screen
  // covers).
  bool save = true;
};

void MessageBox(Toolkit& tk, std::string_view text, const MessageOptions& options = {});

// Sounds the bell and shows the message in the error box colours; the box
// colours are back at their default afterwards.
void ErrorBox(Toolkit& tk, std::string_view text, const MessageOptions& options = {});

// lines[0] is the title (may be empty), centred on the top frame row; the
// non-empty lines after it are the box's text lines, in order (callers keep
// empty texts at the end).
void ListBox(Toolkit& tk, const std::vector<std::string>& lines, const MessageOptions& options = {});

// Number of choices of an item list like the menus and ListBox take: the
// non-empty texts among items 1 ... last.
int CountItems(const std::vector<std::string>& items);

}  // namespace ui
