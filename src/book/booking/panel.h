#pragma once
// The panel right of the day grid (rows 6 .. 22, columns 56 .. 79), where
// the booking functions ask and answer, and the timed notices shown there.
#include <cstdint>
#include <string>
#include <string_view>

#include "book/store/store.h"
#include "platform/ascii_text.h"
#include "ui/toolkit.h"

namespace book {

inline constexpr std::uint8_t PromptAttribute = ui::MakeAttribute(0, 7);   // black on grey
inline constexpr std::uint8_t InvalidAttribute = ui::MakeAttribute(7, 0);  // grey on black
inline constexpr platform::Ticks OneSecond = 18;

// 24 blanks at column 56 of rows 6 .. 22.
void clearPanel(ui::Toolkit& tk);

// Shows `text` for `ticks` (the page presented first; keys typed meanwhile
// wait), then writes `blanks` blanks over it in the normal colours.
void flashNotice(ui::Toolkit& tk, std::string_view text, int row, int column, std::uint8_t attribute,
                 platform::Ticks ticks, int blanks);

// F6 and F7 on a full book: "Appts full" until a key, and true; false when
// there is room for one more entry.
bool refusedAsFull(ui::Toolkit& tk, const BookTables& tables);

// "Working..." over the key panel while the book changes; the panel is
// cleared or the screen restored afterwards.
void showWorking(ui::Toolkit& tk);

// The page presented, then a pause of `ticks`.
void pauseShown(ui::Toolkit& tk, platform::Ticks ticks);

// Settings and stored texts without their trailing blanks.
using platform::trimRight;

// A number field's value as BASIC's VAL reads it: the leading number,
// rounded; 0 when there is none.
int numberValue(const std::string& text);

}  // namespace book
