#pragma once
// A box that asks for one typed value under a prompt, with a ruler below the
// field showing the required (double line) and allowed (single line) length.
#include <string>
#include <string_view>

#include "ui/fields/fields.h"
#include "ui/toolkit.h"

namespace ui {

// Returns the field's text (the old text after Esc) and the key that ended
// it, Enter, F10 or Esc (also in LastKey). row/column: the frame's top-left
// corner, 0 for centred.
FieldResult InputBox(Toolkit& tk, std::string_view prompt, int row, int column, int minLength, int maxLength,
                     std::string_view allowed, std::string_view text, bool saveFlag);

}  // namespace ui
