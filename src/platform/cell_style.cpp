#include "platform/cell_style.h"

#include <curses.h>

namespace platform {

namespace {
// The PC colour numbers 0-7 as curses colours (their blue and red bits are
// the other way round).
constexpr short CursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Full16: one pair per foreground 0-15 and background 0-7 from 1 on.
constexpr short fullPair(int fg, int bg) { return static_cast<short>(1 + fg + 16 * bg); }
// Bold8: pair 0 is fixed at 64 pairs, so the numbering puts grey on black,
// the default, on it.
constexpr short boldPair(int fg, int bg) { return static_cast<short>((7 - fg) + 8 * bg); }
}  // namespace

ColourMode chooseColourMode(int colours, int pairs) {
  if (colours >= 16 && pairs > 128) return ColourMode::Full16;
  if (colours >= 8 && pairs >= 64) return ColourMode::Bold8;
  return ColourMode::None;
}

CellStyle styleFor(std::uint8_t attribute, ColourMode mode) {
  const int fg = attribute & 0x0F;
  const int bg = (attribute >> 4) & 0x07;
  CellStyle style;
  style.attributes = (attribute & 0x80) ? A_BLINK : A_NORMAL;
  switch (mode) {
    case ColourMode::Full16:
      style.pair = fullPair(fg, bg);
      break;
    case ColourMode::Bold8:
      style.pair = boldPair(fg & 7, bg);
      if (fg & 8) style.attributes |= A_BOLD;
      break;
    case ColourMode::None:
      // Text in its own background colour is hidden on a colour screen
      // (black-on-black shadows); without colours it must be hidden here.
      style.hidden = fg == bg;
      if (bg != 0 && ((fg & 7) == 0 || fg == bg)) style.attributes |= A_REVERSE;
      if (fg & 8) style.attributes |= A_BOLD;
      break;
  }
  return style;
}

std::vector<ColourPair> colourPairs(ColourMode mode) {
  std::vector<ColourPair> pairs;
  for (int bg = 0; bg < 8; ++bg) {
    if (mode == ColourMode::Full16) {
      for (int fg = 0; fg < 16; ++fg)
        pairs.push_back({fullPair(fg, bg), static_cast<short>(CursesColour[fg & 7] + (fg & 8)), CursesColour[bg]});
    } else if (mode == ColourMode::Bold8) {
      for (int fg = 0; fg < 8; ++fg)
        if (boldPair(fg, bg) != 0) pairs.push_back({boldPair(fg, bg), CursesColour[fg], CursesColour[bg]});
    }
  }
  return pairs;
}

}  // namespace platform
