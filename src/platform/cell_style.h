#pragma once
// How a cell's attribute byte shows on a curses terminal: which colour pair
// and which curses attributes. Pure, so the mapping is tested without a
// terminal; the terminal sets the pairs up from colourPairs().
#include <cstdint>
#include <vector>

namespace platform {

enum class ColourMode {
  None,    // no colours: reverse, bold and blink only
  Bold8,   // 8 colours and 64 pairs (the Linux console): bright as bold
  Full16,  // 16 colours and at least 129 pairs: bright as colour + 8
};

// For a terminal that has colours: COLORS and COLOR_PAIRS.
ColourMode chooseColourMode(int colours, int pairs);

struct CellStyle {
  short pair = 0;            // 0: the default pair, grey on black
  unsigned attributes = 0;   // curses A_* bits
  bool hidden = false;       // draw a blank instead of the character
};
CellStyle styleFor(std::uint8_t attribute, ColourMode mode);

struct ColourPair {
  short pair;
  short foreground;  // curses colour numbers
  short background;
};
// Every pair the mode uses, pair 0 (set as grey on black) left out.
std::vector<ColourPair> colourPairs(ColourMode mode);

}  // namespace platform
